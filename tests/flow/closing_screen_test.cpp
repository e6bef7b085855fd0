// SPDX-License-Identifier: MIT
// The closing screen at each of its pauses, in each kind, and the end of the
// run after it.
#include <gtest/gtest.h>

#include <vector>

#include "expected_frames.h"
#include "flow_run.h"

namespace twq {
namespace {

using testing::FlowRun;

TEST(ClosingScreenTest, GrowsOverThreePausesAndEndsWithoutAKey) {
  for (const auto kind : {AdapterKind::Monochrome, AdapterKind::Cga, AdapterKind::EgaVga}) {
    SCOPED_TRACE(static_cast<int>(kind));
    FlowRun run;
    run.storeConfiguration(" " + std::to_string(static_cast<int>(kind)) + " \r\n");
    // Keys typed after the menu's 4 wait unread: the screen takes none.
    run.type("n\r4xy\r");
    const auto outcome = run.run();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->exitStatus, 0);
    EXPECT_EQ(outcome->errorLine, "");
    EXPECT_EQ(run.pauseCounts(), (std::vector<long>{3500, 6500, 1500, 1500, 3500}));
    const auto& pauses = run.pauses();
    ASSERT_EQ(pauses.size(), 5U);
    for (int stage = 1; stage <= 3; ++stage) {
      expectScreen(pauses[static_cast<std::size_t>(stage + 1)].screen,
                   testing::closingScreen(stage), "pause " + std::to_string(stage));
    }
    expectScreen(run.model(), testing::closingScreen(3), "end");
  }
}

// The thanks and the box in what the menu left in force, the names in green.
TEST(ClosingScreenTest, EgaVgaDrawsTheNamesInGreenOnBlue) {
  FlowRun run;
  run.storeConfiguration(" 3 \r\n");
  run.type("n\r4");
  ASSERT_TRUE(run.run());
  const ScreenModel& screen = run.model();
  for (int column = 10; column < 40; ++column) EXPECT_EQ(screen.cell(9, column).foreground, 11);
  for (int column = 24; column <= 56; ++column) {
    EXPECT_EQ(screen.cell(12, column).foreground, 11);
    EXPECT_EQ(screen.cell(15, column).foreground, 11);
  }
  for (int column = 29; column <= 49; ++column) EXPECT_EQ(screen.cell(13, column).foreground, 10);
  for (int column = 26; column <= 54; ++column) EXPECT_EQ(screen.cell(14, column).foreground, 10);
  EXPECT_EQ(screen.cell(13, 24).foreground, 11);
  EXPECT_EQ(screen.egaBackground, 1);
}

TEST(ClosingScreenTest, MonochromeKeepsTheColoursInForce) {
  FlowRun run;
  run.storeConfiguration(" 1 \r\n");
  run.type("n\r4");
  ASSERT_TRUE(run.run());
  for (const Cell& cell : run.model().cells) {
    ASSERT_EQ(cell.foreground, 7);
    ASSERT_EQ(cell.background, 0);
  }
}

}  // namespace
}  // namespace twq
