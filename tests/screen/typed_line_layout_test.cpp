// SPDX-License-Identifier: MIT
// Where a typed line's pieces go as it grows: wrapping at column 80 and
// scrolling from the bottom rows, without a screen.
#include "screen/typed_line_layout.h"

#include <gtest/gtest.h>

#include <optional>

namespace twq {
namespace {

struct Case {
  CellPosition start;
  std::size_t length;
  int scrolls;                    // while the rows up to the cell behind the line open
  CellPosition first;             // of the first character, after those scrolls
  CellPosition behind;            // the cell behind the line
  std::optional<int> lineEndRow;  // opened by typing below the line
  int lastRow;
};

TEST(TypedLineLayoutRowsTest, PiecesWrapToTheNextRowOrScrollOntoRow24) {
  const Case cases[] = {
      {{10, 5}, 0, 0, {10, 5}, {10, 5}, std::nullopt, 10},
      {{1, 1}, 79, 0, {1, 1}, {1, 80}, std::nullopt, 1},
      // The cell behind a full row is on the next one, and the line end goes there.
      {{1, 1}, 80, 0, {1, 1}, {2, 1}, 2, 1},
      {{12, 80}, 1, 0, {12, 80}, {13, 1}, 13, 12},
      {{24, 70}, 20, 1, {23, 70}, {24, 10}, std::nullopt, 24},
      // Row 25 lies below the rows that scroll: the next piece goes above it.
      {{25, 75}, 10, 1, {25, 75}, {24, 5}, std::nullopt, 24},
      {{25, 1}, 255, 3, {25, 1}, {24, 16}, std::nullopt, 24},
      {{24, 1}, 160, 2, {22, 1}, {24, 1}, 24, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.start.row << "," << c.start.column << ", "
                                      << c.length << " characters");
    TypedLineLayout layout(c.start);
    int scrolls = 0;
    while (!layout.holds(c.length)) {
      scrolls += layout.openNextRow() ? 1 : 0;
    }
    EXPECT_EQ(scrolls, c.scrolls);
    EXPECT_EQ(layout.cellOf(0), c.first);
    EXPECT_EQ(layout.cellOf(c.length), c.behind);
    EXPECT_EQ(layout.openedRowBelow(c.length), c.lineEndRow);
    EXPECT_EQ(layout.lastRow(c.length), c.lastRow);
  }
}

TEST(TypedLineLayoutRowsTest, AScrollTakesThePiecesOnRowsOneToTwentyFourAlong) {
  TypedLineLayout layout({25, 41});
  EXPECT_TRUE(layout.openNextRow());  // 25 stays, the second piece on 24
  EXPECT_TRUE(layout.openNextRow());  // 24 goes to 23, the third piece on 24
  EXPECT_EQ(layout.cellOf(39), (CellPosition{25, 80}));
  EXPECT_EQ(layout.cellOf(40), (CellPosition{23, 1}));
  EXPECT_EQ(layout.cellOf(120), (CellPosition{24, 1}));
  // A line shortened back onto its first two pieces leads on to the third.
  EXPECT_EQ(layout.openedRowBelow(100), 24);
  EXPECT_EQ(layout.lastRow(100), 23);
}

}  // namespace
}  // namespace twq
