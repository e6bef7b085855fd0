// SPDX-License-Identifier: MIT
// The main menu in its Plain and Coloured drawings and the keys it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_frames.h"
#include "flow_run.h"
#include "screen/keys.h"

namespace twq {
namespace {

using testing::FlowRun;

// A run with the kind stored, past the instructions question, stopped at
// the first menu after the keys given.
struct MenuRun : FlowRun {
  MenuRun(AdapterKind kind, std::string_view keys = "") {
    storeConfiguration(" " + std::to_string(static_cast<int>(kind)) + " \r\n");
    type("n\r");
    type(keys);
  }
};

// The foreground of every cell of the Coloured menu: what clearScreen left
// (the colour in force before, 11 after the instructions question) but for
// the cells written in colours of their own.
std::vector<int> colouredMenuForegrounds() {
  std::vector<int> colours(kRows * kColumns, 11);
  const auto paint = [&](int row, int column, int count, int colour) {
    for (int c = column; c < column + count; ++c) {
      colours[ScreenModel::cellIndex(row, c)] = colour;
    }
  };
  paint(6, 1, 28, 6);
  paint(6, 29, 22, 3);
  paint(6, 51, 1, 6);
  const std::pair<int, int> entries[] = {{10, 22}, {11, 22}, {12, 22}, {13, 11}};
  for (const auto& [row, length] : entries) {
    paint(row, 28, 1, 5);
    paint(row, 29, 1, 11);
    paint(row, 30, 2, 5);
    paint(row, 32, length, 15);
  }
  // The blanks before the prompt are written in the colour the last entry left.
  paint(17, 1, 27, 15);
  paint(17, 28, 1, 11);
  paint(17, 29, 1, 4);
  paint(17, 30, 22, 3);
  paint(17, 52, 1, 4);
  paint(17, 53, 1, 11);
  return colours;
}

TEST(MainMenuTest, PlainInMonochromeAndCgaWithoutColours) {
  for (const auto& [kind, foreground] :
       {std::pair{AdapterKind::Monochrome, 7}, std::pair{AdapterKind::Cga, 1}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    MenuRun run(kind);
    EXPECT_FALSE(run.run());
    expectScreen(run.model(), testing::mainMenu(kind));
    for (const Cell& cell : run.model().cells) {
      ASSERT_EQ(cell.foreground, foreground);
      ASSERT_EQ(cell.background, 0);
    }
  }
}

TEST(MainMenuTest, ColouredInEgaVgaCellByCell) {
  MenuRun run(AdapterKind::EgaVga);
  EXPECT_FALSE(run.run());
  expectScreen(run.model(), testing::mainMenu(AdapterKind::EgaVga));
  const std::vector<int> expected = colouredMenuForegrounds();
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      EXPECT_EQ(run.model().cell(row, column).foreground,
                expected[ScreenModel::cellIndex(row, column)])
          << "row " << row << ", column " << column;
    }
  }
  EXPECT_EQ(run.model().egaBackground, 1);
  EXPECT_EQ(run.screen.foreground(), 11);
}

TEST(MainMenuTest, TurnsAwayEveryKeyButOneToFourWithoutASign) {
  std::vector<KeyText> ignored;
  for (const char c : std::string("0567890aZ\r\033 -.")) ignored.push_back(keys::characterKey(c));
  for (auto code : {keys::Up, keys::Down, keys::F1, keys::F10, keys::Insert}) {
    ignored.push_back(keys::extendedKey(code));
  }
  for (const auto kind : {AdapterKind::Monochrome, AdapterKind::EgaVga}) {
    SCOPED_TRACE(static_cast<int>(kind));
    MenuRun run(kind);
    for (const KeyText& key : ignored) run.device.press(key);
    EXPECT_FALSE(run.run());
    expectScreen(run.model(), testing::mainMenu(kind));
    EXPECT_EQ(run.device.keysLeft(), 0U);
  }
}

}  // namespace
}  // namespace twq
