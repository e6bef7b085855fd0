// SPDX-License-Identifier: MIT
// The print rules: the fit rule, wrapping at column 80, line ends and
// scrolling, print zones and tabs.
#include <gtest/gtest.h>

#include <string>

#include "screen/screen_services.h"
#include "support/headless_screen.h"

namespace twq {
namespace {

using testing::HeadlessScreen;
using testing::padded;

// Drives the screen's print calls and then reads back the cells and the cursor of a headless
// screen. Rows and columns count from 1, on a screen of 25 rows and 80 columns. Every test gets
// its own fixture, whose SetUp chooses the monochrome display before anything is printed; most
// then place the cursor with locate, print, and compare whole rows or short stretches of them.
// Position pairs the row and column a test expects or finds.
struct Position {
  int row;
  int column;
};

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override { h.screen.setDisplayMode(AdapterKind::Monochrome); }

  [[nodiscard]] Position cursor() const { return {h.cursorRow(), h.cursorColumn()}; }

  HeadlessScreen h;
};

// With its sign place and trailing blank, 12 takes four columns, but 78 to 80 are only three, so
// the whole number moves down instead of being split.
TEST_F(PrintingTest, NumberThatDoesNotFitStartsOnTheNextRow) {
  h.screen.locate(3, 78);
  h.screen.printNumber(12, PrintEnding::Stay);
  EXPECT_EQ(h.text(3, 78, 3), "   ");
  EXPECT_EQ(h.text(4, 1, 4), " 12 ");
  EXPECT_EQ(cursor().row, 4);
  EXPECT_EQ(cursor().column, 5);
}

// At column 1 an early line end would only leave an empty row, so the text runs on: 80 characters
// in row 1 and 5 in row 2.
TEST_F(PrintingTest, LongTextFromColumnOneWrapsWithoutAnEarlyLineEnd) {
  h.screen.printText(std::string(85, 'x'), PrintEnding::Stay);
  EXPECT_EQ(h.row(1), std::string(80, 'x'));
  EXPECT_EQ(h.row(2), padded("xxxxx"));
  EXPECT_EQ(cursor().row, 2);
  EXPECT_EQ(cursor().column, 6);
}

// Filling column 80 must not count as a line end of its own, or the cursor would land in row 3.
TEST_F(PrintingTest, FullRowFollowedByLineEndLeavesNoEmptyRow) {
  h.screen.printText(std::string(80, 'a'), PrintEnding::EndLine);
  EXPECT_EQ(cursor().row, 2);
  EXPECT_EQ(cursor().column, 1);
  h.screen.printText("b", PrintEnding::EndLine);
  EXPECT_EQ(h.row(2), padded("b"));
}

TEST_F(PrintingTest, EmptyTextWithEndLineIsJustALineEnd) {
  h.screen.locate(5, 30);
  h.screen.printText("", PrintEnding::EndLine);
  EXPECT_EQ(cursor().row, 6);
  EXPECT_EQ(cursor().column, 1);
}

// Zones start at columns 1, 15, 29, 43 and 57. From column 57 on there is no further zone, and the
// line ends.
TEST_F(PrintingTest, NextZoneWritesBlanksToTheZoneOrEndsTheLine) {
  struct Case {
    int from;
    Position expected;
  };
  for (const Case& c :
       {Case{1, {10, 15}}, Case{4, {10, 15}}, Case{15, {10, 29}}, Case{50, {10, 57}},
        Case{56, {10, 57}}, Case{57, {11, 1}}, Case{70, {11, 1}}, Case{80, {11, 1}}}) {
    h.screen.locate(10, c.from);
    h.screen.printText("", PrintEnding::NextZone);
    EXPECT_EQ(cursor().row, c.expected.row) << "from column " << c.from;
    EXPECT_EQ(cursor().column, c.expected.column) << "from column " << c.from;
  }
}

TEST_F(PrintingTest, ErrorReportLayoutPutsTheLocationInTheSecondZone) {
  h.screen.printNumber(70, PrintEnding::NextZone);
  h.screen.printNumber(12, PrintEnding::EndLine);
  // The first number covers columns 1 to 4; the second has its sign place in column 15, so its
  // digits start in column 16.
  EXPECT_EQ(h.row(1), padded(" 70            12"));
}

TEST_F(PrintingTest, TabToWritesBlanksOrStartsANewRow) {
  struct Case {
    int from;
    int target;
    Position expected;
  };
  for (const Case& c : {Case{25, 56, {8, 56}}, Case{60, 56, {9, 56}}, Case{56, 56, {8, 56}},
                        Case{1, 80, {8, 80}}}) {
    h.screen.clearScreen();
    h.screen.locate(8, 1);
    // The filled row lets the blanks written by tabTo be told from cells it left alone.
    h.screen.printText(std::string(80, '#'), PrintEnding::Stay);
    h.screen.locate(8, c.from);
    h.screen.tabTo(c.target);
    EXPECT_EQ(cursor().row, c.expected.row) << c.from << " -> " << c.target;
    EXPECT_EQ(cursor().column, c.expected.column) << c.from << " -> " << c.target;
    // Blanks from tabTo overwrite what stood there.
    const int written = c.expected.row == 8 ? c.target - c.from : c.target - 1;
    // A target left of the cursor is reached on the next row: from 60 to 56 means 55 blanks from
    // column 1 of row 9.
    const int firstRow = c.expected.row;
    const int firstColumn = c.expected.row == 8 ? c.from : 1;
    EXPECT_EQ(h.text(firstRow, firstColumn, written),
              std::string(static_cast<std::size_t>(written), ' '));
  }
}

TEST_F(PrintingTest, LineEndOnTheLastRowsScrollsRowsOneToTwentyFour) {
  for (int row = 1; row <= 25; ++row) {
    h.screen.locate(row, 1);
    // Stay matters here, as a line end on row 24 or 25 would scroll the rows already filled.
    h.screen.printText("row " + std::to_string(row), PrintEnding::Stay);
  }
  // Both starting rows scroll once and leave the cursor on row 24. After two scrolls the text of
  // row 3 stands in row 1, while row 25 has not moved.
  for (const int from : {24, 25}) {
    h.screen.locate(from, 10);
    h.screen.printText("", PrintEnding::EndLine);
    EXPECT_EQ(cursor().row, 24);
    EXPECT_EQ(cursor().column, 1);
  }
  EXPECT_EQ(h.row(1), padded("row 3"));
  EXPECT_EQ(h.row(22), padded("row 24"));
  EXPECT_EQ(h.row(23), padded(""));
  EXPECT_EQ(h.row(24), padded(""));
  EXPECT_EQ(h.row(25), padded("row 25"));
}

// The six letters end exactly in column 80. The blank after them needs a new row, so they are
// found on row 23 and the blank in column 1 of row 24.
TEST_F(PrintingTest, WrappingPastRowTwentyFourScrolls) {
  h.screen.locate(24, 75);
  h.screen.printText("abcdef", PrintEnding::Stay);
  h.screen.spaces(1);
  h.screen.printText("ghi", PrintEnding::Stay);
  EXPECT_EQ(h.text(23, 75, 6), "abcdef");
  EXPECT_EQ(h.text(24, 1, 4), " ghi");
  EXPECT_EQ(cursor().row, 24);
}

TEST_F(PrintingTest, SpacesOverwriteTheirCells) {
  h.screen.printText("abcdef", PrintEnding::Stay);
  h.screen.locate(1, 2);
  h.screen.spaces(3);
  EXPECT_EQ(h.text(1, 1, 6), "a   ef");
}

TEST_F(PrintingTest, NumbersStandBetweenASignPlaceAndATrailingBlank) {
  h.screen.printText("PROBLEM #", PrintEnding::Stay);
  h.screen.printNumber(7, PrintEnding::EndLine);
  h.screen.printNumber(-3, PrintEnding::EndLine);
  EXPECT_EQ(h.row(1), padded("PROBLEM # 7"));
  EXPECT_EQ(h.row(2), padded("-3"));
  // The nine characters of the text put the sign place in column 10, the 7 in column 11 and the
  // trailing blank in column 12.
  EXPECT_EQ(h.screen.model().cell(1, 12).code, ' ');
}

}  // namespace
}  // namespace twq
