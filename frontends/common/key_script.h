// STUB
#ifndef FRONTENDS_COMMON_KEY_SCRIPT_H_
#define FRONTENDS_COMMON_KEY_SCRIPT_H_
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/keystroke.h"
namespace frontends {
struct ScriptItem { platform::Keystroke key; int wait_figures = 0; };
struct KeyScript { std::vector<ScriptItem> items; };
std::optional<KeyScript> parse_key_script(std::string_view script, std::string* error,
    std::function<std::optional<std::uint8_t>(char32_t)> to_cp437);
}
#endif
