// SPDX-License-Identifier: MIT
// Turns the screen model into what each terminal cell shows.
#pragma once

#include <array>

#include "devices/terminal/text/block_art.h"
#include "devices/terminal/text/shown_cell.h"
#include "screen/screen_model.h"

namespace twq {

class FrameRenderer {
 public:
  // Text cells show their character; in the graphics modes a cell that
  // still holds what printing put there shows that character crisply, and
  // every other cell shows its pixels as block art. A cell's art is drawn
  // again only when its pixels changed.
  const Frame& render(const ScreenModel& model);
  // The frame last rendered.
  [[nodiscard]] const Frame& frame() const { return frame_; }

 private:
  struct CachedArt {
    PixelBlock block;
    ShownCell shown;
    bool valid = false;
  };

  ShownCell pixelCell(const ScreenModel& model, int row, int column, std::size_t index);

  BlockArt art_;
  std::array<CachedArt, kColumns * kRows> cache_{};
  std::array<Rgb, 16> pixelColours_{};  // what each raster index shows now
  PixelBlock block_;
  Frame frame_{};
};

}  // namespace twq
