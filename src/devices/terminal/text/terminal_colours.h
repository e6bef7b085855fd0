// SPDX-License-Identifier: MIT
// The colours of the terminal cells as SGR attributes, in 24-bit colour, in
// the 256-colour set or in the sixteen standard colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "devices/terminal/text/shown_cell.h"

namespace twq {

enum class ColourDepth {
  TrueColour,  // 24-bit SGR 38;2 and 48;2 at the palette's values
  Colours256,  // SGR 38;5 and 48;5 in the colour cube and the grey ramp
  Sixteen,     // SGR 30-37, 90-97 and 40-47, 100-107
};

// The colour the terminal is told: 0xRRGGBB in 24-bit colour; otherwise the
// number of the closest colour: 16-255 of the 256-colour set (never 0-15,
// whose shades each terminal's profile sets), or the standard colour 0-15
// (black, red, green, yellow, blue, magenta, cyan, white, then the bright
// ones).
std::uint32_t terminalColour(Rgb colour, ColourDepth depth);

// The attributes a cell is written with.
struct Attributes {
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;
  bool blink = false;
  bool underline = false;

  friend bool operator==(const Attributes&, const Attributes&) = default;
};

Attributes attributesOf(const ShownCell& cell, ColourDepth depth);

// Some terminals drop a whole SGR sequence with more parameters than this.
inline constexpr int kMostSgrParameters = 10;

// Appends the SGR sequences that turn the attributes in force (nothing when
// unknown) into the wanted ones, changing only what differs; records them.
void appendAttributes(std::string& out, std::optional<Attributes>& inForce,
                      const Attributes& wanted, ColourDepth depth);

}  // namespace twq
