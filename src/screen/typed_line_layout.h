// SPDX-License-Identifier: MIT
// Where a typed line's characters stand on the screen. The line starts at a
// cell and wraps past column 80 like printed text, one 80-column piece of it
// per row: a piece goes to the next row, or from row 24 or 25 to row 24
// after rows 1-24 scrolled up (a piece on row 25 stays where it is).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace twq {

struct CellPosition {
  int row;
  int column;

  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

class TypedLineLayout {
 public:
  explicit TypedLineLayout(CellPosition start);

  // Whether the rows opened so far hold the cell of the character at the
  // index; the index of the line's length is the cell behind the line,
  // where the cursor may stand.
  [[nodiscard]] bool holds(std::size_t index) const;
  // The cell of the character at the index, which the rows opened hold.
  [[nodiscard]] CellPosition cellOf(std::size_t index) const;
  // Opens the row of the next piece. True when rows 1-24 scroll up for it,
  // taking the pieces on them along: the caller scrolls the screen.
  bool openNextRow();

  // Where a line end after a line of the length leads when typing already
  // opened that row below the line: it scrolls nothing a second time.
  [[nodiscard]] std::optional<int> openedRowBelow(std::size_t length) const;
  // The row of the line's last piece, which the line end starts from.
  [[nodiscard]] int lastRow(std::size_t length) const;

 private:
  [[nodiscard]] std::size_t pieceOf(std::size_t index) const;
  [[nodiscard]] std::size_t lastPieceOf(std::size_t length) const;

  int startColumn_;
  std::vector<int> pieceRows_;
};

}  // namespace twq
