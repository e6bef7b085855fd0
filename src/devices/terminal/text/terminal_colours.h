// SPDX-License-Identifier: MIT
// The colours of the terminal cells as SGR attributes, in 24-bit colour, in
// the 256-colour set or in the sixteen standard colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "devices/terminal/setup/cell_attributes.h"
#include "devices/terminal/text/shown_cell.h"

namespace twq {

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
  bool bold = false;
  bool reverse = false;

  friend bool operator==(const Attributes&, const Attributes&) = default;
};

// The cell's attributes in the colour depth, less those the terminal does
// not show. Without colours the cell's light and dark are told by reverse
// video and bold.
Attributes attributesOf(const ShownCell& cell, ColourDepth depth, const AttributeSet& shown = {});

// Some terminals drop a whole SGR sequence with more parameters than this.
inline constexpr int kMostSgrParameters = 10;

// Appends the SGR sequences that turn the attributes in force (nothing when
// unknown) into the wanted ones, changing only what differs; records them.
// Without colours only the VT100's attributes are used, and one going off
// starts again from none (the VT100 has no codes to turn one off).
void appendAttributes(std::string& out, std::optional<Attributes>& inForce,
                      const Attributes& wanted, ColourDepth depth);

}  // namespace twq
