// SPDX-License-Identifier: MIT
// How a run ends when something fails: the report where the learner can
// read it, and an exit status that says it failed.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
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

// Where the report is made, and the screen it stands on.
struct ReportCase {
  const char* name;
  const char* typed;  // the display kind at the adapter question, or none
  DisplayMode mode;
  int row;  // of the report
  int code;
  int location;
};

// Writing the kind typed finds the disk full, once the kind's mode is set;
// a directory of the file's name fails the reading, on the screen as found.
const ReportCase kReports[] = {
    {"on the text screen as found", "", DisplayMode::Text, 1, 75, 10},
    {"Monochrome", "1", DisplayMode::Text, 11, 61, 12},
    {"Cga", "2", DisplayMode::Cga, 1, 61, 12},
    {"EgaVga", "3", DisplayMode::EgaVga, 1, 61, 12},
};

void prepareReport(FlowRun& run, const ReportCase& c) {
  if (*c.typed == '\0') {
    std::filesystem::create_directory(testing::kConfigurationFile);
  } else {
    run.storeConfiguration(" 0 \r\n");
    run.files.failOn(testing::FaultyFileSystem::Call::Write, ENOSPC);
    run.type(c.typed);
  }
}

// Monochrome keeps the text screen, so its report follows the question.
ExpectedScreen reportScreen(const ReportCase& c) {
  const std::string report = testing::zoneReport(c.code, c.location);
  return c.row == 1 ? ExpectedScreen().put(1, 1, report)
                    : testing::adapterQuestion().put(c.row, 1, report);
}

std::string errorLineOf(const ReportCase& c) {
  const std::string message = c.code == 75 ? "Path/File access error" : "Disk full";
  return "tablewright-quickstep: error " + std::to_string(c.code) + " (" + message + ") at " +
         std::to_string(c.location);
}

// A window takes every screen along when the program ends, a terminal only
// those of the graphics modes: there the report waits for a key pressed
// after it appeared, or for the window to close, and the run then ends as
// it would have at once.
TEST(ErrorRecoveryTest, TheReportWaitsForAKeyWhereTheScreenWouldGoWithTheProgram) {
  enum class Then { Nothing, KeyTypedAhead, Key, Close };
  const std::set<DisplayMode> window{};
  const std::set<DisplayMode> terminal{DisplayMode::Text};
  for (const ReportCase& c : kReports) {
    for (const auto& kept : {window, terminal}) {
      for (const Then then : {Then::Nothing, Then::KeyTypedAhead, Then::Key, Then::Close}) {
        SCOPED_TRACE(std::string(c.name) + (kept.empty() ? ", window" : ", terminal") + ", then " +
                     std::to_string(static_cast<int>(then)));
        FlowRun run;
        run.device.setModesKeptAfterEnd(kept);
        prepareReport(run, c);
        if (then == Then::KeyTypedAhead) run.device.typeAhead("\r");
        if (then == Then::Key) run.type("k");
        if (then == Then::Close) run.device.requestQuit();
        const auto outcome = run.run();

        const bool holds = !kept.contains(c.mode);
        const bool ended = !holds || then == Then::Key || then == Then::Close;
        EXPECT_EQ(run.model().mode, c.mode);
        expectScreen(run.model(), reportScreen(c));
        ASSERT_EQ(outcome.has_value(), ended);
        if (ended) {
          EXPECT_EQ(outcome->exitStatus, c.code);
          EXPECT_EQ(outcome->errorLine, errorLineOf(c));
        }
      }
    }
  }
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
