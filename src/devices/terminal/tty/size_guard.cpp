// SPDX-License-Identifier: MIT
#include "devices/terminal/tty/size_guard.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "screen/screen_model.h"

namespace twq {

TerminalSize terminalSize(int fd) {
  winsize size{};
  // The call can succeed and still report zero columns or rows, which counts as unknown too.
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {kColumns, kRows};
  }
  return {size.ws_col, size.ws_row};
}

bool holdsScreen(TerminalSize size) {
  return size.columns >= kColumns && size.rows >= kRows;
}

ScreenPlace placeOfScreen(TerminalSize size) {
  // An odd spare row or column goes below or to the right: 101 x 30 gives top 2, left 10. A
  // terminal smaller than the screen gives 0, not a negative offset.
  return {std::max(0, (size.rows - kRows) / 2), std::max(0, (size.columns - kColumns) / 2)};
}

std::string enlargeRequest(TerminalSize size) {
  const std::string now =
      "(now " + std::to_string(size.columns) + " x " + std::to_string(size.rows) + ")";
  const std::array<std::string_view, 3> lines{"Please enlarge this terminal",
                                              "to at least 80 x 25 characters.", now};
  std::string out = "\x1b[0m\x1b[?25l\x1b[2J";
  const int height = static_cast<int>(lines.size());
  // Cursor positions count from 1: with 20 rows the three lines start at row 9. Below three rows
  // the loop drops the last lines.
  const int top = std::max(1, (size.rows - height) / 2 + 1);
  for (int line = 0; line < height && top + line <= size.rows; ++line) {
    // Cutting the text to the width keeps left at 1 or more.
    const std::string_view text =
        lines[static_cast<std::size_t>(line)].substr(0, static_cast<std::size_t>(size.columns));
    const int left = (size.columns - static_cast<int>(text.size())) / 2 + 1;
    out += "\x1b[" + std::to_string(top + line) + ";" + std::to_string(left) + "H";
    out += text;
  }
  return out;
}

}  // namespace twq
