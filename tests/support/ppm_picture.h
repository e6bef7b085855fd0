// SPDX-License-Identifier: MIT
// The raster as a PPM picture, in the colours the screen shows, to look at
// when a test of pixels fails.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "screen/palette.h"
#include "screen/screen_model.h"

namespace twq::testing {

inline void writePpm(const ScreenModel& model, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << model.raster.width << ' ' << model.raster.height << "\n255\n";
  for (const std::uint8_t index : model.raster.pixels) {
    const Rgb colour = pixelColour(model, index);
    out.put(static_cast<char>(colour.red));
    out.put(static_cast<char>(colour.green));
    out.put(static_cast<char>(colour.blue));
  }
}

}  // namespace twq::testing
