// SPDX-License-Identifier: MIT
// How --progress reads the log and finds out what the terminal can show.
#include "app/progress_command.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "records/progress_report.h"
#include "support/environment_setting.h"
#include "support/temporary_directory.h"
#include "support/three_days_log.h"

namespace twq {
namespace {

// A directory given that is not there yet: no run has made it, and no run
// has been recorded there.
TEST(ReadResultsLogInTest, ADirectoryNotThereYetHoldsNoLog) {
  const testing::TemporaryDirectory directory;
  std::ofstream(directory.path() / "plain") << "x";
  const LogReading missing = readResultsLogIn(directory.path() / "nowhere" / "TBW-QSTP.TSV");
  EXPECT_EQ(missing.state, LogReading::State::Missing);
  // A file where the directory should be is a path that cannot be read.
  const LogReading wrong = readResultsLogIn(directory.path() / "plain" / "TBW-QSTP.TSV");
  EXPECT_EQ(wrong.state, LogReading::State::Unreadable);
  EXPECT_EQ(wrong.errnoValue, ENOTDIR);
}

using testing::EnvironmentSetting;

TEST(ChartStyleTest, ATerminalGetsBlocksInUtf8AndColoursWhereItsEntryHasThem) {
  const struct {
    const char* term;
    const char* locale;
    const char* noColour;
    bool blocks;
    bool colours;
  } cases[] = {
      {"xterm-256color", "C.UTF-8", nullptr, true, true},
      {"xterm-256color", "C", nullptr, false, true},
      {"vt100", "C.UTF-8", nullptr, true, false},
      {"no-such-terminal", "C.UTF-8", nullptr, true, false},
      {"xterm-256color", "C.UTF-8", "1", true, false},
      // An empty NO_COLOR asks for nothing.
      {"xterm-256color", "C.UTF-8", "", true, true},
  };
  int controller = -1;
  int terminal = -1;
  ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.locale);
    const EnvironmentSetting term("TERM", c.term);
    const EnvironmentSetting locale("LC_ALL", c.locale);
    const EnvironmentSetting noColour("NO_COLOR", c.noColour);
    const std::optional<ChartStyle> style = chartStyleFor(terminal);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->blockCharacters, c.blocks);
    if (c.colours) {
      EXPECT_EQ(style->levelColours[0], "\x1b[32m");
      EXPECT_EQ(style->levelColours[1], "\x1b[36m");
      EXPECT_EQ(style->levelColours[2], "\x1b[35m");
      EXPECT_FALSE(style->plain.empty());
    } else {
      EXPECT_EQ(style->levelColours[0], "");
      EXPECT_EQ(style->plain, "");
    }
  }
  close(controller);
  close(terminal);
  std::setlocale(LC_CTYPE, "C");
}

TEST(ChartStyleTest, APipeOrAFileGetsNoChart) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const EnvironmentSetting term("TERM", "xterm-256color");
  EXPECT_FALSE(chartStyleFor(ends[1]));
  close(ends[0]);
  close(ends[1]);
}

using testing::kThreeDaysLog;

const ChartStyle kBlocks{true, {}, {}};

TEST(ProgressOutputTest, ATerminalGetsTheTableThenTheChartAPipeOnlyTheTable) {
  const LogReading read{LogReading::State::Read, kThreeDaysLog, 0};
  const ProgressOutput piped = progressOutput("/home/ann/TBW-QSTP.TSV", read, std::nullopt);
  const ProgressSummary summary = summarizeResultsLog(kThreeDaysLog);
  const std::string note = "3 lines of the log could not be read and were left out.\n";
  EXPECT_EQ(piped.out,
            "Practice by day, from /home/ann/TBW-QSTP.TSV:\n\n" + progressTable(summary) + note);
  EXPECT_EQ(piped.err, "");
  EXPECT_EQ(piped.status, 0);
  const ProgressOutput shown = progressOutput("/home/ann/TBW-QSTP.TSV", read, kBlocks);
  EXPECT_EQ(shown.out, "Practice by day, from /home/ann/TBW-QSTP.TSV:\n\n" +
                           progressTable(summary) + "\n" + progressChart(summary, kBlocks) + note);
  EXPECT_EQ(shown.status, 0);
}

TEST(ProgressOutputTest, ALogWithoutRunsSaysSoInASentence) {
  const std::string header = std::string(resultsLogHeader());
  const struct {
    LogReading reading;
    std::string out;
    std::string err;
    int status;
  } cases[] = {
      {{LogReading::State::Missing, "", 0},
       "No run has been recorded yet: there is no /s/TBW-QSTP.TSV.\n",
       "",
       0},
      {{LogReading::State::Read, "", 0},
       "No run has been recorded yet in /s/TBW-QSTP.TSV.\n",
       "",
       0},
      {{LogReading::State::Read, header, 0},
       "No run has been recorded yet in /s/TBW-QSTP.TSV.\n",
       "",
       0},
      {{LogReading::State::Read, header + "scribbles\n", 0},
       "No run could be read from /s/TBW-QSTP.TSV.\n"
       "1 line of the log could not be read and was left out.\n",
       "",
       0},
      {{LogReading::State::Unreadable, "", EACCES},
       "",
       "tablewright-quickstep: cannot read /s/TBW-QSTP.TSV: Permission denied\n",
       1},
      {{LogReading::State::Unreadable, "", ELOOP},
       "",
       "tablewright-quickstep: cannot read /s/TBW-QSTP.TSV: Too many levels of symbolic links\n",
       1},
  };
  for (const auto& c : cases) {
    for (const std::optional<ChartStyle>& chart : {std::optional<ChartStyle>(), {kBlocks}}) {
      const ProgressOutput output = progressOutput("/s/TBW-QSTP.TSV", c.reading, chart);
      EXPECT_EQ(output.out, c.out);
      EXPECT_EQ(output.err, c.err);
      EXPECT_EQ(output.status, c.status);
    }
  }
}

}  // namespace
}  // namespace twq
