// The parser's states, one function a state.
#include "frontends/terminal/escape_parser.h"

namespace frontends::terminal {
namespace {

using Kind = EscapeEvent::Kind;

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;
constexpr std::uint8_t kSt = 0x9C;
constexpr std::size_t kMaxSequence = 64;  // parameters and intermediates of a CSI
constexpr std::size_t kMaxString = 4096;  // the body of a string

// The length of the UTF-8 character that `lead` starts; 0 for a byte no character starts with.
std::size_t utf8_length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The byte after ESC that a C1 introducer stands for (9Bh is ESC [), or 0 for any other byte.
char c1_introducer(std::uint8_t b) {
  switch (b) {
    case 0x9B:
      return '[';
    case 0x8F:
      return 'O';
    case 0x90:
      return 'P';
    case 0x9D:
      return ']';
    case 0x9F:
      return '_';
    case 0x9E:
      return '^';
    case 0x98:
      return 'X';
    default:
      return 0;
  }
}

bool starts_string(char introducer) {
  return introducer == 'P' || introducer == ']' || introducer == '_' || introducer == '^' ||
         introducer == 'X';
}

bool is_final(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

void EscapeParser::feed(std::uint8_t b, const Sink& sink) {
  switch (state_) {
    case State::ground:
      ground(b, sink);
      return;
    case State::utf8:
      utf8(b, sink);
      return;
    case State::escape:
      escape(b, sink);
      return;
    case State::csi:
      csi(b, sink);
      return;
    case State::ss3:
      ss3(b, sink);
      return;
    case State::string:
    case State::string_escape:
      string(b, sink);
      return;
  }
}

void EscapeParser::time_passed(const Sink& sink) {
  if (introducer_alone()) sink(EscapeEvent{.kind = Kind::escaped, .text = {&introducer_, 1}});
  if (state_ == State::escape || state_ == State::string_escape) {
    sink(EscapeEvent{.kind = Kind::escape});
  }
  state_ = State::ground;
}

void EscapeParser::start(State state, char introducer, bool seven_bit) {
  state_ = state;
  introducer_ = introducer;
  seven_bit_ = seven_bit;
  malformed_ = false;
  parameters_.clear();
  intermediates_.clear();
  body_.clear();
}

bool EscapeParser::introducer_alone() const {
  if (!seven_bit_) return false;
  switch (state_) {
    case State::csi:
      return parameters_.empty() && intermediates_.empty() && !malformed_;
    case State::ss3:
      return true;
    case State::string:
    case State::string_escape:
      return body_.empty() && !malformed_;
    default:
      return false;
  }
}

void EscapeParser::cut_off(std::uint8_t b, const Sink& sink) {
  const bool alone = introducer_alone();
  state_ = State::ground;
  if (alone) sink(EscapeEvent{.kind = Kind::escaped, .text = {&introducer_, 1}});
  ground(b, sink);
}

void EscapeParser::ground(std::uint8_t b, const Sink& sink) {
  state_ = State::ground;
  if (b == kEsc) {
    state_ = State::escape;
    return;
  }
  if (b < 0x80) {
    utf8_.assign(1, static_cast<char>(b));
    sink(EscapeEvent{.kind = Kind::text, .text = utf8_});
    return;
  }
  if (const char introducer = c1_introducer(b)) {
    start(introducer == '['   ? State::csi
          : introducer == 'O' ? State::ss3
                              : State::string,
          introducer, false);
    return;
  }
  // A UTF-8 lead byte; other C1 controls, stray continuation bytes and invalid leads are dropped.
  utf8_length_ = utf8_length(b);
  if (utf8_length_ == 0) return;
  utf8_.assign(1, static_cast<char>(b));
  escaped_text_ = false;
  state_ = State::utf8;
}

// The character's bytes are gathered until it is complete; a byte that cannot continue it
// drops it and is read afresh.
void EscapeParser::utf8(std::uint8_t b, const Sink& sink) {
  if ((b & 0xC0) != 0x80) {
    ground(b, sink);
    return;
  }
  utf8_ += static_cast<char>(b);
  if (utf8_.size() < utf8_length_) return;
  state_ = State::ground;
  sink(EscapeEvent{.kind = escaped_text_ ? Kind::escaped : Kind::text, .text = utf8_});
}

void EscapeParser::escape(std::uint8_t b, const Sink& sink) {
  state_ = State::ground;
  const char c = static_cast<char>(b);
  if (c == '[') {
    start(State::csi, c, true);
  } else if (c == 'O') {
    start(State::ss3, c, true);
  } else if (starts_string(c)) {
    start(State::string, c, true);
  } else if (b == kEsc) {
    sink(EscapeEvent{.kind = Kind::escape});  // the first ESC stood alone; the second may start
    state_ = State::escape;                   // a sequence
  } else if (b < 0x80) {
    utf8_.assign(1, c);
    sink(EscapeEvent{.kind = Kind::escaped, .text = utf8_});
  } else if ((utf8_length_ = utf8_length(b)) != 0) {
    utf8_.assign(1, c);
    escaped_text_ = true;
    state_ = State::utf8;
  } else {
    ground(b, sink);  // ESC before a C1 control means nothing: the control is read alone
  }
}

void EscapeParser::csi(std::uint8_t b, const Sink& sink) {
  if (is_final(b)) {
    state_ = State::ground;
    if (!malformed_) {
      sink(EscapeEvent{.kind = Kind::csi,
                       .parameters = parameters_,
                       .intermediates = intermediates_,
                       .final = static_cast<char>(b)});
    }
  } else if (b >= 0x20 && b < 0x40) {
    // An overlong or malformed sequence (a parameter byte after an intermediate) is read to its
    // end and dropped, so no part is typed.
    const bool parameter = b >= 0x30;
    if (parameters_.size() + intermediates_.size() >= kMaxSequence ||
        (parameter && !intermediates_.empty())) {
      malformed_ = true;
    } else if (parameter) {
      parameters_ += static_cast<char>(b);
    } else {
      intermediates_ += static_cast<char>(b);
    }
  } else {
    cut_off(b, sink);
  }
}

// SS3 names one final byte; anything else cuts it off.
void EscapeParser::ss3(std::uint8_t b, const Sink& sink) {
  if (!is_final(b)) {
    cut_off(b, sink);
    return;
  }
  state_ = State::ground;
  sink(EscapeEvent{.kind = Kind::ss3, .final = static_cast<char>(b)});
}

// A string runs to ST (ESC \, or 9Ch after an 8-bit introducer) or BEL. An ESC before anything
// else ends it unfinished and starts a sequence of its own.
void EscapeParser::string(std::uint8_t b, const Sink& sink) {
  const EscapeEvent done{.kind = Kind::string, .text = body_, .final = introducer_};
  if (state_ == State::string_escape) {
    if (b == '\\') {
      state_ = State::ground;
      if (!malformed_) sink(done);
      return;
    }
    if (introducer_alone()) sink(EscapeEvent{.kind = Kind::escaped, .text = {&introducer_, 1}});
    escape(b, sink);
    return;
  }
  if (b == kEsc) {
    state_ = State::string_escape;
  } else if (introducer_alone() && (b < 0x20 || b >= 0x80)) {
    cut_off(b, sink);  // no string starts so: the introducer was a key
  } else if (b == kBel || (b == kSt && !seven_bit_)) {
    state_ = State::ground;
    if (!malformed_) sink(done);
  } else if (body_.size() >= kMaxString) {
    malformed_ = true;
  } else {
    body_ += static_cast<char>(b);
  }
}

}  // namespace frontends::terminal
