// What the terminal can do, asked at start: the kitty graphics and keyboard protocols, sixel (DA1
// attribute 4), the cell and sixel area sizes. A query every terminal answers goes last, so its
// reply says all the others have come or never will: DA1, or inside tmux a status report (DSR)
// to the outer terminal, as tmux keeps the outer terminal's DA1 reply to itself but passes this
// one on. Replies are not trusted: sizes out of range are clamped or dropped.
#ifndef FRONTENDS_TERMINAL_PROBE_H_
#define FRONTENDS_TERMINAL_PROBE_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "frontends/terminal/escape_parser.h"

namespace frontends::terminal {

// The largest cell a reply may give, in pixels; larger ones are taken as this.
inline constexpr int kMaxCellPixels = 512;
// The largest sixel area a reply may give, each way: a pane of 65535 cells never shows more.
inline constexpr int kMaxSixelPixels = 65535 * kMaxCellPixels;

struct Capabilities {
  // The device attributes came: the terminal answers queries. Only the first DA1 reply's
  // attributes count: inside tmux the outer terminal's sixel is of no use, since tmux does not
  // know where the picture went.
  bool answered = false;
  bool kitty_graphics = false;
  bool kitty_keyboard = false;
  bool sixel = false;  // the terminal written to draws sixel itself (inside tmux: tmux)
  int cell_width = 0;  // pixels, 1 to kMaxCellPixels; 0 when the terminal did not say
  int cell_height = 0;
  int sixel_width = 0;  // the sixel area (XTSMGRAPHICS), 1 to kMaxSixelPixels; 0 when unknown
  int sixel_height = 0;
};

// Wraps `sequence` for tmux's passthrough (DCS tmux; ... ST, its ESCs doubled) when `in_tmux`.
std::string passthrough(std::string_view sequence, bool in_tmux);

// The queries, ending with DA1. Inside tmux, tmux is asked first (the keyboard query and DA1,
// which tmux answers at once), then the graphics queries and a status report request go to the
// outer terminal through passthrough.
std::string probe_queries(bool in_tmux);

// Collects the replies from the bytes the terminal sends; bytes that are not replies (keys
// typed meanwhile) are kept for the key decoder.
class ProbeReplies {
 public:
  void feed(std::span<const std::uint8_t> bytes);
  // Whether all the replies have come: the device attributes, and inside tmux
  // (`through_tmux`) the outer terminal's status report too.
  bool complete(bool through_tmux) const {
    return caps_.answered && (status_reported_ || !through_tmux);
  }
  const Capabilities& capabilities() const { return caps_; }
  // The bytes that were not replies, including an unfinished sequence at the end.
  std::string take_other_bytes();

 private:
  // Reads a reply into caps_; false for an event that is none (a key typed meanwhile).
  bool reply(const EscapeEvent& e);
  bool csi_reply(const EscapeEvent& e);

  EscapeParser parser_;
  Capabilities caps_;
  bool status_reported_ = false;
  std::string sequence_;  // the bytes of the sequence being read
  bool keep_ = false;     // it gave an event that is no reply
  std::string other_;
};

}  // namespace frontends::terminal

#endif  // FRONTENDS_TERMINAL_PROBE_H_
