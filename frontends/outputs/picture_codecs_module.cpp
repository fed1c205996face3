// The program's codecs: the pictures module found beside the program, loaded once.
#include "frontends/outputs/picture_codecs.h"
#include "frontends/run/modules.h"

namespace frontends::outputs {

PictureCodecs* picture_codecs(std::string* error) {
  // Tried once: every picture of the run then gives the same line.
  static std::string failure;
  static PictureCodecs* const codecs = [] {
    void* entry =
        run::module_entry(run::modules_folder(), kPicturesModule, kPicturesEntry, &failure);
    return entry != nullptr ? reinterpret_cast<GetPictureCodecs>(entry)() : nullptr;
  }();
  if (codecs == nullptr) *error = failure;
  return codecs;
}

}  // namespace frontends::outputs
