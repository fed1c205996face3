// Key script delivery with its figure waits.
#include "frontends/keyboard/scripted_keys.h"

namespace frontends::keyboard {

void ScriptedKeys::type_due(platform::Keyboard& keyboard) {
  const auto& items = script_.items;
  while (figures_to_wait_ == 0 && next_ < items.size()) {
    const ScriptItem& item = items[next_++];
    if (item.wait_figures > 0) {
      figures_to_wait_ = item.wait_figures;
    } else {
      keyboard.type(item.key);
    }
  }
}

}  // namespace frontends::keyboard
