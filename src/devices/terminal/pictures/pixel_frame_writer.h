// SPDX-License-Identifier: MIT
// The bytes that bring a terminal that shows pixels from the picture it
// shows to the next one, in its picture protocol.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devices/picture/picture.h"
#include "devices/terminal/setup/picture_protocol.h"
#include "devices/terminal/tty/size_guard.h"

namespace twq {

// Keeps the picture the terminal shows, scaled to its cells, so that a
// frame sends only the text rows whose pixels changed: one image per
// changed row for kitty and iTerm2, one sixel band per run of changed rows.
class PixelFrameWriter {
 public:
  explicit PixelFrameWriter(PictureChoice choice) : choice_(choice) {}

  // Everything the terminal needs to show the picture; empty when it shows
  // it already. The first frame clears the screen and hides the cursor.
  std::string update(const Picture& picture);

  // The terminal no longer shows the last picture: the next update sends
  // the whole picture again.
  void invalidate() { shown_.reset(); }
  [[nodiscard]] bool showsPicture() const { return shown_.has_value(); }

  // Takes the cell size the terminal now has (after a change of font); a
  // new size draws everything again.
  void resizeCells(CellPixels cell);

  // Takes the terminal's size: the picture goes in its middle, on black.
  // The next update draws everything again.
  void placeIn(TerminalSize size);

  // Removes every image from the screen; the next update starts afresh.
  std::string erase();

  // What undoes the protocol's settings and images when the tutor ends.
  [[nodiscard]] std::string_view farewell() const;

 private:
  void appendRows(std::string& out, int firstRow, int lastRow) const;

  PictureChoice choice_;
  ScreenPlace place_;
  Picture scaled_;
  std::optional<Picture> shown_;
};

}  // namespace twq
