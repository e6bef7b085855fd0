#include "devices/terminal/block_art.h"

#include <chafa.h>

#include <algorithm>
#include <new>

namespace twq {
namespace {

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

void BlockArt::CanvasRelease::operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }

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

ShownCell BlockArt::draw(const PixelBlock& block) {
  const auto count = static_cast<std::size_t>(kCellWidth * block.height);
  const auto first = block.pixels.begin();
  const auto last = first + static_cast<std::ptrdiff_t>(count);
  if (std::all_of(first, last, [&](const Rgb& pixel) { return pixel == *first; })) {
    return {U' ', *first, *first, false};
  }
  for (std::size_t i = 0; i < count; ++i) {
    rgba_[i * 4] = block.pixels[i].red;
    rgba_[i * 4 + 1] = block.pixels[i].green;
    rgba_[i * 4 + 2] = block.pixels[i].blue;
    rgba_[i * 4 + 3] = 0xFF;
  }
  chafa_canvas_draw_all_pixels(canvas_.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba_.data(),
                               kCellWidth, block.height, kCellWidth * 4);
  gint foreground = 0;
  gint background = 0;
  chafa_canvas_get_colors_at(canvas_.get(), 0, 0, &foreground, &background);
  const char32_t symbol = chafa_canvas_get_char_at(canvas_.get(), 0, 0);
  const Rgb back = unpack(background);
  // A blank has no foreground of its own.
  return {symbol, symbol == U' ' ? back : unpack(foreground), back, false};
}

}  // namespace twq
