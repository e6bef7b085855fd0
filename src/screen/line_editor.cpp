// Typing a line: the editor behind promptInput and lineInput. The line
// starts at the cursor and wraps past column 80 like printed text.
#include <algorithm>
#include <tuple>
#include <utility>

#include "screen/errors.h"
#include "screen/keys.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

constexpr int kLastScrollingRow = 24;

bool isPrintable(const KeyText& key) {
  return key.size() == 1 && static_cast<unsigned char>(key.front()) >= 32;
}

bool isExtended(const KeyText& key, keys::ScanCode code) {
  return key == keys::extendedKey(code);
}

}  // namespace

std::string ScreenServices::typeLine() {
  if (pendingWrap_) {
    lineEnd();
  }
  int startRow = model_.cursorRow;
  const int startColumn = model_.cursorColumn;
  std::string line;
  std::size_t position = 0;
  std::size_t shownLength = 0;
  bool inserting = false;

  const auto place = [&](std::size_t index) {
    const auto linear = static_cast<int>(index) + startColumn - 1;
    return std::pair{startRow + linear / kColumns, linear % kColumns + 1};
  };

  const auto show = [&] {
    // Keep the line and the cursor behind it inside the scrolling rows.
    while (startRow > 1 && startRow <= kLastScrollingRow &&
           place(std::max(line.size(), position)).first > kLastScrollingRow) {
      scrollUp();
      --startRow;
    }
    for (std::size_t i = 0; i < std::max(line.size(), shownLength); ++i) {
      const auto [row, column] = place(i);
      if (row > kRows) {
        break;
      }
      const auto code = static_cast<std::uint8_t>(i < line.size() ? line[i] : ' ');
      paintCell(row, column, currentCell(code));
    }
    shownLength = line.size();
    const auto [row, column] = place(position);
    model_.cursorRow = std::min(row, kRows);
    model_.cursorColumn = row > kRows ? kColumns : column;
    model_.cursorVisible = true;
    changed();
  };

  show();
  for (;;) {
    const KeyText key = waitForKey();
    if (key == keys::characterKey(keys::kEnter)) {
      break;
    }
    if (key == keys::characterKey(keys::kBreak)) {
      breakOff();
    }
    if (isPrintable(key)) {
      if (inserting || position == line.size()) {
        if (line.size() >= kMaxLineLength) {
          device_.beep();
          continue;
        }
        line.insert(position, 1, key.front());
      } else {
        line[position] = key.front();
      }
      ++position;
    } else if (key == keys::characterKey(keys::kBackspace)) {
      if (position > 0) {
        line.erase(--position, 1);
      }
    } else if (key == keys::characterKey(keys::kEscape)) {
      line.clear();
      position = 0;
    } else if (isExtended(key, keys::Delete)) {
      if (position < line.size()) {
        line.erase(position, 1);
      }
    } else if (isExtended(key, keys::Left)) {
      position -= position > 0 ? 1 : 0;
    } else if (isExtended(key, keys::Right)) {
      position += position < line.size() ? 1 : 0;
    } else if (isExtended(key, keys::Home)) {
      position = 0;
    } else if (isExtended(key, keys::End)) {
      position = line.size();
    } else if (isExtended(key, keys::Insert)) {
      inserting = !inserting;
    } else {
      continue;
    }
    show();
  }

  // The line end follows the whole line, wherever the text cursor stood.
  model_.cursorVisible = false;
  if (line.empty()) {
    std::tie(model_.cursorRow, model_.cursorColumn) = place(0);
  } else {
    const auto [row, column] = place(line.size() - 1);
    model_.cursorRow = std::min(row, kRows);
    model_.cursorColumn = column;
    if (column == kColumns) {
      pendingWrap_ = true;
    } else {
      ++model_.cursorColumn;
    }
  }
  lineEnd();
  return line;
}

void ScreenServices::breakOff() {
  model_.cursorVisible = false;
  writeCharacters("*Break*");
  lineEnd();
  closeFilesQuietly();
  printText("Hit any key to return to system", PrintEnding::EndLine);
  waitForKey();
  throw ProgramEnd{130};
}

}  // namespace twq
