// SPDX-License-Identifier: MIT
// Typing a line: the editor behind promptInput and lineInput. The keys edit
// the line (line_edit.h); after each one that changed it, the line is shown
// again where its layout puts it (typed_line_layout.h).
#include <algorithm>

#include "base/errors.h"
#include "screen/screen_services.h"
#include "screen/typed_line_layout.h"

namespace twq {

std::string ScreenServices::typeLine() {
  if (pendingWrap_) {
    lineEnd();
  }
  TypedLineLayout layout({model_.cursorRow, model_.cursorColumn});
  EditedLine line;
  std::size_t shownLength = showTypedLine(layout, line, 0);
  for (;;) {
    EditStep step = applyEditKey(std::move(line), waitForKey());
    line = std::move(step.line);
    switch (step.outcome) {
      case EditOutcome::Changed: shownLength = showTypedLine(layout, line, shownLength); break;
      case EditOutcome::Refused: device_.beep(); break;
      case EditOutcome::Finished: endTypedLine(layout, line.text.size()); return line.text;
      case EditOutcome::BrokenOff: breakOff();
      case EditOutcome::Ignored: break;
    }
  }
}

std::size_t ScreenServices::showTypedLine(TypedLineLayout& layout, const EditedLine& line,
                                          std::size_t shownLength) {
  // Every row up to the one of the cell behind the line, where the cursor
  // may stand.
  while (!layout.holds(line.text.size())) {
    if (layout.openNextRow()) {
      scrollUp();
    }
  }
  // Blanks where a longer line stood before.
  for (std::size_t i = 0; i < std::max(line.text.size(), shownLength); ++i) {
    const CellPosition cell = layout.cellOf(i);
    const auto code = static_cast<std::uint8_t>(i < line.text.size() ? line.text[i] : ' ');
    paintCell(cell.row, cell.column, currentCell(code));
  }
  const CellPosition cursor = layout.cellOf(line.cursor);
  model_.cursorRow = cursor.row;
  model_.cursorColumn = cursor.column;
  model_.cursorVisible = true;
  changed();
  return line.text.size();
}

void ScreenServices::endTypedLine(const TypedLineLayout& layout, std::size_t length) {
  // The line end follows the whole line, wherever the text cursor stood.
  model_.cursorVisible = false;
  if (const auto below = layout.openedRowBelow(length)) {
    model_.cursorRow = *below;
    model_.cursorColumn = 1;
    changed();
  } else {
    model_.cursorRow = layout.lastRow(length);
    lineEnd();
  }
}

void ScreenServices::breakOff() {
  model_.cursorVisible = false;
  writeCharacters("*Break*");
  lineEnd();
  closeFilesQuietly();
  printText("Hit any key to return to system", PrintEnding::EndLine);
  waitForKey();
  throw ProgramEnd{kBreakStatus};
}

}  // namespace twq
