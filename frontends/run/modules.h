// The program's own modules: the parts that need a large library (the window's SDL, character
// art's libchafa) are shared objects of ours, loaded only by a run that uses them, so that every
// other run starts without those libraries. A module is looked for in one place only, fixed by
// where the program itself is: lib/rings beside the folder of /proc/self/exe (the build tree
// has the same layout). Never a folder from the environment or the current folder: outside input
// would choose the code that runs.
#ifndef FRONTENDS_RUN_MODULES_H_
#define FRONTENDS_RUN_MODULES_H_

#include <string>

namespace frontends::run {

// The folder of the program's modules, ending in '/'; empty when /proc/self/exe cannot be read.
std::string modules_folder();

// Loads the module `folder` + `file` (once; it stays loaded to the end of the process) and
// returns its function `entry`; nullptr with `*error` set to one line naming the module, or the
// library it needs, that could not be loaded.
void* module_entry(const std::string& folder, const std::string& file, const char* entry,
                   std::string* error);

}  // namespace frontends::run

#endif  // FRONTENDS_RUN_MODULES_H_
