// SPDX-License-Identifier: MIT
#include "devices/terminal/tty/size_guard.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <vector>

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

std::vector<std::string> wrapWords(std::string_view text, int width) {
  const auto room = static_cast<std::size_t>(std::max(1, width));
  std::vector<std::string> lines;
  std::string line;
  // Greedy: each word on the line so far if it fits there, else on a new
  // one; a word longer than a whole line is cut into lines of its own.
  for (std::size_t start = text.find_first_not_of(' '); start != std::string_view::npos;
       start = text.find_first_not_of(' ', start)) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    std::string_view word = text.substr(start, end - start);
    start = end;
    if (!line.empty() && line.size() + 1 + word.size() <= room) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) {
      lines.push_back(std::move(line));
      line.clear();
    }
    while (word.size() > room) {
      lines.emplace_back(word.substr(0, room));
      word.remove_prefix(room);
    }
    line = word;
  }
  if (!line.empty()) {
    lines.push_back(std::move(line));
  }
  for (std::string& wrapped : lines) {
    std::ranges::replace(wrapped, kUnbreakableSpace, ' ');
  }
  return lines;
}

std::string enlargeRequest(TerminalSize size) {
  // A size reads as one word: "80 x" at a line's end and "25" at the next
  // one's start would not say what is meant.
  const auto sizeWord = [](int columns, int rows) {
    return std::to_string(columns) + kUnbreakableSpace + "x" + kUnbreakableSpace +
           std::to_string(rows);
  };
  const std::array<std::string, 3> paragraphs{
      "Please enlarge this terminal", "to at least " + sizeWord(kColumns, kRows) + " characters.",
      "(now " + sizeWord(size.columns, size.rows) + ")"};
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs) {
    std::ranges::move(wrapWords(paragraph, size.columns), std::back_inserter(lines));
  }
  std::string out = "\x1b[0m\x1b[?25l\x1b[2J";
  const int height = static_cast<int>(lines.size());
  const int top = std::max(1, (size.rows - height) / 2 + 1);
  for (int line = 0; line < height && top + line <= size.rows; ++line) {
    const std::string& text = lines[static_cast<std::size_t>(line)];
    const int left = std::max(0, size.columns - static_cast<int>(text.size())) / 2 + 1;
    out += "\x1b[" + std::to_string(top + line) + ";" + std::to_string(left) + "H";
    out += text;
  }
  return out;
}

}  // namespace twq
