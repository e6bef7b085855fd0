// The colours of the terminal cells as SGR attributes, in 24-bit colour or
// in the sixteen standard colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "devices/terminal/shown_cell.h"

namespace twq {

enum class ColourDepth {
  TrueColour,  // 24-bit SGR 38;2 and 48;2 at the palette's values
  Sixteen,     // SGR 30-37, 90-97 and 40-47, 100-107
};

// What the terminal takes, from the value of COLORTERM (null when unset).
ColourDepth colourDepthFrom(const char* colorTerm);

// The colour the terminal is told: 0xRRGGBB in 24-bit colour, otherwise the
// standard colour number 0-15 (black, red, green, yellow, blue, magenta,
// cyan, white, then the bright ones) closest to it.
std::uint32_t terminalColour(Rgb colour, ColourDepth depth);

// The attributes a cell is written with.
struct Attributes {
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;
  bool blink = false;

  friend bool operator==(const Attributes&, const Attributes&) = default;
};

Attributes attributesOf(const ShownCell& cell, ColourDepth depth);

// Appends the SGR sequence that turns the attributes in force (nothing when
// unknown) into the wanted ones, changing only what differs; records them.
void appendAttributes(std::string& out, std::optional<Attributes>& inForce,
                      const Attributes& wanted, ColourDepth depth);

}  // namespace twq
