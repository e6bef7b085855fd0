// SPDX-License-Identifier: MIT
// The configuration file and the adapter question: what a learner meets for
// every state the file can be in, what the file holds afterwards and how the
// run ends.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "expected_frames.h"
#include "flow_run.h"
#include "screen/keys.h"

namespace twq {
namespace {

using testing::ExpectedScreen;
using testing::FlowRun;
using testing::zoneReport;
using Access = FileSystem::Access;

// What the learner types after the adapter question: no instructions, then
// End Program from the menu.
constexpr const char* kRestOfRun = "n\r4";

// Runs the whole program against a configuration file in many states and checks what the learner
// sees, what the file holds afterwards and how the run ends. Each row of the main table is set up
// by prepare, which stores the file, arms one fault and types the keys; the test then compares the
// first and last screens, the file's bytes, the exit status and the error line. Three further
// tests look at the adapter question alone: the file while it waits, the keys it takes, and its
// mode and colours. A run without an outcome has stopped for want of a key.
enum class Fault { None, RefuseReading, FailReads, RefuseWriting, DiskFull, NoEgaVga };

// One state of the file and everything expected from it. The keys must carry the run to its end,
// since the test takes a run that still waits as a failure.
struct ConfigurationCase {
  const char* name;
  std::optional<std::string> stored;  // nothing: no file; "/": a directory of that name
  Fault fault;
  std::string keys;
  ExpectedScreen firstScreen;  // at the first wait, or the last screen when there is none
  ExpectedScreen lastScreen;
  std::optional<std::string> storedAfter;
  int exitStatus;
  std::string errorLine;
};

// Sets the case up before the run starts. The value "/" is a marker and is never written as
// content; an empty string, by contrast, makes an empty file, and no value makes none.
void prepare(FlowRun& run, const ConfigurationCase& c) {
  if (c.stored == "/") {
    std::filesystem::create_directory(testing::kConfigurationFile);
  } else if (c.stored) {
    run.storeConfiguration(*c.stored);
  }
  // The error codes reach the learner as the program's own numbers: EACCES and EROFS both as 70,
  // EIO as 57 and ENOSPC as 61. A mode the display cannot show gives error 5.
  switch (c.fault) {
    case Fault::None: break;
    case Fault::RefuseReading: run.files.failOpen(Access::Read, EACCES); break;
    case Fault::FailReads: run.files.failOn(testing::FaultyFileSystem::Call::Read, EIO); break;
    case Fault::RefuseWriting: run.files.failOpen(Access::Write, EROFS); break;
    case Fault::DiskFull: run.files.failOn(testing::FaultyFileSystem::Call::Write, ENOSPC); break;
    case Fault::NoEgaVga: run.device.setShowableModes({DisplayMode::Text, DisplayMode::Cga}); break;
  }
  run.type(c.keys);
}

// For failures after the question that leave its text standing, so the message appears below it.
ExpectedScreen questionWith(int row, const std::string& text) {
  return testing::adapterQuestion().put(row, 1, text);
}

// For failures that leave nothing else on the screen, either before anything was drawn or after a
// mode change cleared it.
ExpectedScreen report(int row, const std::string& text) {
  return ExpectedScreen().put(row, 1, text);
}

TEST(ConfigurationTest, EveryStateOfTheFileLeadsWhereTheLearnerExpects) {
  using namespace testing;
  // The leading 1 answers the adapter question; the rest declines the instructions and ends the
  // program from the menu.
  const std::string ask = std::string("1") + kRestOfRun;
  // A stored number that rounds down to 1, 2 or 3 skips the question and leaves the bytes alone,
  // so "2.7" stays "2.7". Anything else that can be read leads to the question, and the answer
  // replaces the content with the digit between two blanks and a line end. In the last case the
  // file ends as 0, not 3: the default was written before the question, and an answer whose mode
  // is refused is not stored.
  const ConfigurationCase cases[] = {
      {"missing", std::nullopt, Fault::None, ask, adapterQuestion(), closingScreen(3), " 1 \r\n", 0,
       ""},
      {"empty", "", Fault::None, std::string("2") + kRestOfRun, adapterQuestion(), closingScreen(3),
       " 2 \r\n", 0, ""},
      {"Cga stored", " 2 \r\n", Fault::None, kRestOfRun, textTitle(), closingScreen(3), " 2 \r\n",
       0, ""},
      {"2.7 rounds down", "2.7", Fault::None, kRestOfRun, textTitle(), closingScreen(3), "2.7", 0,
       ""},
      {"0.5 rounds down to 0", "0.5", Fault::None, std::string("3") + kRestOfRun, adapterQuestion(),
       closingScreen(3), " 3 \r\n", 0, ""},
      {"0", " 0 \r\n", Fault::None, ask, adapterQuestion(), closingScreen(3), " 1 \r\n", 0, ""},
      {"4", "4\r\n", Fault::None, ask, adapterQuestion(), closingScreen(3), " 1 \r\n", 0, ""},
      {"-1", "-1\r\n", Fault::None, ask, adapterQuestion(), closingScreen(3), " 1 \r\n", 0, ""},
      {"text", "Monochrome\r\n", Fault::None, ask, adapterQuestion(), closingScreen(3), " 1 \r\n",
       0, ""},
      {"character 26 first", "\032 2 \r\n", Fault::None, ask, adapterQuestion(), closingScreen(3),
       " 1 \r\n", 0, ""},
      {"a directory of that name", "/", Fault::None, "", report(1, zoneReport(75, 10)),
       report(1, zoneReport(75, 10)), std::nullopt, 75,
       "tablewright-quickstep: error 75 (Path/File access error) at 10"},
      {"reading refused", " 2 \r\n", Fault::RefuseReading, "", report(1, zoneReport(70, 10)),
       report(1, zoneReport(70, 10)), " 2 \r\n", 70,
       "tablewright-quickstep: error 70 (Permission denied) at 10"},
      {"reading fails", " 2 \r\n", Fault::FailReads, "", report(1, zoneReport(57, 10)),
       report(1, zoneReport(57, 10)), " 2 \r\n", 57,
       "tablewright-quickstep: error 57 (Device I/O error) at 10"},
      // Monochrome keeps the text screen, so the report follows the question.
      {"writing the answer refused", " 0 \r\n", Fault::RefuseWriting, "1", adapterQuestion(),
       questionWith(11, zoneReport(70, 12)), " 0 \r\n", 70,
       "tablewright-quickstep: error 70 (Permission denied) at 12"},
      // Cga is a new mode: blank, the cursor at the top. The old file stays.
      {"disk full for the answer", " 0 \r\n", Fault::DiskFull, "2", adapterQuestion(),
       report(1, zoneReport(61, 12)), " 0 \r\n", 61,
       "tablewright-quickstep: error 61 (Disk full) at 12"},
      {"no room for the default file", std::nullopt, Fault::RefuseWriting, "x",
       report(1, "Permission denied at 15 ").put(2, 1, "Hit any key to return to system"),
       report(1, "Permission denied at 15 ").put(2, 1, "Hit any key to return to system"),
       std::nullopt, 70, "tablewright-quickstep: error 70 (Permission denied) at 15"},
      {"EgaVga stored, the display lacks it", " 3 \r\n", Fault::NoEgaVga, "",
       report(1, zoneReport(5, 13)), report(1, zoneReport(5, 13)), " 3 \r\n", 5,
       "tablewright-quickstep: error 5 (Illegal function call) at 13"},
      {"EgaVga typed, the display lacks it", std::nullopt, Fault::NoEgaVga, "3", adapterQuestion(),
       questionWith(11, zoneReport(5, 13)), " 0 \r\n", 5,
       "tablewright-quickstep: error 5 (Illegal function call) at 13"},
  };
  for (const ConfigurationCase& c : cases) {
    SCOPED_TRACE(c.name);
    FlowRun run;
    prepare(run, c);
    const auto outcome = run.run();
    // Stops the whole test, not just this case, because the outcome is dereferenced below.
    ASSERT_TRUE(outcome) << "waits for a key the learner did not type";
    const auto& waits = run.device.waits();
    // Runs that fail before reading a key or pausing record no wait, so their final screen stands
    // in for the first.
    expectScreen(waits.empty() ? run.model() : waits.front().screen, c.firstScreen, "first");
    expectScreen(run.model(), c.lastScreen, "last");
    // Both sides are optional: no value means there is no readable file of that name, as when a
    // directory takes its place.
    EXPECT_EQ(run.configurationBytes(), c.storedAfter);
    EXPECT_EQ(outcome->exitStatus, c.exitStatus);
    EXPECT_EQ(outcome->errorLine, c.errorLine);
  }
}

TEST(ConfigurationTest, AMissingFileHoldsZeroWhileTheQuestionWaits) {
  FlowRun run;
  // With no key typed the run stops at the question, after the default 0 has been written.
  EXPECT_FALSE(run.run());
  expectScreen(run.model(), testing::adapterQuestion());
  EXPECT_EQ(run.configurationBytes(), " 0 \r\n");
}

TEST(ConfigurationTest, TheQuestionIgnoresEveryKeyButOneTwoOrThreeAndTakesTheFirst) {
  FlowRun run;
  // Digits outside 1 to 3, letters, Enter and the blank must all be turned away, as must the
  // extended keys and Escape that follow.
  run.type("0456789aZ\r ");
  for (auto code : {keys::Up, keys::F1, keys::Home}) run.device.press(keys::extendedKey(code));
  run.device.press(keys::characterKey(keys::kEscape));
  // The 3 after the 2 is typed ahead into the instructions question.
  run.type("2");
  run.device.typeAhead("3");
  // The run stops at the instructions question, where the 3 has been typed but no Enter follows.
  EXPECT_FALSE(run.run());
  const auto& waits = run.device.waits();
  ASSERT_GE(waits.size(), 2U);
  // Nothing changed on the question while the keys were turned away.
  expectScreen(waits[0].screen, testing::adapterQuestion());
  // The second wait is already the pause after the question, so the keys turned away added no
  // waits of their own.
  EXPECT_EQ(waits[1].reason, WaitReason::Pause);
  // Cga shows that the 2 was taken; the 3 appears as text in the next question instead of changing
  // the choice.
  EXPECT_EQ(run.model().mode, DisplayMode::Cga);
  expectScreen(run.model(), testing::instructionsQuestion(AdapterKind::Cga, "3"));
  EXPECT_EQ(run.configurationBytes(), " 2 \r\n");
}

TEST(ConfigurationTest, TheQuestionRunsOnTheScreenAsFoundWithItsColours) {
  FlowRun run;
  EXPECT_FALSE(run.run());
  // No adapter is chosen yet, so the question must appear in text mode, in colour 7 on 0.
  EXPECT_EQ(run.model().mode, DisplayMode::Text);
  for (int column = 25; column < 65; ++column) {
    EXPECT_EQ(run.model().cell(3, column).foreground, 7);
    EXPECT_EQ(run.model().cell(3, column).background, 0);
  }
}

}  // namespace
}  // namespace twq
