// SPDX-License-Identifier: MIT
// Which picture protocol the terminal takes, decided once at start from the
// tutor's own setting, the terminal's answers to a few queries, and what is
// known of the terminal by name. The choice itself is a pure function; the
// terminal capabilities record calls it with what was read at start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devices/terminal/setup/picture_protocol.h"

namespace twq {

// Sent together at start: a kitty graphics query (a one-pixel image that is
// never shown), the cell size in pixels (CSI 16 t), and the primary device
// attributes last. Every terminal answers the attributes, and answers in
// order, so their answer means that nothing else is coming.
inline constexpr std::string_view kPictureQueries =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";

// What the terminal said.
struct QueryAnswers {
  bool attributesArrived = false;  // the primary device attributes
  bool sixel = false;              // attribute 4 among them
  bool kitty = false;              // the graphics query was answered OK
  CellPixels cell;                 // from the answer to CSI 16 t
};

// Takes the answers out of the bytes read after the queries; every other
// byte is a key the learner typed meanwhile and is left in `typed`, in order.
QueryAnswers takeAnswers(std::string_view bytes, std::string& typed);

// Whether the bytes hold the complete answer to the device attributes.
[[nodiscard]] bool attributesAnswered(std::string_view bytes);

// What is known before any query.
struct PictureSettings {
  // The value of TWQ_GRAPHICS: kitty, sixel, iterm2 or blocks; anything else
  // (or unset) lets the terminal decide.
  std::string graphics;
  // Inside tmux or GNU screen, which answer the queries themselves and pass
  // only what they can draw.
  bool multiplexer = false;
  // What chafa's terminal database says the terminal takes, by its name.
  std::optional<PictureProtocol> knownByName;
  // The cell size from the terminal's window size in pixels (TIOCGWINSZ),
  // where it tells one.
  CellPixels windowCell;
};

// Whether the queries are worth sending at all.
[[nodiscard]] bool queriesWanted(const PictureSettings& settings);

// The choice, in this order: the setting; inside a multiplexer only sixel,
// and only when the multiplexer itself claims it; a kitty answer; the sixel
// attribute; the name's hint for the protocol that cannot be asked about
// (iTerm2), or for any when the terminal answered nothing at all; else block
// art. Pixels need a known cell size, or there is no picture of the right
// size to send.
PictureChoice decidePicture(const PictureSettings& settings, const QueryAnswers& answers);

// The cell size from the window size in pixels that the terminal tells
// (TIOCGWINSZ); unknown where it tells none.
CellPixels windowCellSize(int output);

// What chafa's terminal database knows of the terminal the environment
// names, if it takes pixels at all.
std::optional<PictureProtocol> pictureProtocolKnownByName();

// Sends the queries, where the settings want them, and reads the answers,
// waiting at most 100 ms in all; keys typed meanwhile are left in `typed`.
// Meanwhile the terminal neither echoes nor collects lines, and the signals
// that would end the tutor wait, so that none can leave it so.
QueryAnswers askTerminal(const PictureSettings& settings, int input, int output,
                         std::string& typed);

}  // namespace twq
