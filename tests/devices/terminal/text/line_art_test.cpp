// SPDX-License-Identifier: MIT
// Drawn cells in a terminal without UTF-8: thin lines as the lines of the
// line-drawing set that cross the cell the same way, so that the level-1
// faces smile and frown and the results grid keeps its rules.
#include "devices/terminal/text/line_art.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/terminal/text/eight_bit_cells.h"
#include "devices/terminal/text/frame_renderer.h"
#include "drills/answer_feedback.h"
#include "results/results_table.h"
#include "run/run_state.h"
#include "screen/code_page_437.h"
#include "support/headless_screen.h"

namespace twq {
namespace {

const Rgb kBlue{0, 0, 0xAA};
const Rgb kYellow{0xFF, 0xFF, 0x55};
const Rgb kWhite{0xFF, 0xFF, 0xFF};
const Rgb kBlack{0, 0, 0};

// A cell of 8x14 pixels in the ground colour with the pixels of the
// picture given row by row ('#' the line, '+' a third colour, '.' the ground).
PixelBlock blockOf(const std::vector<std::string>& rows) {
  PixelBlock block;
  block.height = static_cast<int>(rows.size());
  block.paper = kBlack;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < 8; ++x) {
      const char c = rows[y][x];
      block.pixels[y * 8 + x] = c == '#' ? kWhite : c == '+' ? kYellow : kBlue;
    }
  }
  return block;
}

std::vector<std::string> empty(int height = 14) {
  return std::vector<std::string>(static_cast<std::size_t>(height), "........");
}

std::vector<std::string> withRow(std::vector<std::string> rows, int row) {
  rows[static_cast<std::size_t>(row)] = "########";
  return rows;
}

std::vector<std::string> withColumn(std::vector<std::string> rows, int column, int from = 0,
                                    int to = 13) {
  for (int y = from; y <= to; ++y) {
    rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(column)] = '#';
  }
  return rows;
}

std::string utf8(char32_t symbol) {
  std::string out;
  appendUtf8(out, symbol);
  return out;
}

TEST(LineArtTest, EachThinLineBecomesTheLineThatCrossesTheCellTheSameWay) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    char32_t symbol;
  };
  std::vector<std::string> diagonalDown = empty();
  for (int y = 0; y < 8; ++y) {
    diagonalDown[static_cast<std::size_t>(y + 6)][static_cast<std::size_t>(y)] = '#';
  }
  std::vector<std::string> arcIntoTheRight = empty();  // from the top, curving off right
  for (int y = 0; y < 10; ++y) {
    arcIntoTheRight[static_cast<std::size_t>(y)][static_cast<std::size_t>(y < 7 ? 1 : y - 5)] = '#';
  }
  for (int x = 5; x < 8; ++x) {
    arcIntoTheRight[9][static_cast<std::size_t>(x)] = '#';
  }
  const Case cases[] = {
      {"a rule at the top", withRow(empty(), 0), U'⎺'},
      {"a rule high up", withRow(empty(), 3), U'⎻'},
      {"a rule in the middle", withRow(empty(), 6), U'─'},
      {"a double rule in the middle", withRow(withRow(empty(), 6), 7), U'─'},
      {"a rule low down", withRow(empty(), 10), U'⎼'},
      {"a rule at the bottom", withRow(empty(), 13), U'⎽'},
      {"a column line", withColumn(empty(), 2), U'│'},
      {"a double column line", withColumn(withColumn(empty(), 2), 3), U'│'},
      {"a crossing", withColumn(withRow(empty(), 6), 4), U'┼'},
      {"a double rule crossing a double line",
       withColumn(withColumn(withRow(withRow(empty(), 6), 7), 3), 4), U'┼'},
      {"a rule from a column line on", withColumn(empty(), 5), U'│'},
      {"a corner down and right",
       withColumn(
           [] {
             auto rows = empty();
             rows[6] = "..######";
             return rows;
           }(),
           2, 6, 13),
       U'┌'},
      {"a rule ending at a column line",
       withColumn(
           [] {
             auto rows = empty();
             rows[6] = "#####...";
             return rows;
           }(),
           4),
       U'┤'},
      {"a diagonal from the left to the bottom", diagonalDown, U'┐'},
      {"an arc from the top into the right", arcIntoTheRight, U'└'},
  };
  for (const Case& c : cases) {
    const ShownCell shown = lineArt(blockOf(c.rows));
    EXPECT_EQ(utf8(shown.symbol), utf8(c.symbol)) << c.name;
    EXPECT_EQ(shown.foreground, kWhite) << c.name;
    EXPECT_EQ(shown.background, kBlue) << c.name;
  }
}

TEST(LineArtTest, AreasAndSpecksAreBlanksInTheMainColour) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Rgb colour;
  };
  auto lowerHalf = empty();
  auto mostly = empty();
  for (int y = 7; y < 14; ++y) {
    lowerHalf[static_cast<std::size_t>(y)] = "########";
  }
  for (int y = 0; y < 10; ++y) {
    mostly[static_cast<std::size_t>(y)] = "########";
  }
  auto speck = empty();
  speck[4][4] = '#';
  speck[4][5] = '#';
  const Case cases[] = {
      {"the ground alone", empty(), kBlue},
      {"half and half, the paper's colour winning", lowerHalf, kBlue},
      {"mostly another colour", mostly, kWhite},
      {"a speck of two pixels", speck, kBlue},
  };
  for (const Case& c : cases) {
    const ShownCell shown = lineArt(blockOf(c.rows));
    EXPECT_EQ(shown, (ShownCell{U' ', c.colour, c.colour, false})) << c.name;
  }
}

// A line between two areas stands on the larger of them.
TEST(LineArtTest, ALineBetweenTwoAreasStandsOnTheLarger) {
  auto rows = empty();
  for (int y = 0; y < 14; ++y) {
    rows[static_cast<std::size_t>(y)] = y < 5 ? "++++++++" : y == 5 ? "########" : "........";
  }
  const ShownCell shown = lineArt(blockOf(rows));
  EXPECT_EQ(utf8(shown.symbol), utf8(U'⎻'));
  EXPECT_EQ(shown.foreground, kWhite);
  EXPECT_EQ(shown.background, kBlue);
}

// --- The screens --------------------------------------------------------------

// The cells as an 8-bit terminal is sent them.
Frame eightBitFrame(const ScreenModel& model) {
  FrameRenderer renderer(CharacterSet::EightBit);
  Frame frame = renderer.render(model);
  for (ShownCell& cell : frame) {
    cell = eightBitCell(cell);
  }
  return frame;
}

ScreenModel faceScreen(bool right) {
  testing::HeadlessScreen on;
  on.screen.setDisplayMode(AdapterKind::EgaVga);
  showAnswerFeedback(on.screen, AdapterKind::EgaVga, right, 1, 42);
  return on.device.pauses().back().screen;
}

bool isLine(char32_t symbol) {
  return symbol != U' ';
}

// Where the mouths are drawn: rows 11-13 (pixels 140-181), columns 25-42.
constexpr int kMouthTop = 11;
constexpr int kMouthBottom = 13;
constexpr int kMouthLeft = 25;
constexpr int kMouthRight = 42;

std::string mouthRows(const Frame& frame) {
  std::string out;
  for (int row = kMouthTop; row <= kMouthBottom; ++row) {
    for (int column = kMouthLeft; column <= kMouthRight; ++column) {
      appendUtf8(out, frame[ScreenModel::cellIndex(row, column)].symbol);
    }
    out += '\n';
  }
  return out;
}

TEST(LineArtScreensTest, TheRightAndTheWrongFaceDifferWhereTheMouthIs) {
  const Frame smile = eightBitFrame(faceScreen(true));
  const Frame frown = eightBitFrame(faceScreen(false));
  int differing = 0;
  int smileLines = 0;
  int frownLines = 0;
  for (int row = kMouthTop; row <= kMouthBottom; ++row) {
    for (int column = kMouthLeft; column <= kMouthRight; ++column) {
      const ShownCell& a = smile[ScreenModel::cellIndex(row, column)];
      const ShownCell& b = frown[ScreenModel::cellIndex(row, column)];
      differing += a == b ? 0 : 1;
      smileLines += isLine(a.symbol) ? 1 : 0;
      frownLines += isLine(b.symbol) ? 1 : 0;
    }
  }
  // Each mouth is a line of cells across the face, and the two lie apart.
  EXPECT_GE(smileLines, 12) << mouthRows(smile);
  EXPECT_GE(frownLines, 10) << mouthRows(frown);
  EXPECT_GE(differing, 15) << "smile:\n" << mouthRows(smile) << "frown:\n" << mouthRows(frown);
  // A smile's middle is lower than its sides, a frown's higher: on the row
  // that holds the middle, the scan lines from the VT100's top (0) to its
  // bottom (4).
  const auto height = [](const Frame& frame, int row, int column) {
    const std::u32string levels = U"⎺⎻─⎼⎽";
    const std::size_t level = levels.find(frame[ScreenModel::cellIndex(row, column)].symbol);
    return level == std::u32string::npos ? -1 : static_cast<int>(level);
  };
  const auto middleRow = [&](const Frame& frame) {
    int row = kMouthTop;
    while (row < kMouthBottom && height(frame, row, 33) < 0) {
      ++row;
    }
    return row;
  };
  const int smileRow = middleRow(smile);
  const int frownRow = middleRow(frown);
  for (const int side : {29, 37}) {
    EXPECT_GT(height(smile, smileRow, 33), height(smile, smileRow, side)) << mouthRows(smile);
    EXPECT_GE(height(frown, frownRow, side), 0) << mouthRows(frown);
    EXPECT_LT(height(frown, frownRow, 33), height(frown, frownRow, side)) << mouthRows(frown);
  }
  // In the face's colours: the blue outline's colour on the yellow.
  const ShownCell& middle = smile[ScreenModel::cellIndex(smileRow, 33)];
  EXPECT_EQ(middle.foreground, kBlue);
  EXPECT_EQ(middle.background, kYellow);
}

TEST(LineArtScreensTest, TheResultsGridKeepsItsColumnLinesInsideTheRows) {
  testing::HeadlessScreen on;
  on.screen.setDisplayMode(AdapterKind::EgaVga);
  on.screen.setColor(15, 1);
  RunState state;
  state.adapter = AdapterKind::EgaVga;
  on.device.type("\r");
  showResults(on.screen, state);
  const Frame frame = eightBitFrame(on.screen.model());
  // The column lines (x 50-51, 190-191, 290, 390, 490, 579-580) through
  // the rows of headings and counts between the rules.
  struct Column {
    int column;
    int firstRow;
  };
  const Column columns[] = {{7, 6}, {24, 6}, {37, 8}, {49, 8}, {62, 6}, {73, 6}};
  for (const Column& c : columns) {
    for (int row = c.firstRow; row <= 16; row += 2) {
      const ShownCell& cell = frame[ScreenModel::cellIndex(row, c.column)];
      EXPECT_EQ(utf8(cell.symbol), utf8(U'│')) << "row " << row << ", column " << c.column;
      EXPECT_EQ(cell.foreground, kWhite);
    }
  }
  // The rules between the rows cross them, and meet the double lines at
  // the edges.
  struct Meeting {
    int row;
    int column;
    char32_t symbol;
  };
  const Meeting meetings[] = {
      {11, 37, U'┼'}, {11, 30, U'─'}, {11, 7, U'├'},  {11, 73, U'┤'}, {5, 7, U'┌'},
      {5, 73, U'┐'},  {15, 24, U'┼'}, {17, 24, U'┴'}, {17, 7, U'└'},
  };
  for (const Meeting& m : meetings) {
    EXPECT_EQ(utf8(frame[ScreenModel::cellIndex(m.row, m.column)].symbol), utf8(m.symbol))
        << "row " << m.row << ", column " << m.column;
  }
}

}  // namespace
}  // namespace twq
