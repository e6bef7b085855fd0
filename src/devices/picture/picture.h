// SPDX-License-Identifier: MIT
// The screen model turned into the pixels a device shows, one RGB value per
// pixel of the mode: 640x400 for the text mode (8x16 glyphs), the raster
// itself for Cga (640x200) and EgaVga (640x350).
#pragma once

#include <cstdint>
#include <vector>

#include "devices/picture/blink.h"
#include "devices/picture/layout.h"
#include "screen/palette.h"
#include "screen/screen_model.h"

namespace twq {

struct Picture {
  int width = 0;
  int height = 0;
  // 0x00RRGGBB, row-major: the layout of a 32-bit XRGB texture.
  std::vector<std::uint32_t> pixels;

  [[nodiscard]] Rgb at(int x, int y) const;
};

inline constexpr int kTextGlyphHeight = 16;

// Repaints the whole picture (resizing it when the mode changed).
void paintPicture(const ScreenModel& model, BlinkPhase phase, Picture& picture);

// Repaints only the cell under the cursor, lit or not as the phase says, and
// gives its pixels: all that a blink of the cursor changes.
PixelRect paintCursorCell(const ScreenModel& model, BlinkPhase phase, Picture& picture);

// The smallest rectangle holding every pixel that differs between two
// pictures; the whole picture when their sizes differ, empty when none does.
PixelRect changedArea(const Picture& before, const Picture& after);

}  // namespace twq
