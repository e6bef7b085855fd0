// SPDX-License-Identifier: MIT
// How a terminal can show pixels, and the size of its character cells in
// pixels, which a picture must match to cover exactly 80x25 cells.
#pragma once

namespace twq {

enum class PictureProtocol {
  Blocks,  // no pixels: block symbols in two colours per cell
  Kitty,   // the kitty graphics protocol (APC G)
  Sixel,   // DEC sixel graphics (DCS q)
  Iterm2,  // the iTerm2 inline image protocol (OSC 1337)
};

struct CellPixels {
  int width = 0;
  int height = 0;

  [[nodiscard]] bool known() const { return width > 0 && height > 0; }

  friend bool operator==(const CellPixels&, const CellPixels&) = default;
};

// The largest picture the terminal shows, in pixels, where it tells one:
// xterm leaves out a sixel picture larger than its limit.
struct PictureLimit {
  int width = 0;
  int height = 0;

  [[nodiscard]] bool known() const { return width > 0 && height > 0; }

  friend bool operator==(const PictureLimit&, const PictureLimit&) = default;
};

struct PictureChoice {
  PictureProtocol protocol = PictureProtocol::Blocks;
  CellPixels cell;
  // Some sixel terminals (mlterm) blank every cell under a band's empty
  // leading lines, transparent or not: there a changed band reaches up to
  // the picture's top, so that it has none.
  bool bandsFromTop = false;
  // Unknown where the terminal does not say.
  PictureLimit limit{};

  friend bool operator==(const PictureChoice&, const PictureChoice&) = default;
};

}  // namespace twq
