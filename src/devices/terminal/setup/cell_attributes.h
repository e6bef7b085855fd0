// SPDX-License-Identifier: MIT
// How much of a cell's look the terminal shows, decided with the rest of
// what it can do: how many colours, and which attributes beside them. The
// cells are drawn to fit (text/terminal_colours.h).
#pragma once

namespace twq {

enum class ColourDepth {
  TrueColour,  // 24-bit SGR 38;2 and 48;2 at the palette's values
  Colours256,  // SGR 38;5 and 48;5 in the colour cube and the grey ramp
  Sixteen,     // SGR 30-37, 90-97 and 40-47, 100-107
  // No colour codes at all (a VT100): a light background is shown in
  // reverse video, bright text in bold.
  None,
};

// Which of the attributes beside the colours the terminal shows.
struct AttributeSet {
  bool blink = true;
  bool underline = true;
  bool bold = true;
  bool reverse = true;

  friend bool operator==(const AttributeSet&, const AttributeSet&) = default;
};

}  // namespace twq
