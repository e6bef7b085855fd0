// SPDX-License-Identifier: MIT
#include "devices/picture/picture.h"

#include <algorithm>
#include <array>

#include "screen/font.h"

namespace twq {
namespace {

std::uint32_t packed(Rgb colour) {
  return static_cast<std::uint32_t>(colour.red) << 16 |
         static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
}

struct UnderlineRows {
  int first = 0;
  int last = 0;
};

// Where the adapters' start-up underline cursor sits in a cell of each height.
UnderlineRows underlineRows(int cellHeight) {
  switch (cellHeight) {
    case 8: return {6, 7};
    case 14: return {11, 12};
    default: return {13, 14};
  }
}

void resize(Picture& picture, int width, int height) {
  picture.width = width;
  picture.height = height;
  // Pixels left from the last picture are not cleared, so the painter that follows has to write
  // every one of them.
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// Takes 0-based coordinates and checks no bounds; callers keep x and y inside the picture.
std::uint32_t& pixel(Picture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                        static_cast<std::size_t>(x)];
}

void paintTextCell(const ScreenModel& model, BlinkPhase phase, Picture& picture, int row,
                   int column) {
  const Cell& cell = model.cell(row, column);
  const std::uint32_t background = packed(paletteColour(cell.background));
  // In the dark half of the blink the glyph is painted in the background colour, which leaves a
  // blank cell without a separate path.
  const std::uint32_t foreground =
      cell.blink && !phase.textShown ? background : packed(paletteColour(cell.foreground));
  const auto glyph = glyphRows(GlyphHeight::Sixteen, cell.code);
  // Rows and columns of the model count from 1, pixels from 0: row 2, column 3 starts at y = 16, x
  // = 16.
  const int top = (row - 1) * kTextGlyphHeight;
  const int left = (column - 1) * kCellWidth;
  for (int line = 0; line < kTextGlyphHeight; ++line) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(line)];
    for (int bit = 0; bit < kCellWidth; ++bit) {
      // The highest bit of a glyph byte is the leftmost pixel.
      const bool set = (bits & (0x80 >> bit)) != 0;
      pixel(picture, left + bit, top + line) = set ? foreground : background;
    }
  }
}

void paintTextCells(const ScreenModel& model, BlinkPhase phase, Picture& picture) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      paintTextCell(model, phase, picture, row, column);
    }
  }
}

// Only 16 palette indices occur, so each colour is looked up once.
std::array<std::uint32_t, 256> rasterColours(const ScreenModel& model) {
  // A full 256 entries let any raster byte index the table without a range check.
  std::array<std::uint32_t, 256> colours{};
  for (std::size_t index = 0; index < colours.size(); ++index) {
    colours[index] = packed(pixelColour(model, static_cast<std::uint8_t>(index)));
  }
  return colours;
}

void paintRaster(const ScreenModel& model, Picture& picture) {
  const auto colours = rasterColours(model);
  // Writes into the pixels already there and does not grow them, so the picture must have been
  // resized to the raster first.
  std::transform(model.raster.pixels.begin(), model.raster.pixels.end(), picture.pixels.begin(),
                 [&colours](std::uint8_t index) { return colours[index]; });
}

void paintRasterCell(const ScreenModel& model, Picture& picture, const PixelRect& cell) {
  const auto colours = rasterColours(model);
  for (int y = cell.y; y < cell.y + cell.height; ++y) {
    for (int x = cell.x; x < cell.x + cell.width; ++x) {
      pixel(picture, x, y) = colours[model.raster.at(x, y)];
    }
  }
}

void paintCursor(const ScreenModel& model, Picture& picture, int cellHeight) {
  const int row = std::clamp(model.cursorRow, 1, kRows);
  const int column = std::clamp(model.cursorColumn, 1, kColumns);
  const Cell& cell = model.cell(row, column);
  // In the graphics modes the cell's colour takes the same mapping as the raster's pixels, so that
  // the underline matches the text drawn there.
  const std::uint32_t colour = packed(model.isGraphics() ? pixelColour(model, cell.foreground)
                                                         : paletteColour(cell.foreground));
  const UnderlineRows rows = underlineRows(cellHeight);
  const int left = (column - 1) * kCellWidth;
  // A cell that would reach past the picture gets no cursor, since pixel() would write outside the
  // buffer.
  if (left + kCellWidth > picture.width || row * cellHeight > picture.height) {
    return;
  }
  for (int line = rows.first; line <= rows.last; ++line) {
    for (int x = left; x < left + kCellWidth; ++x) {
      pixel(picture, x, (row - 1) * cellHeight + line) = colour;
    }
  }
}

}  // namespace

Rgb Picture::at(int x, int y) const {
  const std::uint32_t value = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(x)];
  // Each cast keeps the low eight bits, so the shifts need no masks.
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value)};
}

void paintPicture(const ScreenModel& model, BlinkPhase phase, Picture& picture) {
  int cellHeight = kTextGlyphHeight;
  if (model.isGraphics()) {
    cellHeight = model.cellHeight();
    resize(picture, model.raster.width, model.raster.height);
    paintRaster(model, picture);
  } else {
    resize(picture, kColumns * kCellWidth, kRows * kTextGlyphHeight);
    paintTextCells(model, phase, picture);
  }
  // The cursor comes last because the cells or the raster would paint over it.
  if (phase.cursorShown) {
    paintCursor(model, picture, cellHeight);
  }
}

// Relies on the picture already holding this model at its current size: it does not resize, and
// changes elsewhere on the screen stay unpainted. A cell that does not fit is left alone and an
// empty rectangle returned.
PixelRect paintCursorCell(const ScreenModel& model, BlinkPhase phase, Picture& picture) {
  const int cellHeight = model.isGraphics() ? model.cellHeight() : kTextGlyphHeight;
  const int row = std::clamp(model.cursorRow, 1, kRows);
  const int column = std::clamp(model.cursorColumn, 1, kColumns);
  const PixelRect cell{(column - 1) * kCellWidth, (row - 1) * cellHeight, kCellWidth, cellHeight};
  if (cell.x + cell.width > picture.width || cell.y + cell.height > picture.height) {
    return {};
  }
  // Painting the cell's own content first wipes the underline of the previous phase; without it
  // the cursor could be lit but never go dark.
  if (model.isGraphics()) {
    paintRasterCell(model, picture, cell);
  } else {
    paintTextCell(model, phase, picture, row, column);
  }
  if (phase.cursorShown) {
    paintCursor(model, picture, cellHeight);
  }
  return cell;
}

PixelRect changedArea(const Picture& before, const Picture& after) {
  if (before.width != after.width || before.height != after.height) {
    // Rows of different lengths cannot be compared pixel by pixel, so everything counts as
    // changed.
    return {0, 0, after.width, after.height};
  }
  const auto width = static_cast<std::size_t>(after.width);
  // The bounds start inverted, so the first differing row sets them all, and a bottom still at -1
  // means that no row differed.
  int top = after.height;
  int bottom = -1;
  int left = after.width;
  int right = -1;
  for (int y = 0; y < after.height; ++y) {
    const auto* was = before.pixels.data() + static_cast<std::size_t>(y) * width;
    const auto* now = after.pixels.data() + static_cast<std::size_t>(y) * width;
    if (std::equal(was, was + width, now)) {
      continue;
    }
    top = std::min(top, y);
    bottom = y;
    const auto first = std::mismatch(was, was + width, now).first - was;
    left = std::min(left, static_cast<int>(first));
    int last = after.width - 1;
    // Needs no lower bound: the row is known to differ somewhere, so the scan from the right stops
    // at that pixel at the latest.
    while (was[last] == now[last]) {
      --last;
    }
    right = std::max(right, last);
  }
  if (bottom < 0) {
    return {};
  }
  // The bounds are inclusive, hence the + 1: differences at (10, 3) and (17, 5) give x 10, y 3,
  // width 8, height 3.
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace twq
