// Text from the command line shown back to the user in a message: control characters escaped,
// so that what a user typed or pasted can never act on the terminal that shows the message.
#ifndef FRONTENDS_KEYBOARD_SHOWN_TEXT_H_
#define FRONTENDS_KEYBOARD_SHOWN_TEXT_H_

#include <string>
#include <string_view>

namespace frontends::keyboard {

// `text` with every C0 and C1 control character, DEL and every byte that is not well-formed UTF-8
// written as \xNN, one escape per byte; other characters unchanged.
std::string escape_controls(std::string_view text);
// escape_controls(text) in double quotes.
std::string in_quotes(std::string_view text);

}  // namespace frontends::keyboard

#endif  // FRONTENDS_KEYBOARD_SHOWN_TEXT_H_
