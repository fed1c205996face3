// app/CMakeLists.txt sets RINGS_WINDOW_SCREEN and RINGS_CHARACTER_ART to 1 for the modules it
// builds, 0 for the others.
#include "app/build_features.h"

namespace app {

bool window_screen_built() { return RINGS_WINDOW_SCREEN != 0; }

bool character_art_built() { return RINGS_CHARACTER_ART != 0; }

}  // namespace app
