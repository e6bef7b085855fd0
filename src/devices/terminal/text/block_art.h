// SPDX-License-Identifier: MIT
// One character cell's pixels as a block symbol in two colours, the closest
// that a terminal cell can come to them.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "devices/terminal/text/shown_cell.h"

struct ChafaCanvas;

namespace twq {

// The pixels of one cell, 8 wide and 8 (Cga) or 14 (EgaVga) high, and the
// colour that colour 0 (the paper the drawings stand on) shows.
struct PixelBlock {
  static constexpr int kTallest = 14;
  int height = 0;
  Rgb paper;
  std::array<Rgb, kCellWidth * kTallest> pixels{};

  friend bool operator==(const PixelBlock&, const PixelBlock&) = default;
};

class BlockArt {
 public:
  BlockArt();
  ~BlockArt();
  BlockArt(const BlockArt&) = delete;
  BlockArt& operator=(const BlockArt&) = delete;

  // The symbol and the two colours that show the block best in one cell:
  // colours that the block holds, and lines too thin for a symbol drawn
  // thicker, so that they stay visible. Never blinking.
  ShownCell draw(const PixelBlock& block);

 private:
  void countColours(const PixelBlock& block, std::size_t count);
  // What the drawings stand on: the colour most pixels have, the paper when
  // it ties.
  [[nodiscard]] Rgb ground(Rgb paper) const;

  struct CanvasRelease {
    void operator()(ChafaCanvas* canvas) const;
  };
  std::unique_ptr<ChafaCanvas, CanvasRelease> canvas_;
  PixelBlock thickened_;
  std::array<unsigned char, kCellWidth * PixelBlock::kTallest * 4> rgba_{};
  // The distinct colours of the block being drawn, and how many pixels have
  // each.
  std::vector<Rgb> present_;
  std::vector<int> counts_;
};

}  // namespace twq
