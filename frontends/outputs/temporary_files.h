// frontends/outputs/temporary_files.h
// The names of the temporary files being written, kept where a signal handler can reach them:
// an ending by signal removes them, so no temporary file outlives the run however it ends.
#ifndef FRONTENDS_OUTPUTS_TEMPORARY_FILES_H_
#define FRONTENDS_OUTPUTS_TEMPORARY_FILES_H_

#include <string>

namespace frontends::outputs {

// Notes `path` before the file is created; returns its slot, or -1 when the table (a few files)
// is full or the name too long for any file.
int remember_temporary_file(const std::string& path);
// Once the file is renamed or removed. Does nothing for -1.
void forget_temporary_file(int slot);
// Removes every file still noted. Async-signal-safe: only unlink().
void remove_temporary_files();

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_TEMPORARY_FILES_H_
