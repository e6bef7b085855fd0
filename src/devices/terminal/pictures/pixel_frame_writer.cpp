// SPDX-License-Identifier: MIT
#include "devices/terminal/pictures/pixel_frame_writer.h"

#include <algorithm>

#include "devices/terminal/pictures/inline_image_frames.h"
#include "devices/terminal/pictures/png_image.h"
#include "devices/terminal/pictures/scaled_picture.h"
#include "devices/terminal/pictures/sixel_frames.h"

namespace twq {
namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kSixelFarewell = "\x1b[2J\x1b[?80l";
constexpr std::string_view kClear = "\x1b[2J";
constexpr std::string_view kHome = "\x1b[H";
// The cursor's look, above the row images 1-25.
constexpr int kCursorImage = kRows + 1;

std::string placeAt(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

void copyArea(const Picture& from, PixelRect area, Picture& to) {
  for (int y = area.y; y < area.y + area.height; ++y) {
    const auto start = static_cast<std::ptrdiff_t>(y) * from.width + area.x;
    std::copy_n(from.pixels.begin() + start, area.width, to.pixels.begin() + start);
  }
}

Picture cropped(const Picture& from, PixelRect area) {
  Picture out;
  out.width = area.width;
  out.height = area.height;
  out.pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  for (int y = area.y; y < area.y + area.height; ++y) {
    const auto start = from.pixels.begin() + static_cast<std::ptrdiff_t>(y) * from.width + area.x;
    out.pixels.insert(out.pixels.end(), start, start + area.width);
  }
  return out;
}

bool samePicture(const Picture& a, const Picture& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

}  // namespace

std::string PixelFrameWriter::start() {
  std::string out;
  if (choice_.protocol == PictureProtocol::Kitty) {
    out += kKittyDeleteAll;  // images left where the picture was before a resize
  }
  out += blanking_ ? blanking_(size_) : std::string(kClear);
  out += kHideCursor;
  if (choice_.protocol == PictureProtocol::Sixel) {
    out += kSixelScrolling;
  }
  lookCells_.reset();
  lookPlaced_ = false;
  return out;
}

std::string PixelFrameWriter::update(const Picture& picture) {
  scaleToCells(picture, choice_.cell, scaled_);
  std::string out;
  Changes changes{};
  if (!shown_) {
    out = start();
    changes.fill(Span{0, kColumns - 1});
    shown_.emplace();
  } else {
    findChanges(*shown_, {0, 0, scaled_.width, scaled_.height}, changes);
  }
  std::swap(*shown_, scaled_);
  return out + send(changes);
}

std::string PixelFrameWriter::updateArea(const Picture& picture, PixelRect area) {
  if (!shown_) {
    return update(picture);
  }
  // Only the area is scaled into the scratch picture and compared.
  if (scaled_.width != shown_->width || scaled_.height != shown_->height) {
    scaled_ = *shown_;
  }
  const PixelRect scaled = scaleAreaToCells(picture, choice_.cell, area, scaled_);
  Changes changes{};
  findChanges(*shown_, scaled, changes);
  copyArea(scaled_, scaled, *shown_);
  return send(changes);
}

void PixelFrameWriter::findChanges(const Picture& before, PixelRect area, Changes& changes) const {
  const int height = choice_.cell.height;
  const auto width = static_cast<std::ptrdiff_t>(scaled_.width);
  for (int y = area.y; y < area.y + area.height; ++y) {
    const auto now = scaled_.pixels.begin() + y * width;
    const auto was = before.pixels.begin() + y * width;
    int first = area.x;
    while (first < area.x + area.width && now[first] == was[first]) {
      ++first;
    }
    if (first == area.x + area.width) {
      continue;
    }
    int last = area.x + area.width - 1;
    while (now[last] == was[last]) {
      --last;
    }
    std::optional<Span>& row = changes[static_cast<std::size_t>(y / height)];
    const Span span{first / choice_.cell.width, last / choice_.cell.width};
    row = row ? Span{std::min(row->first, span.first), std::max(row->last, span.last)} : span;
  }
}

std::string PixelFrameWriter::send(const Changes& changes) const {
  std::string out;
  for (int row = 0; row < kRows;) {
    if (!changes[static_cast<std::size_t>(row)]) {
      ++row;
      continue;
    }
    if (choice_.protocol == PictureProtocol::Kitty) {
      // Whole rows under their ids: a row sent again replaces its image.
      const std::string png = pngOfRows(*shown_, row * choice_.cell.height, choice_.cell.height);
      out += kittyImage(png, row + 1, place_.top + row + 1, place_.left + 1);
      ++row;
      continue;
    }
    Span span = *changes[static_cast<std::size_t>(row)];
    int last = row;
    while (last + 1 < kRows && changes[static_cast<std::size_t>(last + 1)]) {
      ++last;
      span = {std::min(span.first, changes[static_cast<std::size_t>(last)]->first),
              std::max(span.last, changes[static_cast<std::size_t>(last)]->last)};
    }
    appendRun(out, row, last, span);
    row = last + 1;
  }
  return out;
}

PixelRect PixelFrameWriter::cellsArea(int firstRow, int lastRow, Span span) const {
  return {span.first * choice_.cell.width, firstRow * choice_.cell.height,
          (span.last - span.first + 1) * choice_.cell.width,
          (lastRow - firstRow + 1) * choice_.cell.height};
}

bool PixelFrameWriter::reachesLastRow(int row) const {
  return place_.top + row + 1 >= size_.rows;
}

void PixelFrameWriter::appendRun(std::string& out, int firstRow, int lastRow, Span span) const {
  const PixelRect area = cellsArea(firstRow, lastRow, span);
  const int row = place_.top + firstRow + 1;
  const int column = place_.left + span.first + 1;
  if (choice_.protocol == PictureProtocol::Iterm2) {
    out += iterm2Image(pngOfArea(*shown_, area), area.width, area.height, row, column);
    return;
  }
  // An image at the cursor that reached the terminal's last row would
  // scroll the screen.
  if (reachesLastRow(lastRow)) {
    if (firstRow < lastRow && !choice_.bandsFromTop) {
      appendRun(out, firstRow, lastRow - 1, span);
    }
    appendFromTopLeft(out, lastRow, lastRow, span);
    return;
  }
  out += placeAt(row, column);
  out += sixelAtCursor(*shown_, area);
}

void PixelFrameWriter::appendFromTopLeft(std::string& out, int firstRow, int lastRow,
                                         Span span) const {
  // Some terminals (mlterm) blank every cell under an image's empty
  // leading lines: there the image starts at the picture's top.
  const PixelRect area = choice_.bandsFromTop ? cellsArea(0, lastRow, Span{0, kColumns - 1})
                                              : cellsArea(firstRow, lastRow, span);
  out += kSixelDisplayMode;
  // From the top left also where the terminal ignores the mode and draws
  // at the cursor.
  out += kHome;
  out += sixelImage(*shown_, area,
                    {place_.left * choice_.cell.width, place_.top * choice_.cell.height});
  out += kSixelScrolling;
}

std::string PixelFrameWriter::cursorLook(const Picture& lit, PixelRect area) {
  if (!shown_) {
    return {};
  }
  const PixelRect scaled = scaledArea(lit, choice_.cell, area);
  if (scaled.width <= 0 || scaled.height <= 0) {
    return noCursor();
  }
  const int width = choice_.cell.width;
  const int height = choice_.cell.height;
  const int left = scaled.x / width;
  const int top = scaled.y / height;
  const PixelRect cells{left * width, top * height,
                        ((scaled.x + scaled.width - 1) / width - left + 1) * width,
                        ((scaled.y + scaled.height - 1) / height - top + 1) * height};
  if (scaled_.width != shown_->width || scaled_.height != shown_->height) {
    scaled_ = *shown_;
  }
  // The cells as shown, the cursor's pixels over them.
  copyArea(*shown_, cells, scaled_);
  scaleAreaToCells(lit, choice_.cell, area, scaled_);
  Picture look = cropped(scaled_, cells);
  if (lookCells_ == cells && samePicture(look, look_)) {
    return {};
  }
  std::string out;
  if (lookPlaced_) {
    out += kittyRemovePlacement(kCursorImage);
    lookPlaced_ = false;
  }
  out += kittyUpload(pngOfArea(look, {0, 0, look.width, look.height}), kCursorImage);
  look_ = std::move(look);
  lookCells_ = cells;
  return out;
}

std::string PixelFrameWriter::noCursor() {
  std::string out;
  if (lookPlaced_) {
    out = kittyRemovePlacement(kCursorImage);
    lookPlaced_ = false;
  }
  lookCells_.reset();
  return out;
}

std::string PixelFrameWriter::lightCursor(bool lit) {
  if (!lookCells_ || lit == lookPlaced_) {
    return {};
  }
  lookPlaced_ = lit;
  if (!lit) {
    return kittyRemovePlacement(kCursorImage);
  }
  return kittyPlace(kCursorImage, place_.top + lookCells_->y / choice_.cell.height + 1,
                    place_.left + lookCells_->x / choice_.cell.width + 1);
}

void PixelFrameWriter::invalidate() {
  shown_.reset();
}

void PixelFrameWriter::resizeCells(CellPixels cell) {
  if (cell.known() && cell != choice_.cell) {
    choice_.cell = cell;
    shown_.reset();
  }
}

void PixelFrameWriter::placeIn(TerminalSize size) {
  size_ = size;
  place_ = placeOfScreen(size);
  shown_.reset();
}

ImageSize PixelFrameWriter::largestImage() const {
  const CellPixels cell = choice_.cell;
  // Only an image that reaches the terminal's last row is drawn from its
  // top left.
  if (choice_.protocol == PictureProtocol::Sixel && reachesLastRow(kRows - 1)) {
    return {(place_.left + kColumns) * cell.width, (place_.top + kRows) * cell.height};
  }
  return {kColumns * cell.width, kRows * cell.height};
}

std::string PixelFrameWriter::erase() {
  shown_.reset();
  lookCells_.reset();
  lookPlaced_ = false;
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
