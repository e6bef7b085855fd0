/*
 * Turns a cell's colours into the shortest SGR sequence that brings the terminal from its present
 * attributes to the wanted ones. attributesOf reduces both colours to numbers through
 * terminalColour, and appendAttributes compares these with those in force and writes the
 * differences. A colour number means 0xRRGGBB or 0-15 depending on the depth, so the same depth
 * must be passed to both.
 */
#include "devices/terminal/terminal_colours.h"

#include <array>
#include <string_view>

namespace twq {
namespace {

// The standard colour number of each PC palette colour: the PC counts blue
// as 1 and red as 4, the terminal the other way round.
constexpr std::array<std::uint32_t, 16> kStandardOfPalette{0, 4,  2,  6,  1, 5,  3,  7,
                                                           8, 12, 10, 14, 9, 13, 11, 15};

int distance(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// Searches in PC palette order, then translates: palette blue, index 1, returns 4. On a tie the
// lower index stays.
std::uint32_t nearestStandardColour(Rgb colour) {
  int best = 0;
  for (int index = 1; index < 16; ++index) {
    if (distance(colour, paletteColour(index)) < distance(colour, paletteColour(best))) {
      best = index;
    }
  }
  return kStandardOfPalette[static_cast<std::size_t>(best)];
}

void appendColour(std::string& out, std::uint32_t colour, bool background, ColourDepth depth) {
  if (depth == ColourDepth::TrueColour) {
    out += background ? "48;2;" : "38;2;";
    out += std::to_string((colour >> 16) & 0xFF);
    out += ';';
    out += std::to_string((colour >> 8) & 0xFF);
    out += ';';
    out += std::to_string(colour & 0xFF);
    return;
  }
  // The bright colours 8-15 lie 60 above the plain ones: background 12 gives 40 + 60 + 4 = 104.
  const std::uint32_t base = (background ? 40 : 30) + (colour >= 8 ? 60 : 0);
  out += std::to_string(base + (colour & 7));
}

}  // namespace

ColourDepth colourDepthFrom(const char* colorTerm) {
  const std::string_view value = colorTerm == nullptr ? "" : colorTerm;
  return value == "truecolor" || value == "24bit" ? ColourDepth::TrueColour : ColourDepth::Sixteen;
}

std::uint32_t terminalColour(Rgb colour, ColourDepth depth) {
  if (depth == ColourDepth::TrueColour) {
    return (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
  }
  return nearestStandardColour(colour);
}

Attributes attributesOf(const ShownCell& cell, ColourDepth depth) {
  return {terminalColour(cell.foreground, depth), terminalColour(cell.background, depth),
          cell.blink};
}

// With nothing in force, foreground 7 on background 4 gives ESC[0;37;44m; a change to foreground
// 14 alone then gives ESC[96m.
void appendAttributes(std::string& out, std::optional<Attributes>& inForce,
                      const Attributes& wanted, ColourDepth depth) {
  if (inForce == wanted) {
    return;
  }
  out += "\x1b[";
  // Marks where the parameters start, so that separate puts no semicolon before the first.
  const std::size_t parameters = out.size();
  auto separate = [&] {
    if (out.size() > parameters) {
      out += ';';
    }
  };
  if (!inForce) {
    out += '0';  // from a known start: nothing else left on
  }
  if (!inForce || inForce->foreground != wanted.foreground) {
    separate();
    appendColour(out, wanted.foreground, false, depth);
  }
  if (!inForce || inForce->background != wanted.background) {
    separate();
    appendColour(out, wanted.background, true, depth);
  }
  // After the reset blink is already off, so it is written only when wanted.
  if (inForce ? inForce->blink != wanted.blink : wanted.blink) {
    separate();
    out += wanted.blink ? "5" : "25";
  }
  out += 'm';
  inForce = wanted;
}

}  // namespace twq
