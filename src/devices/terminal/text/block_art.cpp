// SPDX-License-Identifier: MIT
#include "devices/terminal/text/block_art.h"

#include <chafa.h>

#include <algorithm>
#include <new>
#include <span>
#include <vector>

namespace twq {
namespace {

int distance(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

Rgb closestOf(const std::vector<Rgb>& present, Rgb mixed) {
  return *std::min_element(present.begin(), present.end(),
                           [&](Rgb a, Rgb b) { return distance(a, mixed) < distance(b, mixed); });
}

struct ColourPair {
  Rgb foreground;
  Rgb background;
};

// Chafa mixes the colours of the pixels each part of a symbol covers; the
// cell shows two different colours that it really holds instead, the pair
// closest to the mixtures, so that art stays in the palette's colours (a
// white line over brown is not pink) and a thin line does not melt into its
// ground. Needs at least two colours.
ColourPair closestPair(const std::vector<Rgb>& present, ColourPair mixed) {
  ColourPair best{present[0], present[1]};
  int bestCost = -1;
  for (const Rgb& foreground : present) {
    for (const Rgb& background : present) {
      const int cost =
          distance(foreground, mixed.foreground) + distance(background, mixed.background);
      if (!(foreground == background) && (bestCost < 0 || cost < bestCost)) {
        best = {foreground, background};
        bestCost = cost;
      }
    }
  }
  return best;
}

// A line one pixel wide covers too little of a cell for any symbol to be
// worth showing it, so the faces' outlines and mouths would vanish: every
// pixel of another colour spreads onto the ground pixels around it.
void thicken(const PixelBlock& block, Rgb ground, PixelBlock& thick) {
  thick = block;
  const auto at = [](int column, int row) {
    return static_cast<std::size_t>(row * kCellWidth + column);
  };
  for (int y = 0; y < block.height; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      if (!(block.pixels[at(x, y)] == ground)) {
        continue;
      }
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int column = x + dx;
          const int row = y + dy;
          if (column >= 0 && column < kCellWidth && row >= 0 && row < block.height &&
              !(block.pixels[at(column, row)] == ground)) {
            thick.pixels[at(x, y)] = block.pixels[at(column, row)];
          }
        }
      }
    }
  }
}

Rgb unpack(gint packed) {
  const auto value = static_cast<std::uint32_t>(packed);
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value)};
}

// The canvas is always true colour: chafa's own sixteen-colour palette is
// not the PC's and matches its colours badly (dark grey becomes white), so
// the terminal writer narrows the colours for terminals without 24-bit
// colour instead, the same way for art and for characters.
ChafaCanvas* newCanvas() {
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, 1, 1);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_symbol_map(config, symbols);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_work_factor(config, 1.0F);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);
  return canvas;
}

}  // namespace

void BlockArt::CanvasRelease::operator()(ChafaCanvas* canvas) const {
  chafa_canvas_unref(canvas);
}

BlockArt::BlockArt() {
  // A canvas of one cell is drawn thousands of times; chafa's worker threads
  // would cost far more than the drawing itself.
  chafa_set_n_threads(1);
  canvas_.reset(newCanvas());
  if (!canvas_) {
    throw std::bad_alloc();
  }
}

BlockArt::~BlockArt() = default;

void BlockArt::countColours(const PixelBlock& block, std::size_t count) {
  present_.clear();
  counts_.clear();
  for (const Rgb& pixel : std::span(block.pixels).first(count)) {
    const auto known = std::find(present_.begin(), present_.end(), pixel);
    if (known == present_.end()) {
      present_.push_back(pixel);
      counts_.push_back(1);
    } else {
      ++counts_[static_cast<std::size_t>(known - present_.begin())];
    }
  }
}

Rgb BlockArt::ground(Rgb paper) const {
  Rgb ground = paper;
  int most = 0;
  for (std::size_t colour = 0; colour < present_.size(); ++colour) {
    if (counts_[colour] > most || (counts_[colour] == most && present_[colour] == paper)) {
      ground = present_[colour];
      most = counts_[colour];
    }
  }
  return ground;
}

ShownCell BlockArt::draw(const PixelBlock& block) {
  const auto count = static_cast<std::size_t>(kCellWidth * block.height);
  countColours(block, count);
  if (present_.size() == 1) {
    return {U' ', present_[0], present_[0], false};
  }
  thicken(block, ground(block.paper), thickened_);
  for (std::size_t i = 0; i < count; ++i) {
    const Rgb pixel = thickened_.pixels[i];
    rgba_[i * 4] = pixel.red;
    rgba_[i * 4 + 1] = pixel.green;
    rgba_[i * 4 + 2] = pixel.blue;
    rgba_[i * 4 + 3] = 0xFF;
  }
  chafa_canvas_draw_all_pixels(canvas_.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba_.data(),
                               kCellWidth, block.height, kCellWidth * 4);
  gint foreground = 0;
  gint background = 0;
  chafa_canvas_get_colors_at(canvas_.get(), 0, 0, &foreground, &background);
  const char32_t symbol = chafa_canvas_get_char_at(canvas_.get(), 0, 0);
  if (symbol == U' ') {
    // A blank has no foreground of its own.
    const Rgb back = closestOf(present_, unpack(background));
    return {symbol, back, back, false};
  }
  const ColourPair pair = closestPair(present_, {unpack(foreground), unpack(background)});
  return {symbol, pair.foreground, pair.background, false};
}

}  // namespace twq
