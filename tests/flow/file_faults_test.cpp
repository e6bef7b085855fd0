// SPDX-License-Identifier: MIT
// Every failure the system can report for the configuration file, at every
// call, while it is read, while the adapter typed at the question is saved
// and while the error routine writes the default file: what the learner
// sees, what the file holds afterwards (the old content, never a part of
// the new), the exit status and the line on standard error.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "expected_frames.h"
#include "file_errnos.h"
#include "flow_run.h"

namespace twq {
namespace {

using testing::ExpectedScreen;
using testing::FlowRun;
using Call = testing::FaultyFileSystem::Call;
using Access = FileSystem::Access;

enum class Moment { Reading, SavingTheAnswer, WritingTheDefault };

struct FaultCase {
  Moment moment;
  Call call;
};

constexpr FaultCase kFaults[] = {
    {Moment::Reading, Call::Open},
    {Moment::Reading, Call::Read},
    {Moment::SavingTheAnswer, Call::Open},
    {Moment::SavingTheAnswer, Call::Write},
    {Moment::SavingTheAnswer, Call::Flush},
    {Moment::SavingTheAnswer, Call::Close},
    {Moment::SavingTheAnswer, Call::Rename},
    {Moment::WritingTheDefault, Call::Open},
    {Moment::WritingTheDefault, Call::Write},
    {Moment::WritingTheDefault, Call::Flush},
    {Moment::WritingTheDefault, Call::Close},
    {Moment::WritingTheDefault, Call::Rename},
};

std::string errorLine(int code, int location) {
  return "tablewright-quickstep: error " + std::to_string(code) + " (" +
         std::string(errorMessage(code)) + ") at " + std::to_string(location);
}

// The names in the current directory: the new content of a failed write
// must not stay behind.
std::vector<std::string> directoryEntries() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(FileFaultsTest, EveryFailingCallEndsWithItsReportAndKeepsTheOldFile) {
  for (const FaultCase& fault : kFaults) {
    for (const testing::ErrnoCase& e : testing::kFileErrnos) {
      SCOPED_TRACE("moment " + std::to_string(static_cast<int>(fault.moment)) + ", call " +
                   std::to_string(static_cast<int>(fault.call)) + ", errno " +
                   std::to_string(e.errnoValue));
      FlowRun run;
      if (fault.call == Call::Open) {
        run.files.failOpen(fault.moment == Moment::Reading ? Access::Read : Access::Write,
                           e.errnoValue);
      } else {
        run.files.failOn(fault.call, e.errnoValue);
      }
      std::optional<std::string> storedBefore;
      ExpectedScreen screen;
      int location = 0;
      switch (fault.moment) {
        case Moment::Reading:
          storedBefore = " 2 \r\n";
          location = 10;
          screen.put(1, 1, testing::zoneReport(e.code, location));
          break;
        case Moment::SavingTheAnswer:
          // Monochrome keeps the question's text screen: the report follows it.
          storedBefore = " 0 \r\n";
          run.type("1");
          location = 12;
          screen = testing::adapterQuestion().put(11, 1, testing::zoneReport(e.code, location));
          break;
        case Moment::WritingTheDefault:
          run.type("x");
          location = 15;
          screen.put(1, 1, std::string(errorMessage(e.code)) + " at 15 ")
              .put(2, 1, "Hit any key to return to system");
          break;
      }
      if (storedBefore) run.storeConfiguration(*storedBefore);
      const auto outcome = run.run();
      ASSERT_TRUE(outcome);
      testing::expectScreen(run.model(), screen);
      EXPECT_EQ(run.configurationBytes(), storedBefore);
      EXPECT_EQ(directoryEntries().size(), storedBefore ? 1U : 0U);
      EXPECT_EQ(run.files.openDescriptors(), 0);
      EXPECT_EQ(outcome->exitStatus, e.code);
      EXPECT_EQ(outcome->errorLine, errorLine(e.code, location));
    }
  }
}

// A missing directory is a wrong path for the new file, not a missing file.
TEST(FileFaultsTest, NoDirectoryForTheNewFileIsAWrongPath) {
  FlowRun run;
  run.files.failOpen(Access::Write, ENOENT);
  run.type("x");
  const auto outcome = run.run();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->exitStatus, 76);
  EXPECT_EQ(outcome->errorLine, errorLine(76, 15));
}

// A default file that still reads empty (its writes went nowhere) is
// reported, not written again for ever.
TEST(FileFaultsTest, TheDefaultFileIsWrittenOnceOnly) {
  for (const bool empty : {true, false}) {
    FlowRun run;
    if (empty) run.storeConfiguration("");  // else no file
    run.files.loseWrites();
    const auto outcome = run.run();
    ASSERT_TRUE(outcome);
    testing::expectScreen(run.model(), ExpectedScreen().put(1, 1, testing::zoneReport(62, 10)));
    EXPECT_EQ(outcome->exitStatus, 62);
    EXPECT_EQ(outcome->errorLine, errorLine(62, 10));
    EXPECT_EQ(run.configurationBytes(), "");
  }
}

}  // namespace
}  // namespace twq
