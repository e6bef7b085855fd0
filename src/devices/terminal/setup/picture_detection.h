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

// What the terminal said.
struct QueryAnswers {
  bool attributesArrived = false;  // the primary device attributes
  bool sixel = false;              // attribute 4 among them
  bool kitty = false;              // the graphics query was answered OK
  CellPixels cell;                 // from the answer to CSI 16 t
  PictureLimit graphicsLimit{};    // the largest sixel picture (XTSMGRAPHICS)
  std::string cursorColour;        // from the answer to OSC 12 ; ?, as it came

  friend bool operator==(const QueryAnswers&, const QueryAnswers&) = default;
};

// The kitty graphics query asks about an image of this number, a single
// pixel that is never shown.
inline constexpr int kKittyQueryImage = 31;

// What is known before any query.
struct PictureSettings {
  // The value of TWQ_GRAPHICS: kitty, sixel, iterm2 or blocks; empty (or
  // unset) lets the terminal decide. The device refuses to start with any
  // other value.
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

// The protocol a value of TWQ_GRAPHICS names; nothing for any other value.
std::optional<PictureProtocol> protocolNamed(std::string_view name);

// What is sent at start, once the terminal shows the alternate screen (a
// terminal that takes a query for text then shows it only there): a kitty
// graphics query, the cell size in pixels (CSI 16 t), the largest sixel
// picture (XTSMGRAPHICS), and the primary device attributes last. Every
// terminal answers the attributes, and answers in order, so their answer
// means that nothing else is coming. Inside a multiplexer, which would
// take the kitty query for a title or pass it on as text, there is none;
// with a protocol named in the setting only the cell size is asked, if the
// window does not tell it; nothing at all for block art.
std::string pictureQueries(const PictureSettings& settings);

// The choice, in this order: the setting, used without asking whether the
// terminal can; inside a multiplexer only sixel, and only when the
// multiplexer itself claims it in its device attributes; a kitty answer; the sixel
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

}  // namespace twq
