// SPDX-License-Identifier: MIT
#include "devices/terminal/text/terminal_colours.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace twq {
namespace {

// The standard colour number of each PC palette colour: the PC counts blue
// as 1 and red as 4, the terminal the other way round.
constexpr std::array<std::uint32_t, 16> kStandardOfPalette{0, 4,  2,  6,  1, 5,  3,  7,
                                                           8, 12, 10, 14, 9, 13, 11, 15};

// The six levels of each primary in the 256-colour cube.
constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};
// The cube has 6 x 6 x 6 = 216 colours, numbered 16 to 231; the 24 greys follow as 232 to 255, so
// both ranges together stay clear of 0-15.
constexpr std::uint32_t kCubeStart = 16;
constexpr std::uint32_t kGreyStart = 232;
constexpr int kGreys = 24;

// The squared distance, enough for comparing. The channels are subtracted as int, so a negative
// difference does not wrap.
int distance(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// Searches in the PC palette's order and translates only the winner: palette index 6 becomes
// standard colour 3. On a tie the lower palette index stays.
std::uint32_t nearestStandardColour(Rgb colour) {
  int best = 0;
  for (int index = 1; index < 16; ++index) {
    if (distance(colour, paletteColour(index)) < distance(colour, paletteColour(best))) {
      best = index;
    }
  }
  return kStandardOfPalette[static_cast<std::size_t>(best)];
}

// Returns an index into kCubeLevels, not the level itself: 170 gives 3 (level 175), 85 gives 1
// (level 95). A value halfway between two levels, such as 115, keeps the lower one.
std::size_t nearestLevel(std::uint8_t value) {
  std::size_t best = 0;
  for (std::size_t level = 1; level < kCubeLevels.size(); ++level) {
    if (std::abs(value - kCubeLevels[level]) < std::abs(value - kCubeLevels[best])) {
      best = level;
    }
  }
  return best;
}

// The closest of the cube's colours and the greys; PC brown (#AA5500) is
// cube colour 130, a brown.
std::uint32_t nearest256Colour(Rgb colour) {
  const std::size_t red = nearestLevel(colour.red);
  const std::size_t green = nearestLevel(colour.green);
  const std::size_t blue = nearestLevel(colour.blue);
  const Rgb cube{static_cast<std::uint8_t>(kCubeLevels[red]),
                 static_cast<std::uint8_t>(kCubeLevels[green]),
                 static_cast<std::uint8_t>(kCubeLevels[blue])};
  // For #AA5500 the levels are 3, 1 and 0: 16 + 108 + 6 + 0 = 130.
  std::uint32_t best = kCubeStart + static_cast<std::uint32_t>(36 * red + 6 * green + blue);
  int bestDistance = distance(colour, cube);
  // The greys run from 8 to 238 in steps of 10, and one replaces the cube colour only when
  // strictly closer. #AAAAAA is 75 from the cube's 175 but 12 from grey 168, so it becomes 232 +
  // 16 = 248; black matches the cube exactly and stays 16.
  for (int grey = 0; grey < kGreys; ++grey) {
    const auto level = static_cast<std::uint8_t>(8 + 10 * grey);
    const int greyDistance = distance(colour, Rgb{level, level, level});
    if (greyDistance < bestDistance) {
      bestDistance = greyDistance;
      best = kGreyStart + static_cast<std::uint32_t>(grey);
    }
  }
  return best;
}

// The SGR parameters that set one colour.
std::vector<std::string> colourParameters(std::uint32_t colour, bool background,
                                          ColourDepth depth) {
  switch (depth) {
    case ColourDepth::TrueColour:
      return {background ? "48" : "38", "2", std::to_string((colour >> 16) & 0xFF),
              std::to_string((colour >> 8) & 0xFF), std::to_string(colour & 0xFF)};
    case ColourDepth::Colours256: return {background ? "48" : "38", "5", std::to_string(colour)};
    case ColourDepth::Sixteen: break;
  }
  // Colours 8-15 take the bright ranges, 60 higher: colour 12 is 94 as foreground and 104 as
  // background.
  const std::uint32_t base = (background ? 40U : 30U) + (colour >= 8 ? 60U : 0U);
  return {std::to_string(base + (colour & 7))};
}

// Packs the groups of parameters into as few sequences as the limit on
// parameters allows, never splitting a group.
void appendSequences(std::string& out, const std::vector<std::vector<std::string>>& groups) {
  int inSequence = 0;
  for (const std::vector<std::string>& group : groups) {
    const int size = static_cast<int>(group.size());
    // In 24-bit colour a reset and a foreground take 1 + 5 parameters; a background's 5 more would
    // make 11, so it starts a sequence of its own. Splitting a group would leave its 38 or 48
    // without the values that belong to it.
    if (inSequence > 0 && inSequence + size > kMostSgrParameters) {
      out += 'm';
      inSequence = 0;
    }
    out += inSequence == 0 ? "\x1b[" : ";";
    for (std::size_t part = 0; part < group.size(); ++part) {
      out += part == 0 ? "" : ";";
      out += group[part];
    }
    inSequence += size;
  }
  if (inSequence > 0) {
    out += 'm';
  }
}

}  // namespace

std::uint32_t terminalColour(Rgb colour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::TrueColour:
      return (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
    case ColourDepth::Colours256: return nearest256Colour(colour);
    case ColourDepth::Sixteen: break;
  }
  return nearestStandardColour(colour);
}

Attributes attributesOf(const ShownCell& cell, ColourDepth depth) {
  // A ShownCell has no underline, so it starts off here; a caller that wants one sets it in the
  // result.
  return {terminalColour(cell.foreground, depth), terminalColour(cell.background, depth),
          cell.blink, false};
}

// The recorded colours are numbers in one depth, so calls that share inForce must use the same
// depth.
void appendAttributes(std::string& out, std::optional<Attributes>& inForce,
                      const Attributes& wanted, ColourDepth depth) {
  // An empty inForce never equals wanted, so an unknown state always gets written out.
  if (inForce == wanted) {
    return;
  }
  std::vector<std::vector<std::string>> groups;
  if (!inForce) {
    groups.push_back({"0"});  // from a known start: nothing else left on
  }
  if (!inForce || inForce->foreground != wanted.foreground) {
    groups.push_back(colourParameters(wanted.foreground, false, depth));
  }
  if (!inForce || inForce->background != wanted.background) {
    groups.push_back(colourParameters(wanted.background, true, depth));
  }
  // After the reset blinking is already off, so from an unknown state only turning it on needs a
  // parameter.
  if (inForce ? inForce->blink != wanted.blink : wanted.blink) {
    groups.push_back({wanted.blink ? "5" : "25"});
  }
  if (inForce ? inForce->underline != wanted.underline : wanted.underline) {
    groups.push_back({wanted.underline ? "4" : "24"});
  }
  appendSequences(out, groups);
  // This holds only if the terminal receives out; a caller that discards it must also reset
  // inForce.
  inForce = wanted;
}

}  // namespace twq
