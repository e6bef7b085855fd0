// SPDX-License-Identifier: MIT
// What one of the 80x25 character cells of the terminal is to show.
#pragma once

#include <array>

#include "screen/palette.h"
#include "screen/screen_model.h"

namespace twq {

struct ShownCell {
  char32_t symbol = U' ';
  Rgb foreground;
  Rgb background;
  bool blink = false;

  friend bool operator==(const ShownCell&, const ShownCell&) = default;
};

// The whole screen, row by row.
using Frame = std::array<ShownCell, kColumns * kRows>;

// Where the text cursor stands, whether it shows and in which colour: that
// of the text typed at its cell.
struct CursorShape {
  bool visible = false;
  int row = 1;     // 1-25
  int column = 1;  // 1-80
  Rgb colour{0xAA, 0xAA, 0xAA};

  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

}  // namespace twq
