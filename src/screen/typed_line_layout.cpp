// SPDX-License-Identifier: MIT
// The rows of a typed line's pieces as the line grows.
#include "screen/typed_line_layout.h"

#include "screen/screen_model.h"

namespace twq {
namespace {

// Maps an index in a typed line to a screen cell, from the start column and the list of rows its
// pieces stand on. openNextRow makes the list grow; cellOf and lastRow look into it unchecked, so
// holds() must be true for the index first.
constexpr int kLastScrollingRow = 24;

}  // namespace

TypedLineLayout::TypedLineLayout(CellPosition start)
    : startColumn_(start.column), pieceRows_{start.row} {}

std::size_t TypedLineLayout::pieceOf(std::size_t index) const {
  return (index + static_cast<std::size_t>(startColumn_) - 1) / kColumns;
}

std::size_t TypedLineLayout::lastPieceOf(std::size_t length) const {
  return length == 0 ? 0 : pieceOf(length - 1);
}

bool TypedLineLayout::holds(std::size_t index) const {
  return pieceOf(index) < pieceRows_.size();
}

CellPosition TypedLineLayout::cellOf(std::size_t index) const {
  // From start column 71, index 9 has offset 79, column 80 of the first piece; index 10 has offset
  // 80, column 1 of the second.
  const std::size_t offset = index + static_cast<std::size_t>(startColumn_) - 1;
  return {pieceRows_[offset / kColumns], static_cast<int>(offset % kColumns) + 1};
}

bool TypedLineLayout::openNextRow() {
  if (pieceRows_.back() < kLastScrollingRow) {
    pieceRows_.push_back(pieceRows_.back() + 1);
    return false;
  }
  for (int& row : pieceRows_) {
    // Rows 23 and 24 become 22 and 23, and the new piece takes 24. In a long line the first rows
    // can drop below 1, off the screen.
    row -= row <= kLastScrollingRow ? 1 : 0;
  }
  pieceRows_.push_back(kLastScrollingRow);
  return true;
}

std::optional<int> TypedLineLayout::openedRowBelow(std::size_t length) const {
  const std::size_t below = lastPieceOf(length) + 1;
  if (below < pieceRows_.size()) {
    return pieceRows_[below];
  }
  return std::nullopt;
}

int TypedLineLayout::lastRow(std::size_t length) const {
  return pieceRows_[lastPieceOf(length)];
}

}  // namespace twq
