// SPDX-License-Identifier: MIT
// The colours the screen model's palette numbers stand for.
#pragma once

#include <cstdint>

#include "screen/screen_model.h"

namespace twq {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The sixteen PC palette colours (brown is #AA5500, not dark yellow).
Rgb paletteColour(int index);

// One of the 64 EGA colours: bits 0-2 blue, green, red at two thirds,
// bits 3-5 the same at one third.
Rgb egaColour(int value);

// What a raster pixel of the model shows: in EgaVga colour 0 is the
// settable background, in Cga colour 1 is white.
Rgb pixelColour(const ScreenModel& model, std::uint8_t index);

}  // namespace twq
