// One character cell's pixels as a block symbol in two colours, the closest
// that a terminal cell can come to them.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "devices/terminal/shown_cell.h"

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

  // The symbol and colours for the block (never blinking).
  ShownCell draw(const PixelBlock& block);

 private:
  struct CanvasRelease {
    void operator()(ChafaCanvas* canvas) const;
  };
  std::unique_ptr<ChafaCanvas, CanvasRelease> canvas_;
  PixelBlock thickened_;
  std::array<unsigned char, kCellWidth * PixelBlock::kTallest * 4> rgba_{};
  std::vector<Rgb> present_;  // the distinct colours of the block being drawn
};

}  // namespace twq
