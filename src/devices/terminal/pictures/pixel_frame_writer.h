// SPDX-License-Identifier: MIT
// The bytes that bring a terminal that shows pixels from the picture it
// shows to the next one, in its picture protocol.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "devices/picture/layout.h"
#include "devices/picture/picture.h"
#include "devices/terminal/setup/picture_protocol.h"
#include "devices/terminal/tty/size_guard.h"
#include "screen/screen_model.h"

namespace twq {

// Keeps the picture the terminal shows, scaled to its cells, so that a
// frame sends only the cells whose pixels changed: for kitty the changed
// text rows, one image each under the row's id; for sixel and iTerm2 one
// image per run of changed rows, as wide as their changed cells, drawn at
// the run's first cell. Every image lies within the picture's own 80x25
// cells; the rest of the terminal is character cells in black.
class PixelFrameWriter {
 public:
  // The bytes that make every cell of a terminal of the size black, in the
  // form the character cells take; a plain clear where none is given.
  using Blanking = std::function<std::string(TerminalSize)>;

  explicit PixelFrameWriter(PictureChoice choice, Blanking blanking = {})
      : choice_(choice), blanking_(std::move(blanking)) {}

  // Everything the terminal needs to show the picture; empty when it shows
  // it already. The first frame blanks the terminal and hides the cursor.
  std::string update(const Picture& picture);

  // The same after a change confined to the area of the picture (the
  // cursor's cell): only that area is scaled and compared again.
  std::string updateArea(const Picture& picture, PixelRect area);

  // Whether the cursor is an image of its own over the picture (kitty, whose
  // placements cost tens of bytes), rather than pixels of the picture.
  [[nodiscard]] bool overlaysCursor() const { return choice_.protocol == PictureProtocol::Kitty; }

  // The lit cursor's look: the cells of `lit` (the picture with the cursor
  // drawn) that hold its cell `area`. Sent when it changed, then placed
  // while the cursor is lit.
  std::string cursorLook(const Picture& lit, PixelRect area);
  // The cursor no longer shows (it was hidden, or the screen has none).
  std::string noCursor();
  // The lit cursor's look placed, or taken away.
  std::string lightCursor(bool lit);

  // The terminal no longer shows the last picture: the next update sends
  // the whole picture again.
  void invalidate();
  [[nodiscard]] bool showsPicture() const { return shown_.has_value(); }

  // Takes the cell size the terminal now has (after a change of font); a
  // new size draws everything again.
  void resizeCells(CellPixels cell);

  // Takes the terminal's size: the picture goes in its middle, on black.
  // The next update draws everything again.
  void placeIn(TerminalSize size);

  // The widest and highest image this writer sends in the terminal's size
  // and cells.
  [[nodiscard]] ImageSize largestImage() const;
  // Whether that image is within the largest the terminal shows, where it
  // has a limit (it drops a larger image whole).
  [[nodiscard]] bool fitsWithin(const std::optional<ImageSize>& limit) const {
    const ImageSize largest = largestImage();
    return !limit || (largest.width <= limit->width && largest.height <= limit->height);
  }

  // Removes every image from the screen; the next update starts afresh.
  std::string erase();

  // What undoes the protocol's settings and images when the tutor ends.
  [[nodiscard]] std::string_view farewell() const;

 private:
  // The changed terminal columns of each of the picture's rows, if any.
  struct Span {
    int first = 0;
    int last = 0;
  };
  using Changes = std::array<std::optional<Span>, kRows>;

  std::string start();
  void findChanges(const Picture& before, PixelRect area, Changes& changes) const;
  std::string send(const Changes& changes) const;
  void appendRun(std::string& out, int firstRow, int lastRow, Span span) const;
  void appendFromTopLeft(std::string& out, int firstRow, int lastRow, Span span) const;
  [[nodiscard]] PixelRect cellsArea(int firstRow, int lastRow, Span span) const;
  [[nodiscard]] bool reachesLastRow(int row) const;

  PictureChoice choice_;
  Blanking blanking_;
  TerminalSize size_{kColumns, kRows};
  ScreenPlace place_;
  Picture scaled_;                // scratch: the next picture, scaled
  std::optional<Picture> shown_;  // what the terminal shows
  // The cursor's look as sent (kitty), where it goes, and whether it is
  // placed.
  Picture look_;
  std::optional<PixelRect> lookCells_;  // in the terminal's cells, from 0
  bool lookPlaced_ = false;
};

}  // namespace twq
