// SPDX-License-Identifier: MIT
#include "screen/palette.h"

#include <array>

namespace twq {

// Turns the screen model's colour numbers into RGB values without keeping any state. The display
// mode decides the way: a pixel number either selects from a fixed table of sixteen or, for the
// EGA background, is computed from its bits.
Rgb paletteColour(int index) {
  static constexpr std::array<Rgb, 16> kPalette{{
      {0x00, 0x00, 0x00},
      {0x00, 0x00, 0xAA},
      {0x00, 0xAA, 0x00},
      {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00},
      {0xAA, 0x00, 0xAA},
      {0xAA, 0x55, 0x00},
      {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55},
      {0x55, 0x55, 0xFF},
      {0x55, 0xFF, 0x55},
      {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55},
      {0xFF, 0x55, 0xFF},
      {0xFF, 0xFF, 0x55},
      {0xFF, 0xFF, 0xFF},
  }};
  // The mask keeps the subscript within the table: 17 gives entry 1.
  return kPalette[static_cast<std::size_t>(index & 15)];
}

Rgb egaColour(int value) {
  auto channel = [value](int highBit, int lowBit) {
    // Value 20 has bits 2 and 4 set: red 0xAA, green 0x55, blue 0, the table's brown.
    return static_cast<std::uint8_t>(((value >> highBit) & 1) * 0xAA +
                                     ((value >> lowBit) & 1) * 0x55);
  };
  return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

Rgb pixelColour(const ScreenModel& model, std::uint8_t index) {
  switch (model.mode) {
    case DisplayMode::Cga: return index == 0 ? paletteColour(0) : paletteColour(15);
    case DisplayMode::EgaVga:
      return index == 0 ? egaColour(model.egaBackground) : paletteColour(index);
    case DisplayMode::Text: break;
  }
  return paletteColour(index);
}

}  // namespace twq
