// The picture the display shows, as the screenshot takes it, as one number: a trace notes by it
// where the user left a run (the count of the display's changes would not do: it depends on how
// the typed keys were grouped), and a replay leaves once its display shows the same picture.
#ifndef FRONTENDS_REPLAY_PICTURE_HASH_H_
#define FRONTENDS_REPLAY_PICTURE_HASH_H_

#include <cstdint>

#include "platform/display.h"

namespace frontends::replay {

// FNV-1a over the picture's size, colour numbers and palette.
std::uint64_t picture_hash(const platform::Display& display);

}  // namespace frontends::replay

#endif  // FRONTENDS_REPLAY_PICTURE_HASH_H_
