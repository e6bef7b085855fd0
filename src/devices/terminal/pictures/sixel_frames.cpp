// SPDX-License-Identifier: MIT
#include "devices/terminal/pictures/sixel_frames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace twq {
namespace {

constexpr int kSixelHeight = 6;
// Terminals have at least 16 colour registers (a VT340 has exactly 16);
// the tutor's pictures never hold more than the 16 palette colours.
constexpr std::size_t kRegisters = 256;

int percent(std::uint32_t packed, int shift) {
  const auto value = static_cast<int>((packed >> shift) & 0xFF);
  return (value * 100 + 127) / 255;
}

// The colours of the band, each given a register; a colour beyond the
// registers takes the nearest one that has one.
class BandColours {
 public:
  std::size_t registerOf(std::uint32_t colour) {
    const auto known = std::find(colours_.begin(), colours_.end(), colour);
    if (known != colours_.end()) {
      return static_cast<std::size_t>(known - colours_.begin());
    }
    if (colours_.size() < kRegisters) {
      colours_.push_back(colour);
      return colours_.size() - 1;
    }
    return nearest(colour);
  }

  [[nodiscard]] const std::vector<std::uint32_t>& colours() const { return colours_; }

 private:
  [[nodiscard]] std::size_t nearest(std::uint32_t colour) const {
    const auto distance = [colour](std::uint32_t other) {
      int sum = 0;
      for (const int shift : {16, 8, 0}) {
        const int difference =
            static_cast<int>((colour >> shift) & 0xFF) - static_cast<int>((other >> shift) & 0xFF);
        sum += difference * difference;
      }
      return sum;
    };
    return static_cast<std::size_t>(std::min_element(colours_.begin(), colours_.end(),
                                                     [&](std::uint32_t a, std::uint32_t b) {
                                                       return distance(a) < distance(b);
                                                     }) -
                                    colours_.begin());
  }

  std::vector<std::uint32_t> colours_;
};

// One sixel character repeated: "!count" and the character when that is
// shorter.
void appendRun(std::string& out, char sixel, int count) {
  if (count > 3) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

}  // namespace

std::string sixelBand(const Picture& picture, int top, int height, PixelOffset offset) {
  const int bottom = std::min(picture.height, top + height);
  const int width = picture.width;
  // The register of every pixel of the band.
  BandColours palette;
  std::vector<std::uint8_t> registers(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(std::max(0, bottom - top)));
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y - top) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x);
      registers[at] = static_cast<std::uint8_t>(palette.registerOf(
          picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)]));
    }
  }

  // P2 = 1: pixels of no colour stay as they are; raster attributes: square
  // pixels, the width, and the height down to the band's last row, both
  // from the screen's top left.
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(offset.x + width) + ";" +
                    std::to_string(offset.y + bottom);
  for (std::size_t index = 0; index < palette.colours().size(); ++index) {
    const std::uint32_t colour = palette.colours()[index];
    out += '#' + std::to_string(index) + ";2;" + std::to_string(percent(colour, 16)) + ';' +
           std::to_string(percent(colour, 8)) + ';' + std::to_string(percent(colour, 0));
  }
  // Sixel lines count from the screen's top, picture rows from the
  // picture's.
  const int firstLine = (offset.y + top) / kSixelHeight;
  out.append(static_cast<std::size_t>(firstLine), '-');

  const std::size_t colours = palette.colours().size();
  const auto across = static_cast<std::size_t>(width);
  // Per colour, the six bits of each column of the current sixel line.
  std::vector<std::uint8_t> bits(colours * across);
  std::vector<bool> used(colours);
  for (int line = firstLine; line * kSixelHeight < offset.y + bottom; ++line) {
    if (line > firstLine) {
      out += '-';
    }
    const int lineTop = line * kSixelHeight - offset.y;
    std::fill(bits.begin(), bits.end(), 0);
    std::fill(used.begin(), used.end(), false);
    for (int y = std::max(lineTop, top); y < std::min(lineTop + kSixelHeight, bottom); ++y) {
      const std::uint8_t* row = &registers[static_cast<std::size_t>(y - top) * across];
      const auto bit = static_cast<std::uint8_t>(1U << (y - lineTop));
      for (std::size_t x = 0; x < across; ++x) {
        bits[row[x] * across + x] |= bit;
        used[row[x]] = true;
      }
    }
    bool firstColour = true;
    for (std::size_t colour = 0; colour < colours; ++colour) {
      if (!used[colour]) {
        continue;
      }
      if (!firstColour) {
        out += '$';  // back to the line's start for the next colour
      }
      firstColour = false;
      out += '#' + std::to_string(colour);
      appendRun(out, '?', offset.x);  // the margin on the left, left as it is
      const std::uint8_t* columns = &bits[colour * across];
      // Trailing empty sixels are left out: they draw nothing.
      std::size_t end = across;
      while (end > 0 && columns[end - 1] == 0) {
        --end;
      }
      for (std::size_t x = 0; x < end;) {
        std::size_t run = x + 1;
        while (run < end && columns[run] == columns[x]) {
          ++run;
        }
        appendRun(out, static_cast<char>('?' + columns[x]), static_cast<int>(run - x));
        x = run;
      }
    }
  }
  out += "\x1b\\";
  return out;
}

}  // namespace twq
