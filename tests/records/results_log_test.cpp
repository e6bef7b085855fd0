// SPDX-License-Identifier: MIT
// The results log's lines as they are made and read back, and their
// appending to the file: the header of a new file, the safeguards of the
// configuration file, and the errno of every call that can fail.
#include "records/results_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "records/results_log_days.h"
#include "records/results_log_file.h"
#include "records/results_on_end.h"
#include "support/faulty_file_system.h"
#include "support/folder_test.h"
#include "support/temporary_directory.h"
#include "support/three_days_log.h"

namespace twq {
namespace {

using testing::FaultyFileSystem;
using testing::TemporaryDirectory;
using Call = FaultyFileSystem::Call;

// Follows a run's results from the struct to a line of tab-separated columns, back through the
// parser, into day-by-day sums, and out to a file. The file tests append through a
// FaultyFileSystem, which can make a chosen call fail and counts the descriptors left open; the
// calls under test hand back 0 or an errno. The last tests cover results kept in advance for a
// sudden end: keeping, writing and forgetting act on state shared between calls, so their order
// decides what reaches the log.
constexpr CalendarTime kMonday{2024, 3, 4, 9, 5, 7, 60};

// The five counts are posed, right at the 1st, 2nd and 3rd try, and never right; 3 + 1 + 0 + 1
// makes the 5 posed, as the parser refuses more outcomes than problems. Start and learner stay
// unset, which gives the two empty columns at the end of the expected lines.
RunResults levelOneRun(RunEnding ending, int errorCode = 0) {
  RunResults results;
  results.display = AdapterKind::EgaVga;
  results.ending = ending;
  results.errorCode = errorCode;
  results.levels[0] = {5, 3, 1, 0, 1};
  return results;
}

TEST(ResultsLogTest, TheHeaderNamesEveryColumnOfALine) {
  const std::string header(resultsLogHeader());
  EXPECT_EQ(header,
            "end time\tdisplay\tending"
            "\tlevel 1 posed\tlevel 1 1st try\tlevel 1 2nd try\tlevel 1 3rd try"
            "\tlevel 1 never right"
            "\tlevel 2 posed\tlevel 2 1st try\tlevel 2 2nd try\tlevel 2 3rd try"
            "\tlevel 2 never right"
            "\tlevel 3 posed\tlevel 3 1st try\tlevel 3 2nd try\tlevel 3 3rd try"
            "\tlevel 3 never right\tstart time\tlearner\n");
  const std::string line(resultsLogLine(kMonday, levelOneRun(RunEnding::Results)).text());
  // Equal numbers of tabs mean equal numbers of columns: 3 for the run, 15 counts, then start time
  // and learner, 20 in all. A column added to just one of the two functions fails here.
  EXPECT_EQ(std::count(header.begin(), header.end(), '\t'),
            std::count(line.begin(), line.end(), '\t'));
  EXPECT_TRUE(isResultsLogHeader(header));
  // Takes off the line feed and puts a carriage return and line feed in its place, as an editor
  // may leave the file.
  EXPECT_TRUE(isResultsLogHeader(header.substr(0, header.size() - 1) + "\r\n"));
  EXPECT_FALSE(isResultsLogHeader(line));
  // That of a log begun before the start and the learner were kept.
  EXPECT_TRUE(isResultsLogHeader(header.substr(0, header.find("\tstart time")) + "\n"));
}

TEST(ResultsLogTest, ALineHoldsTheEndTimeTheDisplayTheEndingAndTheCountsOfEachLevel) {
  RunResults allLevels;
  allLevels.display = AdapterKind::Monochrome;
  allLevels.ending = RunEnding::Quit;
  // Outcomes may fall short of the problems posed, as when a run ends with one unanswered: level 1
  // has 11 for 12, level 3 has 99999 for 100000.
  allLevels.levels = {LevelCounts{12, 10, 1, 0, 0}, LevelCounts{0, 0, 0, 0, 0},
                      LevelCounts{100000, 99990, 3, 2, 4}};
  RunResults cga = levelOneRun(RunEnding::Menu);
  cga.display = AdapterKind::Cga;
  RunResults named = levelOneRun(RunEnding::Results);
  // The last number is the offset from UTC in minutes: 60 is written as +01:00.
  named.start = CalendarTime{2024, 3, 4, 9, 0, 0, 60};
  named.learner.append("Zoë");
  const struct {
    RunResults results;
    const char* expected;
  } cases[] = {
      {levelOneRun(RunEnding::Results),
       "2024-03-04T09:05:07+01:00\tEGA/"
       "VGA\tresults\t5\t3\t1\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\n"},
      {cga,
       "2024-03-04T09:05:07+01:00\tCGA\tmenu\t5\t3\t1\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\n"},
      {levelOneRun(RunEnding::Break),
       "2024-03-04T09:05:07+01:00\tEGA/"
       "VGA\tbreak\t5\t3\t1\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\n"},
      {levelOneRun(RunEnding::Error, 61),
       "2024-03-04T09:05:07+01:00\tEGA/VGA\terror "
       "61\t5\t3\t1\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\n"},
      {allLevels,
       "2024-03-04T09:05:07+01:00\tMonochrome\tquit\t12\t10\t1\t0\t0\t0\t0\t0\t0\t0"
       "\t100000\t99990\t3\t2\t4\t\t\n"},
      {named,
       "2024-03-04T09:05:07+01:00\tEGA/VGA\tresults\t5\t3\t1\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"
       "\t2024-03-04T09:00:00+01:00\tZo\u00eb\n"},
  };
  for (const auto& [results, expected] : cases) {
    const std::string line(resultsLogLine(kMonday, results).text());
    EXPECT_EQ(line, expected);
    const std::optional<LoggedRun> parsed = parseResultsLogLine(line);
    // Stops the test on a failed parse, because the lines below dereference the result.
    ASSERT_TRUE(parsed) << line;
    EXPECT_EQ(parsed->end, kMonday);
    // Comparing the whole struct makes this a round trip: a field that is written but not read
    // back, or the reverse, shows up even where the text is as expected.
    EXPECT_EQ(parsed->results, results);
  }
}

TEST(ResultsLogTest, ReadsLinesWithTheirLineEndsAndNothingThatIsNotALineOfTheLog) {
  // Has 18 columns, ending with the counts. The parser takes 18 or 20; the cases below with 17, 19
  // and 21 are refused.
  const std::string good =
      "2024-03-04T09:05:07+01:00\tCGA\tresults\t5\t3\t1\t0\t1\t0\t0\t0\t0\t0\t2\t1\t0\t0\t0";
  EXPECT_TRUE(parseResultsLogLine(good));
  // As lines were written before the start and the learner were kept.
  const std::optional<LoggedRun> older = parseResultsLogLine(good + "\r\n");
  ASSERT_TRUE(older);
  // A missing start is an empty optional, not a time of zero, and a missing learner is an empty
  // name.
  EXPECT_FALSE(older->results.start);
  EXPECT_EQ(older->results.learner.text(), "");
  EXPECT_TRUE(parseResultsLogLine(good + "\n"));
  EXPECT_TRUE(parseResultsLogLine(good + "\r\n"));
  // Begins with a tab and the first count, so tail.substr(2) drops the 5 and lets a case put
  // another value there. With 4 in its place, the outcomes 3 + 1 + 0 + 1 exceed the problems
  // posed. The ten-digit count would fit a 32-bit int and is refused all the same.
  const std::string tail = "\t5\t3\t1\t0\t1\t0\t0\t0\t0\t0\t2\t1\t0\t0\t0";
  for (const std::string& bad : {
           std::string(), std::string(resultsLogHeader()),
           good + "\t0",                                       // a column too many
           good + "\t2024-03-04T09:00:00+01:00\tAnn\t",        // three too many
           good + "\t2024-03-04\tAnn",                         // no start time
           good + "\t\tAnn\x01",                               // no learner's name
           good.substr(0, good.rfind('\t')),                   // one too few
           "2024-03-04\tCGA\tresults" + tail,                  // no time of day
           "2024-03-04T09:05:07+01:00\tVGA\tresults" + tail,   // no such display
           "2024-03-04T09:05:07+01:00\tCGA\tended" + tail,     // no such ending
           "2024-03-04T09:05:07+01:00\tCGA\terror" + tail,     // an error without its code
           "2024-03-04T09:05:07+01:00\tCGA\terror 0" + tail,   // nor code 0
           "2024-03-04T09:05:07+01:00\tCGA\terror -5" + tail,  //
           "2024-03-04T09:05:07+01:00\tCGA\tresults\t-5" + tail.substr(2),
           "2024-03-04T09:05:07+01:00\tCGA\tresults\t5.0" + tail.substr(2),
           "2024-03-04T09:05:07+01:00\tCGA\tresults\t" + tail.substr(3),  // an empty count
           "2024-03-04T09:05:07+01:00\tCGA\tresults\t1234567890" + tail.substr(2),
           // More outcomes than problems posed.
           "2024-03-04T09:05:07+01:00\tCGA\tresults\t4" + tail.substr(2),
           "2024-03-04T09:05:07+01:00 CGA results" + tail,
           good.substr(0, 40),  // a line cut off by a full disk
       }) {
    EXPECT_FALSE(parseResultsLogLine(bad)) << bad;
  }
}

TEST(ResultsLogTest, TheLogIsSummedUpDayByDayOldestFirstLeavingOutWhatCannotBeRead) {
  const ProgressSummary summary = summarizeResultsLog(testing::kThreeDaysLog);
  // Must hold before the days are indexed, hence an assertion that ends the test.
  ASSERT_EQ(summary.days.size(), 3U);
  EXPECT_EQ(summary.runs, 4);
  // Lines that cannot be read are counted, so a caller can tell of them, and add nothing to the
  // runs or days.
  EXPECT_EQ(summary.unreadableLines, 3);
  EXPECT_EQ(summary.days[0].date, "2024-03-04");
  EXPECT_EQ(summary.days[0].runs, 2);
  // Two runs of the same day are added up, with 15 outcomes for 16 posed. The parentheses keep the
  // macro from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(summary.days[0].levels[0], (LevelCounts{16, 8, 3, 1, 3}));
  EXPECT_EQ(summary.days[1].date, "2024-03-05");
  EXPECT_EQ(summary.days[1].levels[1], (LevelCounts{4, 1, 1, 1, 1}));
  EXPECT_EQ(summary.days[2].date, "2024-03-07");
  EXPECT_EQ(summary.days[2].levels[2], (LevelCounts{3, 2, 0, 0, 1}));
}

// Each test gets a folder of its own and a new files_, so a failure set up in one test does not
// reach the next.
class ResultsLogFileTest : public testing::FolderTest {
 protected:
  // Takes a name inside the test's folder and returns the errno, 0 for success. The line is passed
  // as it stands, so it has to bring its own line feed.
  int append(const std::string& name, std::string_view line) {
    return appendToResultsLog(files_, pathOf(name).c_str(), line);
  }

  FaultyFileSystem files_;
};

TEST_F(ResultsLogFileTest, ANewFileBeginsWithTheHeaderAndLaterLinesFollowIt) {
  EXPECT_EQ(append("log", "first\n"), 0);
  EXPECT_EQ(append("log", "second\n"), 0);
  EXPECT_EQ(contentOf("log"), std::string(resultsLogHeader()) + "first\nsecond\n");
  // Each append opens and closes the file by itself; a descriptor left open would be counted here.
  EXPECT_EQ(files_.openDescriptors(), 0);
  // An empty file, as a parent's "start afresh" may leave it, is new.
  store("emptied", "");
  // Size decides whether a file is new, not whether it existed before.
  EXPECT_EQ(append("emptied", "line\n"), 0);
  EXPECT_EQ(contentOf("emptied"), std::string(resultsLogHeader()) + "line\n");
}

TEST_F(ResultsLogFileTest, ANewFileIsReadableByAllAndWritableByItsOwnerLessTheUmask) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the page's files have no umask";
#endif
  // The mask takes bits away from 0644: with 022 nothing changes, with 077 it leaves 0600.
  for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
    const mode_t previous = umask(mask);
    // The mask in the name gives each round a new file; the mode is set at creation, so a file
    // from the first round would keep its old one.
    const std::string name = "log" + std::to_string(mask);
    EXPECT_EQ(append(name, "line\n"), 0);
    // The umask belongs to the whole process, so it is put back before the assertion below can
    // leave the test.
    umask(previous);
    struct stat status {};
    ASSERT_EQ(stat(pathOf(name).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644 & ~mask);
  }
}

// A disk that filled up in the middle of a line leaves it unfinished; the
// next line starts on a line of its own.
TEST_F(ResultsLogFileTest, ALineAfterAnUnfinishedOneStandsOnItsOwn) {
  // The last byte is not a line feed, so one is written before the new line. The broken line stays
  // in the log, where it costs one unreadable line instead of spoiling the next run's as well.
  store("log", "header\n2024-03-04T09:0");
  EXPECT_EQ(append("log", "line\n"), 0);
  EXPECT_EQ(contentOf("log"), "header\n2024-03-04T09:0\nline\n");
}

TEST_F(ResultsLogFileTest, NeverWritesThroughALinkNorIntoAnythingButAFile) {
  store("precious", "not the tutor's");
  std::filesystem::create_symlink(pathOf("precious"), pathOf("link"));
  // A link whose target does not exist: following it would create the target, which the exists
  // check below rules out.
  std::filesystem::create_symlink(pathOf("created"), pathOf("dangling"));
  std::filesystem::create_directory(pathOf("folder"));
#ifndef __EMSCRIPTEN__  // whose file systems have no FIFOs
  ASSERT_EQ(mkfifo(pathOf("fifo").c_str(), 0644), 0);
  // Opening a FIFO for writing normally waits for a reader; the error has to come back at once, or
  // the run would hang at its end.
  EXPECT_EQ(append("fifo", "line\n"), ENXIO);
#endif
  EXPECT_EQ(append("link", "line\n"), ELOOP);
  EXPECT_EQ(append("dangling", "line\n"), ELOOP);
  EXPECT_EQ(append("folder", "line\n"), EISDIR);
  // A missing folder is reported, not created.
  EXPECT_EQ(append("nowhere/log", "line\n"), ENOENT);
  EXPECT_EQ(contentOf("precious"), "not the tutor's");
  EXPECT_FALSE(std::filesystem::exists(pathOf("created")));
  EXPECT_EQ(files_.openDescriptors(), 0);
}

// The file is compared after each failure. Up to the write nothing may have changed, and a line
// written in part is taken off again. When flush or close fails the line is already in the file
// and stays there, yet the error is still returned.
TEST_F(ResultsLogFileTest, AFailingCallGivesItsErrnoAndAddsNothingOrOnlyThePartWritten) {
  const std::string before = std::string(resultsLogHeader()) + "earlier\n";
  const struct {
    Call call;
    // How many bytes get through before the write fails: with 3, "lin" reaches the file and must
    // be gone afterwards.
    std::size_t bytesWrittenFirst;
    int errnoValue;
    int expected;
    const char* added;
  } cases[] = {
      {Call::Open, 0, EROFS, EROFS, ""},
      {Call::Open, 0, EMFILE, EMFILE, ""},
      {Call::Size, 0, EIO, EIO, ""},
      {Call::ReadAt, 0, EIO, EIO, ""},
      {Call::Write, 0, ENOSPC, ENOSPC, ""},
      {Call::Write, 0, EDQUOT, EDQUOT, ""},
      {Call::Write, 0, EFBIG, EFBIG, ""},
      {Call::Write, 0, EIO, EIO, ""},
      // Room for a part of the line only: the part is cut back off.
      {Call::Write, 3, ENOSPC, ENOSPC, ""},
      {Call::Flush, 0, EIO, EIO, "line\n"},
      {Call::Close, 0, EIO, EIO, "line\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.call)) + " " + std::to_string(c.errnoValue));
    // Starts each case from the same content, since the flush and close cases leave their line
    // behind.
    store("log", before);
    files_.failOn(c.call, c.errnoValue, c.bytesWrittenFirst);
    EXPECT_EQ(append("log", "line\n"), c.expected);
    EXPECT_EQ(contentOf("log"), before + c.added);
    // The descriptor has to be given up on every path, including the one where closing reports an
    // error.
    EXPECT_EQ(files_.openDescriptors(), 0);
  }
}

// A missing log is a state of its own with errno 0, as before the first run. Other failures are
// Unreadable with their errno, among them ENOTDIR, where a plain file stands in the place of a
// folder.
TEST(ResultsLogFileReadingTest, ReadsAFileAndTellsAMissingOneFromOneThatCannotBeRead) {
  const testing::TemporaryDirectory directory;
  const std::filesystem::path at = directory.path();
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // it is read.
  std::ofstream(at / "log", std::ios::binary) << "header\nline\n";
  std::ofstream(at / "plain", std::ios::binary) << "x";
  std::filesystem::create_symlink(at / "log", at / "link");
  std::filesystem::create_directory(at / "folder");
#ifndef __EMSCRIPTEN__  // whose file systems have no FIFOs
  ASSERT_EQ(mkfifo((at / "fifo").c_str(), 0644), 0);
#endif
  const struct {
    const char* name;
    LogReading::State state;
    int errnoValue;
  } cases[] = {
      {"log", LogReading::State::Read, 0},
      {"missing", LogReading::State::Missing, 0},
      {"folder", LogReading::State::Unreadable, EISDIR},
      {"link", LogReading::State::Unreadable, ELOOP},
#ifndef __EMSCRIPTEN__
      {"fifo", LogReading::State::Unreadable, ENXIO},
#endif
      {"plain/log", LogReading::State::Unreadable, ENOTDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LogReading reading = readResultsLog(systemFileSystem(), (at / c.name).string());
    EXPECT_EQ(reading.state, c.state);
    EXPECT_EQ(reading.errnoValue, c.errnoValue);
    // A failed reading carries no text, not even a part.
    EXPECT_EQ(reading.text, c.state == LogReading::State::Read ? "header\nline\n" : "");
  }
}

// The handler of a request to end writes what the run kept, once; the
// run's own end writes its line, after which the handler writes nothing.
class SuddenEndTest : public ::testing::Test {
 protected:
  // The handler takes no arguments, so what it writes is kept outside the fixture. Forgetting it
  // here, before files_ is destroyed, stops one test's results from reaching the next.
  ~SuddenEndTest() override { forgetResultsForSuddenEnd(); }
  [[nodiscard]] static std::string log() {
    // The name is relative and resolves in the temporary directory that directory_ has entered. A
    // missing log reads as an empty string.
    std::ifstream in(kResultsLogName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The lines after the header, without their end times.
  [[nodiscard]] static std::vector<std::string> linesWithoutTimes() {
    // The handler stamps its line with the current time, which no expected text can hold, so the
    // time at the start of each line is cut off.
    std::vector<std::string> lines;
    std::istringstream in(log());
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) lines.push_back(line.substr(kIsoTimeLength));
    return lines;
  }

  TemporaryDirectory directory_{TemporaryDirectory::Enter::Yes};
  FaultyFileSystem files_;
};

TEST_F(SuddenEndTest, TheHandlerWritesTheResultsKeptLastOnce) {
  keepResultsForSuddenEnd(files_, levelOneRun(RunEnding::Quit));
  RunResults later = levelOneRun(RunEnding::Quit);
  // A problem posed but not answered, which also sets the second results apart from the first: the
  // line must show this 1 to prove that the later call replaced the earlier.
  later.levels[1].posed = 1;
  keepResultsForSuddenEnd(files_, later);
  writeResultsOnSuddenEnd();
  // The second call must add nothing; the single expected line below proves it.
  writeResultsOnSuddenEnd();
  EXPECT_EQ(
      linesWithoutTimes(),
      std::vector<std::string>{"\tEGA/VGA\tquit\t5\t3\t1\t0\t1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t"});
  const std::optional<LoggedRun> logged =
      parseResultsLogLine(log().substr(resultsLogHeader().size()));
  ASSERT_TRUE(logged);
  EXPECT_EQ(logged->results, later);
}

TEST_F(SuddenEndTest, NothingIsWrittenWithoutAProblemPosedNorAfterTheRunsOwnLine) {
  // A run without a problem posed leaves no trace: not even a file with just its header is
  // created.
  keepResultsForSuddenEnd(files_, RunResults{AdapterKind::Cga});
  writeResultsOnSuddenEnd();
  EXPECT_FALSE(std::filesystem::exists(kResultsLogName));

  keepResultsForSuddenEnd(files_, levelOneRun(RunEnding::Quit));
  // The time is given as seconds since 1970 in UTC and an offset in minutes: 1709539507 is
  // 08:05:07 UTC, and 60 minutes make it 09:05:07+01:00. This write also ends the handler's duty,
  // though results were kept just before.
  EXPECT_EQ(writeResultsAtEnd(files_, {1709539507, 60}, levelOneRun(RunEnding::Results)), 0);
  writeResultsOnSuddenEnd();
  EXPECT_EQ(log(), std::string(resultsLogHeader()) +
                       "2024-03-04T09:05:07+01:00\tEGA/VGA\tresults\t5\t3\t1\t0\t1\t0\t0\t0\t0\t0"
                       "\t0\t0\t0\t0\t0\t\t\n");

  keepResultsForSuddenEnd(files_, levelOneRun(RunEnding::Quit));
  forgetResultsForSuddenEnd();
  writeResultsOnSuddenEnd();
  // Still the one line from above: results that were kept and then forgotten are not written.
  EXPECT_EQ(linesWithoutTimes().size(), 1U);

  // The run's own end follows the same rule as the handler: with nothing posed it writes no line,
  // and that counts as success.
  EXPECT_EQ(writeResultsAtEnd(files_, {1709539507, 60}, RunResults{AdapterKind::Cga}), 0);
  EXPECT_EQ(linesWithoutTimes().size(), 1U);
}

TEST_F(SuddenEndTest, TheRunsOwnLineGivesTheErrnoOfAFailure) {
  // Fails the opening for appending, so the error must pass through to the caller and no file may
  // appear.
  files_.failOpen(FileSystem::Access::Append, EROFS);
  EXPECT_EQ(writeResultsAtEnd(files_, {1709539507, 60}, levelOneRun(RunEnding::Results)), EROFS);
  EXPECT_FALSE(std::filesystem::exists(kResultsLogName));
}

}  // namespace
}  // namespace twq
