// Typing a line: the editor behind promptInput and lineInput. The line
// starts at the cursor and wraps past column 80 like printed text.
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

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
  const int startColumn = model_.cursorColumn;
  // The row of each 80-column piece of the line. A piece goes where printed
  // text wraps to: the next row, or from row 24 or 25 to row 24 after rows
  // 1-24 scrolled up (a piece on row 25 stays where it is).
  std::vector<int> pieceRows{model_.cursorRow};
  std::string line;
  std::size_t position = 0;
  std::size_t shownLength = 0;
  bool inserting = false;

  const auto offsetOf = [&](std::size_t index) {
    return static_cast<int>(index) + startColumn - 1;
  };
  const auto place = [&](std::size_t index) {
    const int offset = offsetOf(index);
    return std::pair{pieceRows[static_cast<std::size_t>(offset / kColumns)], offset % kColumns + 1};
  };
  const auto addPiece = [&] {
    if (pieceRows.back() < kLastScrollingRow) {
      pieceRows.push_back(pieceRows.back() + 1);
      return;
    }
    scrollUp();
    for (int& row : pieceRows) {
      row -= row <= kLastScrollingRow ? 1 : 0;
    }
    pieceRows.push_back(kLastScrollingRow);
  };

  const auto show = [&] {
    // Every piece up to the one of the cell behind the line, where the
    // cursor may stand.
    const auto pieces = static_cast<std::size_t>(offsetOf(line.size()) / kColumns) + 1;
    while (pieceRows.size() < pieces) {
      addPiece();
    }
    for (std::size_t i = 0; i < std::max(line.size(), shownLength); ++i) {
      const auto [row, column] = place(i);
      const auto code = static_cast<std::uint8_t>(i < line.size() ? line[i] : ' ');
      paintCell(row, column, currentCell(code));
    }
    shownLength = line.size();
    std::tie(model_.cursorRow, model_.cursorColumn) = place(position);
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
      position -= position > 0 ? 1U : 0U;
    } else if (isExtended(key, keys::Right)) {
      position += position < line.size() ? 1U : 0U;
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

  // The line end follows the whole line, wherever the text cursor stood. A
  // row that typing already opened below the line is where it leads: it
  // scrolls nothing a second time.
  model_.cursorVisible = false;
  const auto lastPiece = line.empty()
                             ? std::size_t{0}
                             : static_cast<std::size_t>(offsetOf(line.size() - 1) / kColumns);
  if (lastPiece + 1 < pieceRows.size()) {
    model_.cursorRow = pieceRows[lastPiece + 1];
    model_.cursorColumn = 1;
    changed();
  } else {
    model_.cursorRow = pieceRows[lastPiece];
    lineEnd();
  }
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
