// SPDX-License-Identifier: MIT
// The run's line in the results log, as a learner's runs leave it: one line
// for every run that posed a problem, however the run ended, with the same
// counts as the results table; none for a run that posed none; and a log
// that cannot be written changes nothing of the run but one line for
// standard error.
#include "records/results_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "expected_frames.h"
#include "file_errnos.h"
#include "flow/results_logging.h"
#include "flow_run.h"
#include "level_one_factors.h"
#include "screen/keys.h"

namespace twq {
namespace {

using testing::FlowRun;
using testing::levelOneProducts;
using Call = testing::FaultyFileSystem::Call;

// The headless device's clock starts at 2024-03-04T09:00:00+01:00.
constexpr LocalTime kRunStart{1709539200, 60};

std::string logText() {
  std::ifstream in(kResultsLogName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines after the header.
std::vector<std::string> loggedLines() {
  std::istringstream in(logText());
  std::string line;
  std::vector<std::string> lines;
  if (std::getline(in, line)) {
    EXPECT_TRUE(isResultsLogHeader(line)) << line;
  }
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string endTimeOf(const FlowRun& run) {
  std::array<char, kIsoTimeLength> text{};
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(run.device.now()).count();
  formatIsoTime(calendarTimeOf({kRunStart.secondsSinceEpoch + seconds, kRunStart.utcOffsetMinutes}),
                text);
  return {text.data(), text.size()};
}

constexpr const char* kNoLevel = "\t0\t0\t0\t0\t0";
// A flow run's start and its learner, none.
constexpr const char* kRunStartAndNoLearner = "\t2024-03-04T09:00:00+01:00\t";

TEST(ResultsLogFlowTest, EveryEndingOfARunThatPosedAProblemWritesItsLine) {
  const std::vector<std::string> products = levelOneProducts(2);
  const std::string first = products[0] + "\r";
  const std::string breakKey(1, keys::kBreak);
  const struct {
    const char* name;
    std::string keys;
    bool quitAfterKeys;
    std::string expected;  // after the end time
    // Where the line was written before the run's end: as the results
    // table was left, not after the closing screen.
    const char* endTime = nullptr;
  } cases[] = {
      {"results and Enter", "n\r12\r" + first + "0\r0\r0\rn\r\r", false,
       "\tMonochrome\tresults\t2\t1\t0\t0\t1", "2024-03-04T09:00:32+01:00"},
      // End Program at the menu after a drill: no results table.
      {"menu", "n\r11\r" + first + "y\r4", false, "\tMonochrome\tmenu\t1\t1\t0\t0\t0"},
      // The window closed (or a quit signal) in the middle of the second
      // problem: posed, not counted.
      {"quit in a drill", "n\r12\r" + first, true, "\tMonochrome\tquit\t2\t1\t0\t0\t0"},
      {"quit at the count question", "n\r11\r" + first + "y\r1", true,
       "\tMonochrome\tquit\t1\t1\t0\t0\t0"},
      // The learner saw the table; the end came before Enter.
      {"quit at the results", "n\r11\r" + first + "n\r", true,
       "\tMonochrome\tresults\t1\t1\t0\t0\t0"},
      {"break in an answer", "n\r12\r" + first + "7" + breakKey + "x", false,
       "\tMonochrome\tbreak\t2\t1\t0\t0\t0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowRun run;
    run.storeConfiguration(" 1 \r\n");
    run.type(c.keys);
    if (c.quitAfterKeys) run.device.requestQuit();
    const auto outcome = run.run();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->logProblem, "");
    EXPECT_EQ(loggedLines(),
              std::vector<std::string>{(c.endTime != nullptr ? c.endTime : endTimeOf(run)) +
                                       c.expected + kNoLevel + kNoLevel + kRunStartAndNoLearner});
  }
}

// The line is written as the results table is left: a page reloaded or a
// window closed while the closing screen stands finds it kept, and the
// run's end writes no second one.
TEST(ResultsLogFlowTest, TheLineIsThereWhileTheClosingScreenStands) {
  const std::vector<std::string> products = levelOneProducts(1);
  FlowRun run;
  run.storeConfiguration(" 1 \r\n");
  run.type("n\r11\r" + products[0] + "\rn\r\r");
  std::optional<std::vector<std::string>> atClosing;
  run.device.watchScreens([&](const ScreenModel& model) {
    if (!atClosing && screenRows(model)[8].find("THANK YOU FOR USING") != std::string::npos) {
      atClosing = loggedLines();
    }
  });
  ASSERT_TRUE(run.run());
  ASSERT_TRUE(atClosing) << "no closing screen";
  ASSERT_EQ(atClosing->size(), 1U);
  EXPECT_NE(atClosing->front().find("\tresults\t1\t1\t"), std::string::npos);
  EXPECT_EQ(loggedLines(), *atClosing);
}

TEST(ResultsLogFlowTest, ARunThatPosedNoProblemWritesNothing) {
  const struct {
    const char* name;
    std::string keys;
    bool quitAfterKeys;
  } cases[] = {
      {"End Program at the first menu", "n\r4", false},
      {"a drill of no problems", "n\r10\rn\r\r", false},
      {"quit at the menu", "n\r", true},
      {"quit at the adapter question", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowRun run;
    if (c.keys.empty()) {
      run.storeConfiguration(" 0 \r\n");
    } else {
      run.storeConfiguration(" 3 \r\n");
    }
    run.type(c.keys);
    if (c.quitAfterKeys) run.device.requestQuit();
    ASSERT_TRUE(run.run());
    EXPECT_FALSE(std::filesystem::exists(kResultsLogName));
  }
}

// Where the table counts a problem, so does the line, level by level.
TEST(ResultsLogFlowTest, TheCountsOfTheLineAreThoseOfTheResultsTable) {
  const std::vector<std::string> p = levelOneProducts(4);
  FlowRun run;
  run.storeConfiguration(" 1 \r\n");
  // Level 1: right at the first, the second and the third try, and never;
  // then one problem of level 3 never right; the results, and Enter.
  run.type("n\r14\r" + p[0] + "\r" + "0\r" + p[1] + "\r" + "0\r0\r" + p[2] + "\r" + "0\r0\r0\r" +
           "y\r31\r\r\r\rn\r\r");
  const auto outcome = run.run();
  ASSERT_TRUE(outcome);
  const std::vector<std::string> lines = loggedLines();
  ASSERT_EQ(lines.size(), 1U);
  const std::optional<LoggedRun> logged = parseResultsLogLine(lines[0]);
  ASSERT_TRUE(logged) << lines[0];
  EXPECT_EQ(logged->results.levels[0], (LevelCounts{4, 1, 1, 1, 1}));
  EXPECT_EQ(logged->results.levels[1], (LevelCounts{}));
  EXPECT_EQ(logged->results.levels[2], (LevelCounts{1, 0, 0, 0, 1}));

  const auto table =
      std::find_if(run.device.waits().begin(), run.device.waits().end(),
                   [](const HeadlessDevice::WaitRecord& wait) {
                     return wait.rows()[19].find("Press the <Enter/Return>") != std::string::npos;
                   });
  ASSERT_NE(table, run.device.waits().end());
  // The columns where the table's counts end: one digit each here.
  constexpr int kCountEnds[] = {33, 46, 59, 70};
  for (int level = 1; level <= 3; ++level) {
    const LevelCounts& counts = logged->results.levels[static_cast<std::size_t>(level - 1)];
    const Count columns[] = {counts.firstTry, counts.secondTry, counts.thirdTry, counts.neverRight};
    for (int column = 0; column < 4; ++column) {
      ASSERT_LT(columns[column], 10);
      const char digit = columns[column] == 0 ? ' ' : static_cast<char>('0' + columns[column]);
      const auto shown = [&](int at) {
        return static_cast<char>(table->screen.cell(8 + 2 * level, at).code);
      };
      EXPECT_EQ(shown(kCountEnds[column]), digit) << "level " << level << ", column " << column + 1;
      EXPECT_EQ(shown(kCountEnds[column] - 1), ' ');
    }
  }
}

const std::string kProblemPrefix =
    "tablewright-quickstep: this run's results could not be added to TBW-QSTP.TSV: ";

// The run as the learner meets it: its screens at every wait and its end.
struct SeenRun {
  std::vector<std::vector<std::string>> waits;
  std::vector<std::string> lastScreen;
  int exitStatus = -1;
  std::string errorLine;
};

SeenRun seen(const FlowRun& run, const RunOutcome& outcome) {
  SeenRun result{{}, run.rows(), outcome.exitStatus, outcome.errorLine};
  for (const auto& wait : run.device.waits()) result.waits.push_back(wait.rows());
  return result;
}

TEST(ResultsLogFlowTest, ALogThatCannotBeWrittenChangesNothingButALineForStandardError) {
  const std::string keys = "n\r11\r" + levelOneProducts(1)[0] + "\rn\r\r";
  const std::string earlier =
      std::string(resultsLogHeader()) +
      "2024-03-01T17:00:00+01:00\tCGA\tresults\t1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";
  SeenRun unhindered;
  {
    FlowRun run;
    run.storeConfiguration(" 1 \r\n");
    run.type(keys);
    const auto outcome = run.run();
    ASSERT_TRUE(outcome);
    unhindered = seen(run, *outcome);
  }
  const struct {
    Call call;
    bool logBefore;  // the last byte is read only from a log that has one
    bool lineAdded;  // the failure comes once the line is written
  } calls[] = {
      {Call::Open, false, false},  {Call::Size, false, false}, {Call::ReadAt, true, false},
      {Call::Write, false, false}, {Call::Flush, false, true}, {Call::Close, true, true},
  };
  for (const auto& c : calls) {
    for (const testing::ErrnoCase& e : testing::kFileErrnos) {
      SCOPED_TRACE("call " + std::to_string(static_cast<int>(c.call)) + ", errno " +
                   std::to_string(e.errnoValue));
      FlowRun run;
      run.storeConfiguration(" 1 \r\n");
      if (c.logBefore) std::ofstream(kResultsLogName, std::ios::binary) << earlier;
      if (c.call == Call::Open) {
        run.files.failOpen(FileSystem::Access::Append, e.errnoValue);
      } else {
        run.files.failOn(c.call, e.errnoValue);
      }
      run.type(keys);
      const auto outcome = run.run();
      ASSERT_TRUE(outcome);
      const SeenRun hindered = seen(run, *outcome);
      EXPECT_EQ(hindered.waits, unhindered.waits);
      EXPECT_EQ(hindered.lastScreen, unhindered.lastScreen);
      EXPECT_EQ(hindered.exitStatus, 0);
      EXPECT_EQ(hindered.errorLine, "");
      EXPECT_EQ(outcome->logProblem, resultsLogProblem(e.errnoValue));
      EXPECT_TRUE(outcome->logProblem.starts_with(kProblemPrefix));
      EXPECT_EQ(outcome->logProblem.find('\n'), std::string::npos);
      if (!c.lineAdded) {
        EXPECT_EQ(logText(), c.logBefore ? earlier : "");
      }
      EXPECT_EQ(run.files.openDescriptors(), 0);
    }
  }
}

TEST(ResultsLogFlowTest, TheLineForStandardErrorSaysWhyInPlainWords) {
  const struct {
    int errnoValue;
    const char* reason;
  } cases[] = {
      {ELOOP, "it is a symbolic link"},    {ENXIO, "it is not a regular file"},
      {EISDIR, "a folder has its name"},   {EROFS, "Read-only file system"},
      {ENOSPC, "No space left on device"},
  };
  for (const auto& [errnoValue, reason] : cases) {
    EXPECT_EQ(resultsLogProblem(errnoValue), kProblemPrefix + reason);
  }
}

// What a parent may find in the log's place: the run goes on as ever.
TEST(ResultsLogFlowTest, AFolderOrALinkInTheLogsPlaceIsLeftAlone) {
  const std::string keys = "n\r11\r" + levelOneProducts(1)[0] + "\rn\r\r";
  for (const bool folder : {true, false}) {
    FlowRun run;
    run.storeConfiguration(" 1 \r\n");
    if (folder) {
      std::filesystem::create_directory(kResultsLogName);
    } else {
      std::ofstream("elsewhere") << "kept";
      std::filesystem::create_symlink("elsewhere", kResultsLogName);
    }
    run.type(keys);
    const auto outcome = run.run();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->exitStatus, 0);
    EXPECT_EQ(outcome->logProblem,
              kProblemPrefix + (folder ? "a folder has its name" : "it is a symbolic link"));
    expectScreen(run.model(), testing::closingScreen(3));
    if (!folder) {
      std::ifstream in("elsewhere");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    }
  }
}

TEST(ResultsLogFlowTest, TheEndingIsTheErrorTheResultsTheCutOrElseTheMenu) {
  const RunOutcome closed{0, "", ""};
  const RunOutcome reported{61, "tablewright-quickstep: error 61 (Disk full) at 12", ""};
  RunState beforeResults;
  RunState afterResults;
  afterResults.resultsShown = true;
  const struct {
    const RunState& state;
    const RunOutcome& outcome;
    std::optional<RunEnding> cutShort;
    RunEnding expected;
  } cases[] = {
      {beforeResults, closed, std::nullopt, RunEnding::Menu},
      {beforeResults, closed, RunEnding::Quit, RunEnding::Quit},
      {beforeResults, closed, RunEnding::Break, RunEnding::Break},
      {afterResults, closed, std::nullopt, RunEnding::Results},
      {afterResults, closed, RunEnding::Quit, RunEnding::Results},
      {beforeResults, reported, std::nullopt, RunEnding::Error},
      // A window closed while the report waits for its key.
      {beforeResults, reported, RunEnding::Quit, RunEnding::Error},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(endingOf(c.state, c.outcome, c.cutShort), c.expected);
  }
}

// No learner's keys bring an error report once a problem is posed, but
// should one come, the line names its code.
TEST(ResultsLogFlowTest, AnErrorEndingNamesItsCode) {
  FlowRun run;
  RunState state;
  state.adapter = AdapterKind::Cga;
  state.posed.increment(2);
  state.records = &run.records;
  RunOutcome outcome{57, "tablewright-quickstep: error 57 (Device I/O error) at 32", ""};
  logRunResults(run.screen, state, outcome, std::nullopt);
  EXPECT_EQ(outcome.logProblem, "");
  // Records never begun: no start.
  EXPECT_EQ(loggedLines(), std::vector<std::string>{endTimeOf(run) + "\tCGA\terror 57" + kNoLevel +
                                                    "\t1\t0\t0\t0\t0" + kNoLevel + "\t\t"});
}

}  // namespace
}  // namespace twq
