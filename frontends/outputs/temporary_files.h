// frontends/outputs/temporary_files.h
// The temporary files beside the outputs being written: their names, unpredictable and within
// the folder's limit, and where a signal handler can reach them: an ending by signal removes
// them, so no temporary file outlives the run however it ends (but by SIGKILL).
#ifndef FRONTENDS_OUTPUTS_TEMPORARY_FILES_H_
#define FRONTENDS_OUTPUTS_TEMPORARY_FILES_H_

#include <string>

namespace frontends::outputs {

// A fresh temporary name beside `name` in the folder open as `folder`: "NAME.tmp" and 8 random
// hexadecimal digits, NAME cut short when the whole would be longer than the folder allows.
std::string temporary_name(int folder, const std::string& name);

// Notes `name` in the folder open as `folder` before the file is made; returns its slot, or -1
// when the table (a few files) is full.
int remember_temporary_file(int folder, const std::string& name);
// Once the file is renamed or removed. Does nothing for -1.
void forget_temporary_file(int slot);
// Removes every file still noted. Async-signal-safe: only unlinkat().
void remove_temporary_files();

}  // namespace frontends::outputs

#endif  // FRONTENDS_OUTPUTS_TEMPORARY_FILES_H_
