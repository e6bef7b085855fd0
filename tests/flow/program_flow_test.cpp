// SPDX-License-Identifier: MIT
// The order of the screens of a run, as the menu and the practice-again
// questions lead from one to the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_frames.h"
#include "flow_run.h"

namespace twq {
namespace {

using testing::FlowRun;

TEST(ProgramFlowTest, EndProgramAtTheFirstMenuGoesStraightToTheClosingScreen) {
  FlowRun run;
  run.storeConfiguration(" 1 \r\n");
  // Only what the title, the menu and the closing screen need: a results
  // screen would wait for an Enter that never comes.
  run.type("n\r4");
  const auto outcome = run.run();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->exitStatus, 0);
  EXPECT_EQ(run.pauseCounts(), (std::vector<long>{3500, 6500, 1500, 1500, 3500}));
  expectScreen(run.model(), testing::closingScreen(3));
}

TEST(ProgramFlowTest, EveryLevelLeadsThroughItsPracticeQuestionAndTheResultsToTheEnd) {
  for (const char level : {'1', '2', '3'}) {
    SCOPED_TRACE(level);
    FlowRun run;
    run.storeConfiguration(" 3 \r\n");
    // No problems, no more practice, Enter on the results.
    run.type(std::string("n\r") + level + "0\rn\r\r");
    const auto outcome = run.run();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->exitStatus, 0);
    expectScreen(run.model(), testing::closingScreen(3));
  }
}

TEST(ProgramFlowTest, KeysTypedAheadThroughTheTitleAndCreditsReachTheMenuAndTheDrill) {
  for (const char* stored : {" 1 \r\n", " 2 \r\n", " 3 \r\n"}) {
    SCOPED_TRACE(stored);
    FlowRun run;
    run.storeConfiguration(stored);
    // No instructions and level 3, all typed while the title still stands.
    run.device.typeAhead("n\r3");
    EXPECT_FALSE(run.run());
    ASSERT_GE(run.pauseCounts().size(), 2U);
    EXPECT_EQ(run.pauseCounts()[0], 3500);
    EXPECT_EQ(screenRows(run.model())[1].substr(0, 38), " How many problems do you want to do? ");
  }
}

TEST(ProgramFlowTest, ADoubleEnterAfterNoToPracticeLeavesTheResultsStanding) {
  for (const char* stored : {" 1 \r\n", " 2 \r\n", " 3 \r\n"}) {
    for (const char level : {'1', '2', '3'}) {
      SCOPED_TRACE(std::string(stored) + level);
      FlowRun run;
      run.storeConfiguration(stored);
      run.type(std::string("n\r") + level + "0\rn\r");
      // The second Enter of the double press, before the table stands.
      run.device.typeAhead("\r");
      EXPECT_FALSE(run.run());
      EXPECT_EQ(screenRows(run.model())[19].substr(9, 36), "Press the <Enter/Return> Key........");
    }
  }
}

// The digits of a row right of the level names, with their columns.
std::string countsIn(const ScreenModel& screen, int row) {
  std::string found;
  for (int column = 16; column <= kColumns; ++column) {
    const char code = static_cast<char>(screen.cell(row, column).code);
    if (code >= '0' && code <= '9') found += std::to_string(column) + ":" + code + " ";
  }
  return found;
}

TEST(ProgramFlowTest, EveryDrillOfTheRunCountsIntoTheOneTableOfTheResults) {
  FlowRun run;
  run.storeConfiguration(" 1 \r\n");
  // One problem of level 1 wrong three times, twice over, then one of level
  // 3 wrong three times (0 is no product of these factors); no more practice.
  const std::string level1 = "11\r0\r0\r0\r";
  run.type("n\r" + level1 + "y\r" + level1 + "y\r" + "31\r\r\r\r" + "n\r");
  EXPECT_FALSE(run.run());
  const ScreenModel& results = run.model();
  ASSERT_EQ(screenRows(results)[19].substr(9, 36), "Press the <Enter/Return> Key........");
  // The wrong column's counts end in column 70, one right of "WRONG"; no other
  // cell holds one.
  EXPECT_EQ(countsIn(results, 10), "70:2 ");
  EXPECT_EQ(countsIn(results, 12), "");
  EXPECT_EQ(countsIn(results, 14), "70:1 ");
}

}  // namespace
}  // namespace twq
