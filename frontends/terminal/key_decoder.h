// Terminal input bytes to PC keystrokes: legacy xterm sequences, xterm's modifyOtherKeys form and
// the kitty keyboard protocol (flags 1), UTF-8 text to CP437. Pure: no I/O, no clock.
#ifndef FRONTENDS_TERMINAL_KEY_DECODER_H_
#define FRONTENDS_TERMINAL_KEY_DECODER_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/keystroke.h"

namespace terminal {

// How long a lone ESC waits for the rest of a sequence before it counts as the Esc key.
inline constexpr int kEscTimeoutMs = 35;

class KeyDecoder {
 public:
  // Decodes `bytes`, appending finished keystrokes to *out. A sequence may be split across calls.
  // Unknown or malformed sequences are dropped whole; they never come out as typed characters.
  void feed(std::span<const std::uint8_t> bytes, std::vector<platform::Keystroke>* out);
  // No byte arrived for kEscTimeoutMs: a lone ESC becomes Esc, and any unfinished sequence or
  // character is dropped.
  void time_passed(std::vector<platform::Keystroke>* out);
  // True while bytes are held that time_passed() would settle.
  bool waiting() const { return state_ != State::ground; }

 private:
  enum class State { ground, escape, csi, ss3, string, string_escape, utf8 };

  void byte(std::uint8_t b, std::vector<platform::Keystroke>* out);
  void ground(std::uint8_t b, std::vector<platform::Keystroke>* out);
  void escape(std::uint8_t b, std::vector<platform::Keystroke>* out);
  void utf8(std::uint8_t b, std::vector<platform::Keystroke>* out);

  State state_ = State::ground;
  std::string sequence_;         // parameter and intermediate bytes of the CSI being read
  std::string utf8_;             // bytes of the UTF-8 character being read
  std::size_t utf8_length_ = 0;  // its length, from its first byte
};

}  // namespace terminal

#endif  // FRONTENDS_TERMINAL_KEY_DECODER_H_
