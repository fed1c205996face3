// The probe's queries, and their replies read from the escape parser's events.
#include "frontends/terminal/probe.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <vector>

namespace frontends::terminal {
namespace {

constexpr std::string_view kKittyGraphicsQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kKittyKeyboardQuery = "\x1b[?u";
constexpr std::string_view kCellSizeQuery = "\x1b[16t";
constexpr std::string_view kSixelAreaQuery = "\x1b[?2;1;0S";
constexpr std::string_view kDa1 = "\x1b[c";
constexpr std::string_view kStatusReport = "\x1b[5n";
// The most bytes of one sequence held for the key decoder: more are a string's or an overlong
// sequence's, which it drops whatever their middle is.
constexpr std::size_t kMaxHeld = 256;

// The numbers between semicolons; one that is not a number, or too big for 64 bits, reads as 0.
std::vector<std::int64_t> numbers(std::string_view text) {
  std::vector<std::int64_t> out;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    std::int64_t v = 0;
    if (std::from_chars(text.data(), text.data() + end, v).ec != std::errc{}) v = 0;
    out.push_back(v);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return out;
}

// A size from a reply: nothing when it is not positive, at most `most`.
std::optional<int> size_reply(std::int64_t v, int most) {
  if (v <= 0) return std::nullopt;
  return static_cast<int>(std::min<std::int64_t>(v, most));
}

}  // namespace

std::string passthrough(std::string_view sequence, bool in_tmux) {
  if (!in_tmux) return std::string(sequence);
  std::string out = "\x1bPtmux;";
  for (char c : sequence) {
    if (c == '\x1b') out += '\x1b';
    out += c;
  }
  out += "\x1b\\";
  return out;
}

std::string probe_queries(bool in_tmux) {
  std::string q;
  if (in_tmux) {
    q += kKittyKeyboardQuery;
    q += kDa1;
  }
  q += passthrough(kKittyGraphicsQuery, in_tmux);
  q += passthrough(kSixelAreaQuery, in_tmux);
  q += passthrough(kCellSizeQuery, in_tmux);
  if (!in_tmux) q += kKittyKeyboardQuery;
  q += in_tmux ? passthrough(kStatusReport, true) : std::string(kDa1);
  return q;
}

// Each sequence's bytes are held until the parser has read it whole: a reply's are dropped,
// anything else's are kept for the key decoder as they came.
void ProbeReplies::feed(std::span<const std::uint8_t> bytes) {
  const EscapeParser::Sink sink = [this](const EscapeEvent& e) { keep_ = !reply(e) || keep_; };
  for (std::uint8_t b : bytes) {
    if (sequence_.size() < kMaxHeld) sequence_ += static_cast<char>(b);
    parser_.feed(b, sink);
    if (parser_.waiting()) continue;
    if (keep_) other_ += sequence_;
    sequence_.clear();
    keep_ = false;
  }
}

bool ProbeReplies::reply(const EscapeEvent& e) {
  if (e.kind == EscapeEvent::Kind::csi) return csi_reply(e);
  if (e.kind != EscapeEvent::Kind::string) return false;
  // Strings are replies, never keys; kitty's graphics reply is "ESC _ G i=31;OK ESC \".
  if (e.final == '_' && e.text.starts_with("Gi=31") &&
      e.text.find(";OK") != std::string_view::npos) {
    caps_.kitty_graphics = true;
  }
  return true;
}

bool ProbeReplies::csi_reply(const EscapeEvent& e) {
  if (!e.intermediates.empty()) return false;
  const std::string_view params = e.parameters;
  const bool private_reply = params.starts_with('?');
  if (private_reply && e.final == 'c') {
    if (!caps_.answered) {
      caps_.answered = true;
      for (std::int64_t attribute : numbers(params.substr(1)))
        caps_.sixel = caps_.sixel || attribute == 4;
    }
  } else if (!private_reply && e.final == 'n' && (params == "0" || params == "3")) {
    status_reported_ = true;  // 0: ready, 3: a malfunction; an answer either way
  } else if (private_reply && e.final == 'u') {
    caps_.kitty_keyboard = true;
  } else if (private_reply && e.final == 'S') {
    const std::vector<std::int64_t> v = numbers(params.substr(1));  // ? 2 ; status ; w ; h
    if (v.size() == 4 && v[0] == 2 && v[1] == 0) {
      const std::optional<int> w = size_reply(v[2], kMaxSixelPixels);
      const std::optional<int> h = size_reply(v[3], kMaxSixelPixels);
      if (w && h) {
        caps_.sixel_width = *w;
        caps_.sixel_height = *h;
      }
    }
  } else if (!private_reply && e.final == 't') {
    const std::vector<std::int64_t> v = numbers(params);  // 6 ; height ; width
    if (v.size() == 3 && v[0] == 6) {
      const std::optional<int> h = size_reply(v[1], kMaxCellPixels);
      const std::optional<int> w = size_reply(v[2], kMaxCellPixels);
      if (w && h) {
        caps_.cell_height = *h;
        caps_.cell_width = *w;
      }
    }
  } else {
    return false;  // not a reply: a key for the decoder
  }
  return true;
}

std::string ProbeReplies::take_other_bytes() {
  std::string out = std::move(other_);
  out += sequence_;
  other_.clear();
  sequence_.clear();
  parser_ = EscapeParser();
  keep_ = false;
  return out;
}

}  // namespace frontends::terminal
