// The bytes that bring the terminal from what it shows to the next frame.
#pragma once

#include <optional>
#include <string>

#include "devices/terminal/shown_cell.h"
#include "devices/terminal/terminal_colours.h"

namespace twq {

// Keeps what the terminal shows, so that a frame costs only the cells that
// changed since the last one. The 80x25 cells stand at the terminal's top
// left.
class FrameWriter {
 public:
  explicit FrameWriter(ColourDepth depth) : depth_(depth) {}

  // Everything the terminal needs to show the frame and the cursor, to be
  // written in one go; empty when it shows them already.
  std::string update(const Frame& frame, const CursorShape& cursor);

  // The terminal no longer shows the last frame (it was resized or showed
  // something else): the next update redraws the whole screen.
  void invalidate();

 private:
  void moveTo(std::string& out, std::size_t index);
  void writeCell(std::string& out, std::size_t index, const ShownCell& cell);

  ColourDepth depth_;
  std::optional<Frame> shown_;
  std::optional<Attributes> attributes_;
  std::optional<std::size_t> cursorAt_;  // the cell the terminal's cursor is on, if known
  std::optional<bool> cursorShown_;
};

// The frame as lines of text in its colours, for the terminal's normal
// screen, where it stays when the program has ended.
std::string frameAsLines(const Frame& frame, ColourDepth depth);

}  // namespace twq
