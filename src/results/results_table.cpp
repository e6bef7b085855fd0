// SPDX-License-Identifier: MIT
#include "results/results_table.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "screen/numbers.h"

namespace twq {
namespace {

// Draws the results table and holds it until Enter is pressed. showResults clears the screen and
// draws either a pixel grid (EgaVga) or a frame of box-drawing characters, then prints the same
// headings and counts over it. Both frames must therefore leave the same text cells free, and
// moving a heading or a count means checking both. The frame is built from runs of characters
// whose lengths have to add up to the columns named below. The tally is only read here.
constexpr int kLevels = 3;
constexpr int kOutcomeColumns = 4;
constexpr int kHeadingPause = 2000;

// Code page 437 box-drawing characters.
namespace box {
constexpr std::uint8_t kVertical = 179;
constexpr std::uint8_t kLeftT = 180;
constexpr std::uint8_t kDoubleLeftT = 181;
constexpr std::uint8_t kDoubleVertical = 186;
constexpr std::uint8_t kTopRight = 191;
constexpr std::uint8_t kBottomRight = 217;
constexpr std::uint8_t kTopLeft = 218;
constexpr std::uint8_t kBottomLeft = 192;
constexpr std::uint8_t kUpT = 193;
constexpr std::uint8_t kDownT = 194;
constexpr std::uint8_t kRightT = 195;
constexpr std::uint8_t kHorizontal = 196;
constexpr std::uint8_t kCross = 197;
constexpr std::uint8_t kDoubleRightT = 198;
constexpr std::uint8_t kDoubleVerticalRightT = 199;
constexpr std::uint8_t kDoubleHorizontal = 205;
constexpr std::uint8_t kDoubleCross = 206;
constexpr std::uint8_t kDoubleVerticalUpT = 208;
constexpr std::uint8_t kDoubleVerticalDownT = 210;
// This joint has the double line running down and the single one across; the next has them the
// other way round. The first serves the rules between levels, the second the double rule under the
// headings.
constexpr std::uint8_t kDoubleVerticalCross = 215;
constexpr std::uint8_t kDoubleHorizontalCross = 216;
}  // namespace box

constexpr int kFrameLeft = 6;
constexpr int kLevelRule = 25;  // the double line between the levels and the counts
// The three try columns share the space from kLevelRule to here in steps of 12: bars at 25, 37, 49
// and 61.
constexpr int kCorrectAnswersRight = 61;
constexpr int kFrameRight = 72;

// A run of one box-drawing character.
struct Run {
  std::uint8_t code;
  int count;
};

std::string textOf(std::initializer_list<Run> runs) {
  std::string text;
  for (const Run& run : runs) {
    // A count of 0 adds nothing. A negative one would become a huge size in the cast, and append
    // would throw.
    text.append(static_cast<std::size_t>(run.count), static_cast<char>(run.code));
  }
  return text;
}

void printRuns(ScreenServices& screen, int row, int column, std::initializer_list<Run> runs) {
  screen.locate(row, column);
  screen.printText(textOf(runs), PrintEnding::EndLine);
}

// Single characters at their columns; the cells between them stay blank.
struct Mark {
  int column;
  std::uint8_t code;
};

void printMarks(ScreenServices& screen, int row, std::initializer_list<Mark> marks) {
  for (const Mark& mark : marks) {
    // Each mark is placed by itself, so whatever already stands between the marks is not
    // overwritten with blanks.
    printRuns(screen, row, mark.column, {{mark.code, 1}});
  }
}

void printDataRowBars(ScreenServices& screen, int row) {
  using namespace box;
  printMarks(screen, row,
             {{kFrameLeft, kVertical},
              {kLevelRule, kDoubleVertical},
              {37, kVertical},
              {49, kVertical},
              {kCorrectAnswersRight, kVertical},
              {kFrameRight, kVertical}});
}

// A full-width rule that crosses every column of the table.
void printRule(ScreenServices& screen, int row, std::uint8_t left, std::uint8_t line,
               std::uint8_t levelJoint, std::uint8_t tryJoint, std::uint8_t right) {
  // The runs add up to 67 characters, columns 6 to 72. The joints fall at 6 + 19 = 25, then 37, 49
  // and 61, under the bars of printDataRowBars; a changed length shifts every joint after it.
  printRuns(screen, row, kFrameLeft,
            {{left, 1},
             {line, 18},
             {levelJoint, 1},
             {line, 11},
             {tryJoint, 1},
             {line, 11},
             {tryJoint, 1},
             {line, 11},
             {tryJoint, 1},
             {line, 10},
             {right, 1}});
}

void drawFrame(ScreenServices& screen) {
  using namespace box;
  // The 35 here spans the three try columns and their two bars (11 + 1 + 11 + 1 + 11), because one
  // heading covers all three on the row below.
  printRuns(screen, 5, kFrameLeft,
            {{kTopLeft, 1},
             {kHorizontal, 18},
             {kDoubleVerticalDownT, 1},
             {kHorizontal, 35},
             {kDownT, 1},
             {kHorizontal, 10},
             {kTopRight, 1}});
  printMarks(screen, 6,
             {{kFrameLeft, kVertical},
              {kLevelRule, kDoubleVertical},
              {kCorrectAnswersRight, kVertical},
              {kFrameRight, kVertical}});
  // The rule on this row runs only from column 25 to 61. The problem and wrong-answer columns get
  // just their outer bars, so their heading cells stay open over rows 6 to 8.
  printMarks(screen, 7, {{kFrameLeft, kVertical}});
  printRuns(screen, 7, kLevelRule,
            {{kDoubleVerticalRightT, 1},
             {kHorizontal, 11},
             {kDownT, 1},
             {kHorizontal, 11},
             {kDownT, 1},
             {kHorizontal, 11},
             {kLeftT, 1}});
  printMarks(screen, 7, {{kFrameRight, kVertical}});
  printDataRowBars(screen, 8);
  printRule(screen, 9, kDoubleRightT, kDoubleHorizontal, kDoubleCross, kDoubleHorizontalCross,
            kDoubleLeftT);
  // Data rows are 10, 12, 14, 16 and 18 with rules between them; row 18 gets none because the
  // bottom edge on row 19 closes it. The three levels fill rows 10 to 14, and the last two rows
  // stay empty.
  for (int row = 10; row <= 18; row += 2) {
    printDataRowBars(screen, row);
    if (row < 18) {
      printRule(screen, row + 1, kRightT, kHorizontal, kDoubleVerticalCross, kCross, kLeftT);
    }
  }
  printRule(screen, 19, kBottomLeft, kHorizontal, kDoubleVerticalUpT, kUpT, kBottomRight);
}

void showFramedHeading(ScreenServices& screen) {
  screen.locate(3, 40);
  screen.printText("RESULTS", PrintEnding::EndLine);
  screen.locate(4, 40);
  screen.printText("--------", PrintEnding::EndLine);
  // The heading stands alone during this pause, since showResults draws the frame only afterwards.
  screen.pause(kHeadingPause);
}

void drawGrid(ScreenServices& screen) {
  screen.locate(3, 40);
  screen.printText("Results", PrintEnding::EndLine);
  screen.drawLine(312, 42, 366, 42);
  for (int i = 1; i <= 7; ++i) {
    // Gives 62, 90, 118 and so on up to 230, so the first and last rules meet the ends of the
    // vertical lines below.
    const int y = 34 + 28 * i;
    if (i == 2) {
      // The try headings sit under the counts' columns only.
      screen.drawLine(191, y, 490, y);
    } else if (i == 3) {
      // A double rule under the headings whose second line stops inside
      // the wrong-answers column.
      screen.drawLine(50, y + 1, 500, y + 1);
      screen.drawLine(50, y, 580, y);
    } else {
      screen.drawLine(50, y, 580, y);
    }
  }
  // Pairs one pixel apart make double lines at the left edge, after the level names and at the
  // right edge.
  screen.drawLine(50, 62, 50, 230);
  screen.drawLine(51, 62, 51, 230);
  screen.drawLine(190, 62, 190, 230);
  screen.drawLine(191, 62, 191, 230);
  // The two lines between the tries start at 90, under the heading they share; the line at 490
  // starts at the top because it also bounds that heading.
  screen.drawLine(290, 90, 290, 230);
  screen.drawLine(390, 90, 390, 230);
  screen.drawLine(490, 62, 490, 230);
  screen.drawLine(579, 62, 579, 230);
  screen.drawLine(580, 62, 580, 230);
}

struct Heading {
  int row;
  int column;
  std::string_view text;
};

// The level names stand on rows 10, 12 and 14, the same rows that printCounts works out as 8 + 2 *
// level. Change them together.
constexpr std::array<Heading, 9> kHeadings{{
    {6, 12, "PROBLEM"},
    {6, 36, "CORRECT ANSWERS"},
    {6, 65, "WRONG"},
    {8, 27, "1ST TRY"},
    {8, 40, "2ND TRY"},
    {8, 53, "3RD TRY"},
    {10, 8, "Level 1"},
    {12, 8, "Level 2"},
    {14, 8, "Level 3"},
}};

// The count's trailing blank lands here, its last digit just left of it.
int anchorColumn(int outcomeColumn) {
  return outcomeColumn == TallyTable::kWrongColumn ? 71 : 21 + 13 * outcomeColumn;
}

void printCounts(ScreenServices& screen, const TallyTable& tally) {
  for (int level = 1; level <= kLevels; ++level) {
    for (int column = 1; column <= kOutcomeColumns; ++column) {
      const float count = tally.count(level, column);
      // A zero leaves its cell blank, so a level that was not practised shows an empty row.
      if (count == 0) {
        continue;
      }
      const auto length = static_cast<int>(formatNumber(count).size());
      // Starting further left for a longer number lines the counts up on the right. On level 2,
      // first try, the row is 12 and the anchor 34: a text of length 2 starts at column 32, one of
      // length 3 at 31.
      screen.locate(8 + 2 * level, anchorColumn(column) - length);
      screen.printNumber(count, PrintEnding::EndLine);
    }
  }
}

}  // namespace

void showResults(ScreenServices& screen, const RunState& state) {
  screen.clearScreen();
  if (state.adapter == AdapterKind::EgaVga) {
    drawGrid(screen);
  } else {
    showFramedHeading(screen);
    drawFrame(screen);
  }
  // Headings and counts come after the frame, because the shared clearScreen above is the only one
  // and both are printed into cells the frame leaves free.
  for (const Heading& heading : kHeadings) {
    screen.locate(heading.row, heading.column);
    screen.printText(heading.text, PrintEnding::EndLine);
  }
  printCounts(screen, state.tally);
  screen.locate(20, 10);
  screen.printText("Press the <Enter/Return> Key........", PrintEnding::EndLine);
  // An Enter typed before the table stood (a double Enter at the question
  // before it, a key during the heading's pause) would take it away unseen.
  screen.discardTypedKeys();
  screen.waitForEnter();
}

}  // namespace twq
