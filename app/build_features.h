// What this build has of the screens that need an outside library: the window (SDL2) and
// character art (libchafa). Each is a module of ours, built when its library was found.
#ifndef APP_BUILD_FEATURES_H_
#define APP_BUILD_FEATURES_H_

namespace app {

bool window_screen_built();
bool character_art_built();

}  // namespace app

#endif  // APP_BUILD_FEATURES_H_
