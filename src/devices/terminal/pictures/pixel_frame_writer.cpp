// SPDX-License-Identifier: MIT
#include "devices/terminal/pictures/pixel_frame_writer.h"

#include <algorithm>

#include "devices/terminal/pictures/inline_image_frames.h"
#include "devices/terminal/pictures/png_image.h"
#include "devices/terminal/pictures/scaled_picture.h"
#include "devices/terminal/pictures/sixel_frames.h"
#include "screen/screen_model.h"

namespace twq {
namespace {

// Cleared in black: where the terminal draws no pixels (xterm draws no
// sixel line below the top of its last row) the cells show what the bars
// show.
constexpr std::string_view kClearAndHideCursor = "\x1b[0;40m\x1b[2J\x1b[0m\x1b[?25l";
constexpr std::string_view kSixelFarewell = "\x1b[2J\x1b[?80l";
constexpr std::string_view kClear = "\x1b[2J";
constexpr std::string_view kHome = "\x1b[H";

bool rowChanged(const Picture& now, const Picture& before, int row, int height) {
  const auto start = static_cast<std::ptrdiff_t>(row) * height * now.width;
  const auto length = static_cast<std::ptrdiff_t>(height) * now.width;
  return !std::equal(now.pixels.begin() + start, now.pixels.begin() + start + length,
                     before.pixels.begin() + start);
}

}  // namespace

std::string PixelFrameWriter::update(const Picture& picture) {
  scaleToCells(picture, choice_.cell, scaled_);
  std::string out;
  if (!shown_) {
    out += kClearAndHideCursor;
    if (choice_.protocol == PictureProtocol::Sixel) {
      out += kSixelStart;
    }
  }
  if (shown_ && choice_.protocol == PictureProtocol::Sixel && choice_.bandsFromTop) {
    int lastChanged = -1;
    for (int row = 0; row < kRows; ++row) {
      if (rowChanged(scaled_, *shown_, row, choice_.cell.height)) {
        lastChanged = row;
      }
    }
    if (lastChanged >= 0) {
      appendRows(out, 0, lastChanged);
    }
    std::swap(*shown_, scaled_);
    return out;
  }
  // Rows are 0-based here; runs of changed rows go out together.
  for (int row = 0; row < kRows;) {
    if (shown_ && !rowChanged(scaled_, *shown_, row, choice_.cell.height)) {
      ++row;
      continue;
    }
    int last = row;
    while (last + 1 < kRows &&
           (!shown_ || rowChanged(scaled_, *shown_, last + 1, choice_.cell.height))) {
      ++last;
    }
    appendRows(out, row, last);
    row = last + 1;
  }
  if (!shown_) {
    shown_.emplace();
  }
  std::swap(*shown_, scaled_);
  return out;
}

void PixelFrameWriter::appendRows(std::string& out, int firstRow, int lastRow) const {
  const int height = choice_.cell.height;
  if (choice_.protocol == PictureProtocol::Sixel) {
    // From the top left also where the terminal ignores the sixel display
    // mode and draws at the cursor; the margins above and to the left are
    // left as they are.
    out += kHome;
    out += sixelBand(scaled_, firstRow * height, (lastRow - firstRow + 1) * height,
                     {place_.left * choice_.cell.width, place_.top * height});
    return;
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    const std::string png = pngOfRows(scaled_, row * height, height);
    out += choice_.protocol == PictureProtocol::Kitty
               ? kittyImage(png, row + 1, place_.top + row + 1, place_.left + 1)
               : iterm2Image(png, scaled_.width, height, place_.top + row + 1, place_.left + 1);
  }
}

void PixelFrameWriter::resizeCells(CellPixels cell) {
  if (cell.known() && cell != choice_.cell) {
    choice_.cell = cell;
    shown_.reset();
  }
}

void PixelFrameWriter::placeIn(TerminalSize size) {
  place_ = placeOfScreen(size);
  shown_.reset();
}

std::string PixelFrameWriter::erase() {
  shown_.reset();
  return std::string(farewell());
}

std::string_view PixelFrameWriter::farewell() const {
  switch (choice_.protocol) {
    case PictureProtocol::Kitty: return kKittyDeleteAll;
    case PictureProtocol::Sixel: return kSixelFarewell;
    default: return kClear;
  }
}

}  // namespace twq
