// SPDX-License-Identifier: MIT
#include "results/results_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "screen/keys.h"
#include "support/headless_screen.h"

namespace twq {
namespace {

using testing::HeadlessScreen;
using testing::padded;

// Rows 3 to 19 of the framed table with every count zero.
constexpr const char* kEmptyTable = R"(                                       RESULTS
                                       --------
     ┌──────────────────╥───────────────────────────────────┬──────────┐
     │     PROBLEM      ║          CORRECT ANSWERS          │   WRONG  │
     │                  ╟───────────┬───────────┬───────────┤          │
     │                  ║ 1ST TRY   │  2ND TRY  │   3RD TRY │          │
     ╞══════════════════╬═══════════╪═══════════╪═══════════╪══════════╡
     │ Level 1          ║           │           │           │          │
     ├──────────────────╫───────────┼───────────┼───────────┼──────────┤
     │ Level 2          ║           │           │           │          │
     ├──────────────────╫───────────┼───────────┼───────────┼──────────┤
     │ Level 3          ║           │           │           │          │
     ├──────────────────╫───────────┼───────────┼───────────┼──────────┤
     │                  ║           │           │           │          │
     ├──────────────────╫───────────┼───────────┼───────────┼──────────┤
     │                  ║           │           │           │          │
     └──────────────────╨───────────┴───────────┴───────────┴──────────┘)";

// The level rows for the counts of kCounts.
const std::pair<int, std::string> kCountRows[] = {
    {10, "     │ Level 1          ║       5   │        2  │           │        1 │"},
    {12, "     │ Level 2          ║      12   │           │        10 │          │"},
    {14, "     │ Level 3          ║       1   │           │           │       23 │"},
};

// One entry of the tally. Levels and columns count from 1; columns 1 to 3 are the tries that gave
// a correct answer and column 4 is the wrong answers.
struct Count {
  int level;
  int column;
  int count;
};
// Combinations left out stay zero and must print as blanks. One-digit and two-digit counts share
// columns to prove the right alignment: in column 1 the 5 and the 12 end in the same place.
constexpr Count kCounts[] = {{1, 1, 5},  {1, 2, 2}, {1, 4, 1}, {2, 1, 12},
                             {2, 3, 10}, {3, 1, 1}, {3, 4, 23}};

constexpr const char* kPrompt = "         Press the <Enter/Return> Key........";

// getline drops the line ends and also returns a last line that has none, so the 17 rows of the
// table text give 17 entries.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The box-drawing characters (U+2500 to U+257F) turned to blanks.
std::string withoutFrame(const std::string& row) {
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const auto byte = static_cast<unsigned char>(row[i]);
    // At the last byte there is no next one; 0 stands in for it and cannot match.
    const auto next = i + 1 < row.size() ? static_cast<unsigned char>(row[i + 1]) : 0U;
    // These characters take three bytes in UTF-8, from E2 94 80 to E2 95 BF, so the first two
    // identify them. One blank replaces all three bytes, which keeps the columns to the right in
    // place.
    if (byte == 0xE2 && (next == 0x94 || next == 0x95)) {
      out.push_back(' ');
      i += 2;
    } else {
      out.push_back(row[i]);
    }
  }
  return out;
}

// A UTF-8 row padded with blanks to 80 columns.
std::string toScreenWidth(std::string row) {
  // Counts the bytes that do not continue a character, so a box-drawing character of three bytes
  // counts as one column. The row must not be wider than the screen, because the difference is
  // cast to an unsigned size.
  const auto columns = std::count_if(row.begin(), row.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
  });
  row.append(static_cast<std::size_t>(kColumns - columns), ' ');
  return row;
}

// The whole screen a kind shows: the framed table in Monochrome and Cga,
// in EgaVga its texts alone (the grid is drawn in pixels) under "Results".
std::vector<std::string> expectedScreen(AdapterKind kind, bool withCounts) {
  std::vector<std::string> screen(kRows);
  const auto table = lines(kEmptyTable);
  // Index 0 is screen row 1, so the table's first line lands in row 3.
  for (std::size_t i = 0; i < table.size(); ++i) screen[i + 2] = table[i];
  if (withCounts) {
    // Whole rows are replaced, frame included. This has to come before the frame is blanked out
    // for EgaVga, or the count rows would keep theirs.
    for (const auto& [row, text] : kCountRows) screen[static_cast<std::size_t>(row - 1)] = text;
  }
  if (kind == AdapterKind::EgaVga) {
    for (std::string& row : screen) row = withoutFrame(row);
    screen[2] = std::string(39, ' ') + "Results";
    // Row 4 holds no text in this mode; the heading is underlined by a pixel line instead.
    screen[3] = "";
  }
  screen[19] = kPrompt;
  // Padding comes last so that empty and replaced rows also reach full width.
  for (std::string& row : screen) row = toScreenWidth(row);
  return screen;
}

// Runs showResults() once per test on a fresh screen and tally, in the mode given by the
// parameter. The tests then read the screen, the tally or the keys left over.
class ResultsTest : public ::testing::TestWithParam<AdapterKind> {
 protected:
  // The default single Enter is what lets showResults() return. Without one the device runs out of
  // keys and throws ScriptExhausted.
  void run(bool withCounts, const std::vector<KeyText>& keys = {"\r"}) {
    state.adapter = GetParam();
    if (withCounts) {
      for (const Count& c : kCounts) {
        for (int i = 0; i < c.count; ++i) state.tally.increment(c.level, c.column);
      }
    }
    on.screen.setDisplayMode(GetParam());
    // No expected screen contains this text, so the comparisons fail unless showResults() clears
    // what was there before.
    on.screen.printText("stale text", PrintEnding::EndLine);
    // Keys given with press() still count as answers although they are queued before the table is
    // drawn. Those given with typeAhead() do not, and the test of an early Enter relies on that
    // difference.
    for (const KeyText& key : keys) on.device.press(key);
    showResults(on.screen, state);
  }

  HeadlessScreen on;
  RunState state;
};

TEST_P(ResultsTest, AllCountsZeroLeaveEveryCellBlank) {
  run(false);
  EXPECT_EQ(screenRows(on.screen.model()), expectedScreen(GetParam(), false));
}

TEST_P(ResultsTest, CountsEndJustLeftOfTheirAnchorColumns) {
  run(true);
  EXPECT_EQ(screenRows(on.screen.model()), expectedScreen(GetParam(), true));
  // Level 4 has no entry in kCounts and must stay zero too. Comparing floats for equality is exact
  // here, as small whole numbers have no rounding.
  for (int level = 1; level <= 4; ++level) {
    for (int column = 1; column <= 4; ++column) {
      float expected = 0;
      for (const Count& c : kCounts) {
        if (c.level == level && c.column == column) expected = static_cast<float>(c.count);
      }
      EXPECT_EQ(state.tally.count(level, column), expected) << "the table is only read";
    }
  }
}

TEST_P(ResultsTest, TheFrameFollowsAPauseWithTheHeadingAloneTheGridDoesNot) {
  run(true);
  const auto& pauses = on.device.pauses();
  if (GetParam() == AdapterKind::EgaVga) {
    EXPECT_TRUE(pauses.empty());
    return;
  }
  ASSERT_EQ(pauses.size(), 1U);
  EXPECT_EQ(pauses[0].length, 2000 * kPauseCount);
  // Apart from the two heading rows all is blank, so the stale text must be gone before the pause
  // begins and the frame must not have been started.
  std::vector<std::string> heading(kRows, padded(""));
  heading[2] = padded(std::string(39, ' ') + "RESULTS");
  heading[3] = padded(std::string(39, ' ') + "--------");
  EXPECT_EQ(pauses[0].rows(), heading);
}

// Letters, digits, blank, Escape, a cursor key and a function key.
const std::vector<KeyText> kOtherKeys = {
    "a", "1", " ", "\x1b", keys::extendedKey(keys::Up), keys::extendedKey(keys::F1)};

TEST_P(ResultsTest, NoKeyButEnterLeaves) {
  // A key that wrongly left the table would let run() return normally, and the missing exception
  // would fail the test.
  EXPECT_THROW(run(false, kOtherKeys), ScriptExhausted);
}

TEST_P(ResultsTest, AnEnterTypedBeforeTheTableStoodIsNoAnswerToIt) {
  // The second Enter of a double press at the question before the table.
  on.device.typeAhead("\r");
  EXPECT_THROW(run(false, {}), ScriptExhausted);
  // The exception leaves the fixture's screen as it stood, which shows that the table was drawn
  // before the wait for a key began.
  EXPECT_EQ(screenRows(on.screen.model()), expectedScreen(GetParam(), false));
}

TEST_P(ResultsTest, EnterLeavesAndTheKeysAfterItStayQueued) {
  std::vector<KeyText> keys = kOtherKeys;
  keys.insert(keys.end(), {"\r", "z"});
  run(false, keys);
  // Getting "z" proves two things: the ignored keys were taken off the queue, and reading stopped
  // at the Enter.
  EXPECT_EQ(on.screen.readKey(), "z");
}

// Each TEST_P above runs once per kind listed here.
INSTANTIATE_TEST_SUITE_P(Kinds, ResultsTest,
                         ::testing::Values(AdapterKind::Monochrome, AdapterKind::Cga,
                                           AdapterKind::EgaVga));

// ------------------------------------------------------------ EgaVga grid

struct Line {
  // Both ends belong to the line, and the first must not exceed the second, or the loops that fill
  // the grid would add nothing.
  int x1, y1, x2, y2;
};

TEST(ResultsGridTest, EgaVgaDrawsEveryLineOfTheGridInTheColourInForceAndNothingElse) {
  HeadlessScreen on;
  on.screen.setDisplayMode(AdapterKind::EgaVga);
  // Differs from 15, the colour the mode starts with, so a grid drawn in a fixed default colour
  // would be noticed.
  constexpr int kForeground = 10;
  on.screen.setColor(kForeground, 1);
  RunState state;
  state.adapter = AdapterKind::EgaVga;
  state.tally.increment(1, 1);
  on.device.type("\r");
  showResults(on.screen, state);

  const Line lines[] = {
      {312, 42, 366, 42},  // under "Results"
      {50, 62, 580, 62},   {191, 90, 490, 90},  {50, 118, 580, 118}, {50, 119, 500, 119},
      {50, 146, 580, 146}, {50, 174, 580, 174}, {50, 202, 580, 202}, {50, 230, 580, 230},
      {50, 62, 50, 230},   {51, 62, 51, 230},   {190, 62, 190, 230}, {191, 62, 191, 230},
      {290, 90, 290, 230}, {390, 90, 390, 230}, {490, 62, 490, 230}, {579, 62, 579, 230},
      {580, 62, 580, 230},
  };
  // A set, because lines cross and share pixels.
  std::set<std::pair<int, int>> grid;
  for (const Line& line : lines) {
    for (int x = line.x1; x <= line.x2; ++x) {
      for (int y = line.y1; y <= line.y2; ++y) grid.insert({x, y});
    }
  }

  const ScreenModel& model = on.screen.model();
  // Mismatches are counted and checked once at the end, as an assertion for each of the 640 by 350
  // pixels could flood the output.
  int missing = 0;
  int stray = 0;
  for (int y = 0; y < model.raster.height; ++y) {
    for (int x = 0; x < model.raster.width; ++x) {
      const bool lit = model.raster.at(x, y) != 0;
      const bool inGrid = grid.contains({x, y});
      // Holds inside text cells as well. Printing repaints a whole cell, so a character placed
      // over a line would cut it and show up here.
      if (inGrid && model.raster.at(x, y) != kForeground) ++missing;
      // Printed characters light their own cells only.
      const bool inText = model.cell(y / 14 + 1, x / 8 + 1).code != ' ';
      if (lit && !inGrid && !inText) ++stray;
    }
  }
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(stray, 0);
  // The double rule under the headings: its second line stops at x 500.
  EXPECT_NE(model.raster.at(580, 118), 0);
  EXPECT_NE(model.raster.at(500, 119), 0);
  // Only the upper line of the pair runs on to the right edge.
  EXPECT_EQ(model.raster.at(501, 119), 0);
}

}  // namespace
}  // namespace twq
