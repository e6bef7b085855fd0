// How a run ends when something fails: the report where the learner can
// read it, and an exit status that says it failed.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "expected_frames.h"
#include "flow_run.h"
#include "screen/keys.h"

namespace twq {
namespace {

using testing::ExpectedScreen;
using testing::FlowRun;
using Access = FileSystem::Access;

TEST(ErrorRecoveryTest, TheReportStandsAtTheCursorInTheModeAndColoursInForce) {
  FlowRun run;
  run.storeConfiguration(" 0 \r\n");
  run.files.failOn(testing::FaultyFileSystem::Call::Write, ENOSPC);
  run.type("3");
  const auto outcome = run.run();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->exitStatus, 61);
  expectScreen(run.model(), ExpectedScreen().put(1, 1, testing::zoneReport(61, 12)));
  EXPECT_EQ(run.model().mode, DisplayMode::EgaVga);
  EXPECT_EQ(run.model().egaBackground, 1);
  EXPECT_EQ(run.model().cell(1, 2).foreground, 15);
  EXPECT_EQ(run.model().cursorRow, 2);
}

TEST(ErrorRecoveryTest, ClosingTheWindowAtTheRecoveryReportStillEndsWithTheError) {
  FlowRun run;
  run.files.failOpen(Access::Write, EROFS);
  run.device.requestQuit();
  const auto outcome = run.run();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->exitStatus, 70);
  EXPECT_EQ(outcome->errorLine, "tablewright-quickstep: error 70 (Permission denied) at 15");
}

TEST(ErrorRecoveryTest, ABreakInATypedLineEndsWith130AfterAKey) {
  for (const bool keyTyped : {false, true}) {
    FlowRun run;
    run.storeConfiguration(" 1 \r\n");
    run.type("ye");
    run.device.press(keys::characterKey(keys::kBreak));
    if (keyTyped) run.type("k");
    const auto outcome = run.run();
    expectScreen(run.model(), testing::instructionsQuestion(AdapterKind::Monochrome, "ye*Break*")
                                  .put(13, 1, "Hit any key to return to system"));
    ASSERT_EQ(outcome.has_value(), keyTyped);
    if (keyTyped) {
      EXPECT_EQ(outcome->exitStatus, 130);
      EXPECT_EQ(outcome->errorLine, "");
    }
    EXPECT_EQ(run.configurationBytes(), " 1 \r\n");
  }
}

}  // namespace
}  // namespace twq
