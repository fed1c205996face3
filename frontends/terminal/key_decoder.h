// Terminal input bytes to PC keystrokes: legacy xterm sequences, xterm's modifyOtherKeys form and
// the kitty keyboard protocol (flags 1, which also reports the Pause key), UTF-8 text to CP437.
// Pure: no I/O, no clock.
#ifndef FRONTENDS_TERMINAL_KEY_DECODER_H_
#define FRONTENDS_TERMINAL_KEY_DECODER_H_

#include <cstdint>
#include <span>
#include <vector>

#include "frontends/keyboard/pause_hold.h"
#include "frontends/terminal/escape_parser.h"

namespace frontends::terminal {

// How long a lone ESC waits for the rest of a sequence before it counts as the Esc key.
inline constexpr int kEscTimeoutMs = 35;

class KeyDecoder {
 public:
  // Decodes `bytes`, appending finished keystrokes to *out. A sequence may be split across calls.
  // Unknown or malformed sequences and the terminal's replies are dropped whole; they never come
  // out as typed characters.
  void feed(std::span<const std::uint8_t> bytes, std::vector<keyboard::KeyInput>* out);
  // No byte arrived for kEscTimeoutMs: a lone ESC becomes Esc, an introducer alone (ESC O, ESC P,
  // ESC [ ...) the Alt key it also is, and any other unfinished sequence or character is dropped.
  void time_passed(std::vector<keyboard::KeyInput>* out);
  // True while bytes are held that time_passed() would settle.
  bool waiting() const { return parser_.waiting(); }

 private:
  EscapeParser parser_;
};

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_KEY_DECODER_H_
