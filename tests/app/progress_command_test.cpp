// SPDX-License-Identifier: MIT
// How --progress reads the log and finds out what the terminal can show.
#include "app/progress_command.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "records/progress_report.h"
#include "support/environment_setting.h"
#include "support/temporary_directory.h"
#include "support/three_days_log.h"
#include "support/two_learners_logs.h"

namespace twq {
namespace {

// A directory given that is not there yet: no run has made it, and no run
// has been recorded there.
TEST(ReadResultsLogInTest, ADirectoryNotThereYetHoldsNoLog) {
  // Both paths below lie in a directory made for this test, so whether their parents exist depends
  // on nothing else on the machine.
  const testing::TemporaryDirectory directory;
  // The stream is a temporary that closes at the end of this statement, so the file is on disk
  // before it is used as a directory below.
  std::ofstream(directory.path() / "plain") << "x";
  const LogScan missing = readResultsLogIn(directory.path() / "nowhere" / "TBW-QSTP.TSV").scan;
  // The parent directory itself is absent here, not just the log in it, and that still counts as a
  // missing log and not as an error.
  EXPECT_EQ(missing.state, LogScan::State::Missing);
  // A file where the directory should be is a path that cannot be read.
  const LogScan wrong = readResultsLogIn(directory.path() / "plain" / "TBW-QSTP.TSV").scan;
  EXPECT_EQ(wrong.state, LogScan::State::Unreadable);
  // The errno is kept beside the state because the state alone cannot tell this case from, say, a
  // refused permission.
  EXPECT_EQ(wrong.errnoValue, ENOTDIR);
}

using testing::EnvironmentSetting;

TEST(ChartStyleTest, ATerminalGetsBlocksInUtf8AndColoursWhereItsEntryHasThem) {
  // The two answers vary apart: the locale decides the blocks, the terminal's entry and NO_COLOR
  // the colours. So vt100 under C.UTF-8 gets blocks without colours, and xterm-256color under C
  // gets colours without blocks.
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
  // A pseudo-terminal gives the test a real terminal descriptor even where it runs without one. On
  // failure neither descriptor is usable, so the test stops here.
  ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.locale);
    // The three settings are named objects so that they last to the end of the loop's body, past
    // the call of chartStyleFor. LC_ALL outranks LC_CTYPE and LANG, so the locale of the machine
    // has no say.
    const EnvironmentSetting term("TERM", c.term);
    const EnvironmentSetting locale("LC_ALL", c.locale);
    const EnvironmentSetting noColour("NO_COLOR", c.noColour);
    const std::optional<ChartStyle> style = chartStyleFor(terminal);
    // This has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(style);
    EXPECT_EQ(style->blockCharacters, c.blocks);
    if (c.colours) {
      // The standard foreground codes: 32 is green, 36 cyan and 35 magenta.
      EXPECT_EQ(style->levelColours[0], "\x1b[32m");
      EXPECT_EQ(style->levelColours[1], "\x1b[36m");
      EXPECT_EQ(style->levelColours[2], "\x1b[35m");
      EXPECT_FALSE(style->plain.empty());
    } else {
      // Without colours the texts are empty, not absent, so the style has the same shape in both
      // cases.
      EXPECT_EQ(style->levelColours[0], "");
      EXPECT_EQ(style->plain, "");
    }
  }
  close(controller);
  close(terminal);
  // The locale belongs to the whole process, so it goes back to "C", the one a program starts in,
  // before other tests run.
  std::setlocale(LC_CTYPE, "C");
}

TEST(ChartStyleTest, APipeOrAFileGetsNoChart) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The same TERM got a chart on the terminal above, so a refusal here can only come from the kind
  // of descriptor.
  const EnvironmentSetting term("TERM", "xterm-256color");
  EXPECT_FALSE(chartStyleFor(ends[1]));
  close(ends[0]);
  close(ends[1]);
}

using testing::kThreeDaysLog;

// Blocks with no colour texts, the style a terminal such as vt100 gets above.
const ChartStyle kBlocks{true, {}, {}};

// The logs' texts as readResultsLogIn would have read them.
ReadLog readText(std::string_view runs, std::string_view problems = "") {
  ReadLog read;
  // State Read with errno 0 stands for a successful read, so what progressOutput says depends on
  // the lines added below.
  read.scan = {LogScan::State::Read, 0};
  // The runs and the problems go into separate collectors, line by line. The lambdas capture by
  // reference, so they fill the object that is returned.
  forEachLine(runs, [&](const LogLine& line) { read.runs.add(line); });
  forEachLine(problems, [&](const LogLine& line) { read.problems.add(line); });
  return read;
}

// The default request, with no window size, no learner and no chart style set, stands for output
// that goes to a pipe.
ProgressRequest piped() {
  return {};
}

// Only the window's size is set; the learner stays open for the caller to choose.
ProgressRequest terminalOf(std::size_t width, std::size_t height) {
  ProgressRequest request;
  request.view.width = width;
  request.view.height = height;
  return request;
}

// The widest line, in characters.
std::size_t widestLine(const std::string& text) {
  std::size_t widest = 0;
  std::size_t width = 0;
  for (const char c : text) {
    if (c == '\n') {
      widest = std::max(widest, width);
      width = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++width;
    }
  }
  return widest;
}

// Counts newlines, so a line counts once it has been ended.
std::size_t lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ProgressOutputTest, APipeGetsEveryDayAndATerminalWithEveryDayTheChartToo) {
  const ReadLog read = readText(kThreeDaysLog);
  const ProgressOutput shown = progressOutput("/home/ann/TBW-QSTP.TSV", read, piped());
  // The expected table and chart come from the same log through summarizeResultsLog, so this test
  // checks how the output is put together, not how a table looks.
  const ProgressSummary summary = summarizeResultsLog(kThreeDaysLog);
  const std::string note = "3 lines of the log could not be read and were left out.\n";
  EXPECT_TRUE(shown.out.starts_with("Progress, from /home/ann/TBW-QSTP.TSV:\n\n")) << shown.out;
  EXPECT_NE(shown.out.find(progressTable(summary)), std::string::npos) << shown.out;
  EXPECT_TRUE(shown.out.ends_with(note));
  EXPECT_EQ(shown.err, "");
  EXPECT_EQ(shown.status, 0);
  ProgressRequest all;
  all.chart = kBlocks;
  const ProgressOutput charted = progressOutput("/home/ann/TBW-QSTP.TSV", read, all);
  // The chart goes between the table and the note: the note is cut off the piped output, a blank
  // line and the chart follow, and the note is put back last.
  EXPECT_EQ(charted.out, shown.out.substr(0, shown.out.size() - note.size()) + "\n" +
                             progressChart(summary, kBlocks) + note);
}

TEST(ProgressOutputTest, EachLearnerApartOrOneAlone) {
  const testing::TwoLearnersLogs logs = testing::twoLearnersLogs();
  const ReadLog read = readText(logs.runs, logs.problems);
  const std::string both = progressOutput("/s/TBW-QSTP.TSV", read, piped()).out;
  EXPECT_NE(both.find("Learner: Ann\n"), std::string::npos) << both;
  EXPECT_NE(both.find("Learner: Ben\n"), std::string::npos);
  // find gives the first place of each heading, so this compares where the two sections begin.
  EXPECT_LT(both.find("Learner: Ann"), both.find("Learner: Ben"));
  ProgressRequest onlyBen = piped();
  onlyBen.learner = "Ben";
  const std::string ben = progressOutput("/s/TBW-QSTP.TSV", read, onlyBen).out;
  EXPECT_TRUE(ben.starts_with("Progress of Ben, from /s/TBW-QSTP.TSV:\n\n")) << ben;
  EXPECT_NE(ben.find("3 \u00d7 4: missed 3 times of 3, never right twice"), std::string::npos);
  EXPECT_EQ(ben.find("7 \u00d7 8"), std::string::npos) << "Ann's fact";
  ProgressRequest nobody = piped();
  nobody.learner = "Cleo";
  // A learner without runs is answered with a sentence that names both the learner and the log, in
  // place of an empty table.
  EXPECT_EQ(progressOutput("/s/TBW-QSTP.TSV", read, nobody).out,
            "No run of Cleo has been recorded in /s/TBW-QSTP.TSV.\n");
}

// On a terminal the whole output fits the window, the prompt's line left
// over, and no line wraps, whatever the learners' names.
TEST(ProgressOutputTest, ATerminalsWindowHoldsTheWholeOutput) {
  testing::TwoLearnersLogs logs = testing::twoLearnersLogs();
  // Ben's name as long as a name may be.
  const std::string longest = "Benedict Alexander Maximilian Fitzgerald";
  // The name alone fills a window 40 wide. With "Learner: " before it, the line would be 49
  // characters and wrap.
  ASSERT_EQ(longest.size(), 40U);
  for (std::string* log : {&logs.runs, &logs.problems}) {
    // The new name begins with "Ben" too, so the search must go on behind it or it would find the
    // same place for ever. With the tab at 10, the name fills 11 to 50 and the search resumes at
    // 51. The tab in the pattern keeps the match to the start of a field.
    for (std::size_t at = 0; (at = log->find("\tBen", at)) != std::string::npos;) {
      log->replace(at + 1, 3, longest);
      at += 1 + longest.size();
    }
  }
  const ReadLog read = readText(logs.runs, logs.problems);
  // The height given is one less than the window in the case's name, which leaves the prompt its
  // line: 80 x 25 becomes 24. The grid flag tells whether the per-level grid is expected. At width
  // 40 the same learner loses it at height 24 and has it at 59, so there the height decides.
  const struct {
    const char* name;
    std::size_t width;
    std::size_t height;
    const char* learner;
    bool grid;
  } cases[] = {
      {"80 x 25, one learner", 80, 24, "Ann", true},
      {"80 x 25, both", 80, 24, nullptr, false},
      {"40 x 25, one learner", 40, 24, "Benedict Alexander Maximilian Fitzgerald", false},
      {"40 x 60, one learner", 40, 59, "Benedict Alexander Maximilian Fitzgerald", true},
      {"40 x 80, both", 40, 79, nullptr, true},
      {"120 x 50, both", 120, 49, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressRequest request = terminalOf(c.width, c.height);
    if (c.learner != nullptr) request.learner = c.learner;
    const std::string out = progressOutput("/s/TBW-QSTP.TSV", read, request).out;
    EXPECT_LE(lines(out), c.height) << out;
    EXPECT_LE(widestLine(out), c.width) << out;
    EXPECT_EQ(out.find("Level 1, latest:") != std::string::npos, c.grid) << out;
  }
}

TEST(ProgressOutputTest, ALogWithoutRunsSaysSoInASentence) {
  const std::string header = std::string(resultsLogHeader());
  // Makes a reading that failed before any line was seen: a state and an errno, with no runs or
  // problems.
  const auto unread = [](LogScan::State state, int errnoValue) {
    ReadLog read;
    read.scan = {state, errnoValue};
    return read;
  };
  // A missing or empty log is an ordinary answer, on out with status 0. An unreadable one leaves
  // out empty and gives its reason on err with status 1. ELOOP and ENXIO expect wordings that name
  // the kind of file found.
  const struct {
    ReadLog reading;
    std::string out;
    std::string err;
    int status;
  } cases[] = {
      {unread(LogScan::State::Missing, 0),
       "No run has been recorded yet: there is no /s/TBW-QSTP.TSV.\n", "", 0},
      {readText(""), "No run has been recorded yet in /s/TBW-QSTP.TSV.\n", "", 0},
      {readText(header), "No run has been recorded yet in /s/TBW-QSTP.TSV.\n", "", 0},
      {readText(header + "scribbles\n"),
       "No run could be read from /s/TBW-QSTP.TSV.\n"
       "1 line of the log could not be read and was left out.\n",
       "", 0},
      {unread(LogScan::State::Unreadable, EACCES), "",
       "tablewright-quickstep: cannot read /s/TBW-QSTP.TSV: Permission denied\n", 1},
      {unread(LogScan::State::Unreadable, ELOOP), "",
       "tablewright-quickstep: cannot read /s/TBW-QSTP.TSV: it is a symbolic link\n", 1},
      {unread(LogScan::State::Unreadable, ENXIO), "",
       "tablewright-quickstep: cannot read /s/TBW-QSTP.TSV: it is not a regular file\n", 1},
  };
  for (const auto& c : cases) {
    // With no run to lay out, the window makes no difference, so both requests must give the same
    // text.
    for (const ProgressRequest& request : {piped(), terminalOf(80, 24)}) {
      const ProgressOutput output = progressOutput("/s/TBW-QSTP.TSV", c.reading, request);
      EXPECT_EQ(output.out, c.out);
      EXPECT_EQ(output.err, c.err);
      EXPECT_EQ(output.status, c.status);
    }
  }
}

}  // namespace
}  // namespace twq
