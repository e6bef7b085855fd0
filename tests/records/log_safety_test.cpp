// SPDX-License-Identifier: MIT
// A log that cannot hurt its reader, written so that it stays whole: read
// in memory that does not grow with the file, summed without overflow, and
// appended to by tutors that end at once or on a full disk without a
// second header or half a line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "records/progress_report.h"
#include "records/results_log.h"
#include "records/results_log_days.h"
#include "records/results_log_file.h"
#include "support/faulty_file_system.h"
#include "support/temporary_directory.h"

#if defined(__SANITIZE_ADDRESS__)
#define TWQ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TWQ_ADDRESS_SANITIZER 1
#endif
#endif

namespace twq {
namespace {

using testing::FaultyFileSystem;
using testing::TemporaryDirectory;
using Call = FaultyFileSystem::Call;

const std::string kLine =
    "2024-03-04T16:05:00+01:00\tEGA/VGA\tresults\t10\t5\t2\t1\t2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogReadingTest, LinesComeOneByOneWhateverTheirLengthsAndEnds) {
  const TemporaryDirectory directory;
  const std::filesystem::path file = directory.path() / "log";
  const std::string longLine(kLongestLogLine + 1, 'x');
  const std::string justFits(kLongestLogLine, 'y');
  std::ofstream(file, std::ios::binary) << "one\r\n\ntwo\n"
                                        << longLine << "\n"
                                        << justFits << "\nlast, unfinished";
  std::vector<std::string> lines;
  const LogScan scan = scanLog(systemFileSystem(), file.string(), [&](const LogLine& line) {
    lines.push_back(line.tooLong ? "<too long>" : std::string(line.text));
  });
  EXPECT_EQ(scan.state, LogScan::State::Read);
  EXPECT_EQ(lines, (std::vector<std::string>{"one\r", "", "two", "<too long>", justFits,
                                             "last, unfinished"}));
}

#if !defined(__EMSCRIPTEN__) && !defined(TWQ_ADDRESS_SANITIZER)
// The memory the process has taken so far, from the kernel's account.
rlim_t addressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmSize:") {
      rlim_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  }
  return 0;
}

// Half a gigabyte without a line end, then a line of a run: read by a
// child that may take only 32 MB more than it has, as a parent's small
// machine or a memory limit allows.
TEST(LogReadingTest, AHugeLogIsReadInMemoryThatDoesNotGrowWithIt) {
  const TemporaryDirectory directory;
  const std::filesystem::path file = directory.path() / "log";
  {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(descriptor, 0);
    constexpr off_t kHalfGigabyte = off_t{1} << 29;
    ASSERT_EQ(::ftruncate(descriptor, kHalfGigabyte), 0);  // sparse: no disk taken
    const std::string rest = "\n" + kLine;
    ASSERT_EQ(::pwrite(descriptor, rest.data(), rest.size(), kHalfGigabyte),
              static_cast<ssize_t>(rest.size()));
    ::close(descriptor);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlim_t limit = addressSpaceInUse() + (rlim_t{32} << 20);
    const rlimit bound{limit, limit};
    if (::setrlimit(RLIMIT_AS, &bound) != 0) ::_exit(3);
    try {
      ProgressSummarizer summarizer;
      const LogScan scan = scanLog(systemFileSystem(), file.string(),
                                   [&](const LogLine& line) { summarizer.add(line); });
      const ProgressSummary summary = summarizer.summary();
      ::_exit(scan.state == LogScan::State::Read && summary.runs == 1 &&
                      summary.unreadableLines == 1
                  ? 0
                  : 1);
    } catch (...) {
      ::_exit(2);  // std::bad_alloc
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong summary, 2: out of memory, 3: no limit";
}
#endif

// Counts of nine digits each, the most a line holds, summed over lines.
TEST(LogSumsTest, CountsAsLargeAsALineHoldsSumWithoutOverflow) {
  const std::string big =
      "2024-03-04T16:05:00+01:00\tEGA/VGA\tresults\t999999999\t999999999\t0\t0\t0"
      "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";
  const ProgressSummary summary = summarizeResultsLog(big + big + big);
  ASSERT_EQ(summary.days.size(), 1U);
  EXPECT_EQ(summary.days[0].levels[0].posed, 2'999'999'997);
  EXPECT_EQ(summary.days[0].levels[0].firstTry, 2'999'999'997);
  const std::string table = progressTable(summary);
  EXPECT_NE(table.find("2999999997  100%    0%"), std::string::npos) << table;
  for (char digit = '0'; digit <= '9'; ++digit) {
    EXPECT_EQ(table.find(std::string{' ', '-', digit}), std::string::npos) << table;
  }
}

// Days that come newest first are put in order as well as oldest first.
TEST(LogSumsTest, DaysInAnyOrderComeOutOldestFirst) {
  std::string forwards;
  std::string backwards;
  for (int day = 1; day <= 28; ++day) {
    const std::string date = "2024-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    const std::string line =
        date + "T10:00:00+01:00\tCGA\tresults\t1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";
    forwards += line;
    backwards = line + backwards;
  }
  const ProgressSummary a = summarizeResultsLog(forwards);
  const ProgressSummary b = summarizeResultsLog(backwards);
  ASSERT_EQ(a.days.size(), 28U);
  ASSERT_EQ(b.days.size(), 28U);
  for (std::size_t day = 0; day < 28; ++day) EXPECT_EQ(a.days[day].date, b.days[day].date);
  EXPECT_EQ(b.days.front().date, "2024-02-01");
}

class LogAppendingTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string path() const { return (directory_.path() / "log").string(); }
  TemporaryDirectory directory_;
  FaultyFileSystem files_;
};

#ifndef __EMSCRIPTEN__
// Eight tutors that end at the same moment, into a log none has begun.
TEST_F(LogAppendingTest, TutorsEndingAtOnceWriteOneHeaderAndWholeLines) {
  constexpr int kTutors = 8;
  for (int round = 0; round < 5; ++round) {
    std::filesystem::remove(path());
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int tutor = 0; tutor < kTutors; ++tutor) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(go[1]);
        char start = 0;
        (void)!::read(go[0], &start, 1);  // until the parent closes its end
        ::_exit(appendToResultsLog(systemFileSystem(), path().c_str(), kLine));
      }
      children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string expected(resultsLogHeader());
    for (int tutor = 0; tutor < kTutors; ++tutor) expected += kLine;
    EXPECT_EQ(contentOf(path()), expected) << "round " << round;
  }
}
#endif

// A disk that fills up in the middle of the write, or a write refused:
// the log stays as it was, and a log that this write would have begun is
// not left behind empty.
TEST_F(LogAppendingTest, AWriteCutShortLeavesTheLogAsItWas) {
  const std::string before = std::string(resultsLogHeader()) + kLine;
  const struct {
    const char* name;
    bool existing;
    std::size_t bytesWrittenFirst;
    int errnoValue;
  } cases[] = {
      {"a line cut short", true, 20, ENOSPC},
      {"a line refused", true, 0, ENOSPC},
      {"a new log's header cut short", false, 20, ENOSPC},
      {"a new log refused", false, 0, EDQUOT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path());
    if (c.existing) std::ofstream(path(), std::ios::binary) << before;
    files_.failOn(Call::Write, c.errnoValue, c.bytesWrittenFirst);
    EXPECT_EQ(appendToResultsLog(files_, path().c_str(), kLine), c.errnoValue);
    if (c.existing) {
      EXPECT_EQ(contentOf(path()), before);
    } else {
      EXPECT_FALSE(std::filesystem::exists(path()));
    }
    EXPECT_EQ(files_.openDescriptors(), 0);
    // The next run, on a disk with room again, writes as if nothing had been.
    files_.failOn(Call::None, 0);
    EXPECT_EQ(appendToResultsLog(files_, path().c_str(), kLine), 0);
    EXPECT_EQ(contentOf(path()), before + (c.existing ? kLine : ""));
  }
}

}  // namespace
}  // namespace twq
