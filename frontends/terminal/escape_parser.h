// The bytes a terminal sends, read into what they are: characters, ESC with a byte, control
// sequences (CSI), SS3, and strings (DCS, OSC, APC, PM, SOS), with 7-bit (ESC [) and 8-bit (9Bh)
// introducers alike. A pure state machine: fed bytes, no I/O, no clock. The key decoder and the
// probe's reply reader both read the terminal through it.
#ifndef FRONTENDS_TERMINAL_ESCAPE_PARSER_H_
#define FRONTENDS_TERMINAL_ESCAPE_PARSER_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace frontends::terminal {

struct EscapeEvent {
  enum class Kind {
    text,     // a byte below 80h (controls too) or the bytes of one UTF-8 character, unchecked
    escape,   // ESC with nothing after it: another ESC came, or the time passed
    escaped,  // ESC before a character (`text`), or an introducer cut off before its first byte
    csi,      // parameters, intermediates, final
    ss3,      // final
    string,   // introducer, body
  };
  Kind kind;
  std::string_view text = {};           // text, escaped: the character; string: the body
  std::string_view parameters = {};     // csi: the bytes 30h-3Fh, private markers included
  std::string_view intermediates = {};  // csi: the bytes 20h-2Fh after them
  char final = 0;  // csi, ss3: the final byte; string: P ] _ ^ X (the 7-bit form)
};

class EscapeParser {
 public:
  using Sink = std::function<void(const EscapeEvent&)>;

  // Reads one byte, calling `sink` with the events it finishes (at most two; their views last
  // until the next byte). A byte 80h-9Fh that does not continue a UTF-8 character is a C1
  // control. Malformed and overlong sequences are dropped whole, so no part of them comes out as
  // text; a control byte or a byte from 80h cuts a sequence off and is read afresh.
  void feed(std::uint8_t b, const Sink& sink);
  // No byte came for the Esc timeout: ESC alone is `escape`, an introducer alone is `escaped`,
  // anything else unfinished is dropped.
  void time_passed(const Sink& sink);
  // True while bytes are held that more bytes or time_passed() will settle.
  bool waiting() const { return state_ != State::ground; }

 private:
  enum class State { ground, utf8, escape, csi, ss3, string, string_escape };

  void ground(std::uint8_t b, const Sink& sink);
  void escape(std::uint8_t b, const Sink& sink);
  void csi(std::uint8_t b, const Sink& sink);
  void ss3(std::uint8_t b, const Sink& sink);
  void string(std::uint8_t b, const Sink& sink);
  void utf8(std::uint8_t b, const Sink& sink);
  void start(State state, char introducer, bool seven_bit);
  // A sequence cut off by `b`: an introducer alone is the Alt key it also is; then `b` afresh.
  void cut_off(std::uint8_t b, const Sink& sink);
  bool introducer_alone() const;

  State state_ = State::ground;
  char introducer_ = 0;        // [ O P ] _ ^ X
  bool seven_bit_ = false;     // introduced by ESC rather than a C1 byte
  bool malformed_ = false;     // too long, or a parameter byte after an intermediate
  bool escaped_text_ = false;  // the UTF-8 character being read came after ESC
  std::string parameters_;
  std::string intermediates_;
  std::string body_;
  std::string utf8_;             // the bytes of the UTF-8 character being read
  std::size_t utf8_length_ = 0;  // its length, from its first byte
};

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_ESCAPE_PARSER_H_
