// SPDX-License-Identifier: MIT
// The bytes that bring the terminal from what it shows to the next frame.
#pragma once

#include <optional>
#include <string>

#include "devices/terminal/setup/terminal_capabilities.h"
#include "devices/terminal/text/shown_cell.h"
#include "devices/terminal/text/terminal_colours.h"
#include "devices/terminal/tty/size_guard.h"

namespace twq {

// Keeps what the terminal shows, so that a frame costs only the cells that
// changed since the last one. The 80x25 cells stand in the middle of the
// terminal, the rest of it black, as the window's bars are.
class FrameWriter {
 public:
  // Keeps a reference: the capabilities outlive the writer.
  explicit FrameWriter(const TerminalCapabilities& capabilities) : capabilities_(capabilities) {}
  FrameWriter(TerminalCapabilities&&) = delete;

  // Everything the terminal needs to show the frame and the cursor, to be
  // written in one go; empty when it shows them already. A visible cursor
  // also underlines its cell in the cursor's colour, so that it shows
  // whatever colour the terminal's profile gives its own cursor.
  std::string update(const Frame& frame, const CursorShape& cursor);

  // The terminal no longer shows the last frame (it was resized or showed
  // something else): the next update redraws the whole terminal.
  void invalidate();

  // The terminal's size from now on; redraws the whole terminal.
  void placeIn(TerminalSize size);

 private:
  void moveTo(std::string& out, std::size_t index);
  void writeCell(std::string& out, std::size_t index, const ShownCell& cell,
                 const std::optional<Rgb>& underline);
  void paintMargins(std::string& out);

  const TerminalCapabilities& capabilities_;
  TerminalSize size_{kColumns, kRows};
  int top_ = 0;  // rows and columns above and left of the screen
  int left_ = 0;
  std::optional<Frame> shown_;
  // The cell shown with the cursor's underline, and the underline's colour.
  std::optional<std::size_t> underlined_;
  Rgb underlineColour_;
  std::optional<Attributes> attributes_;
  bool lineDrawing_ = false;
  std::optional<std::size_t> cursorAt_;  // the cell the terminal's cursor is on, if known
  std::optional<bool> cursorShown_;
  std::optional<Rgb> cursorColour_;
};

// The frame as lines of text in its colours, for the terminal's normal
// screen, where it stays when the program has ended: whole rows of 80
// columns down to the last row that is not blank.
std::string frameAsLines(const Frame& frame, const TerminalCapabilities& capabilities);

}  // namespace twq
