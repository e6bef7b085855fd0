// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace twq {
namespace {

using Action = CommandLine::Action;

// Checks how arguments and environment become a CommandLine, and how the state directory and the
// program's texts come out. Two tables drive the parser, one of accepted lines and one of refused
// ones, and each row runs as a test of its own. The learner's name has a table inside its test,
// since its rows compare other fields. The environment is passed in as a value holding
// XDG_STATE_HOME and then HOME, so these results do not depend on the machine's own variables. By
// default only HOME is set, and kState is the directory that follows from it.
const StateEnvironment kHomeOnly{"", "/home/learner"};

// Most tests leave the environment out; the one for a state directory that cannot be placed passes
// an empty one.
CommandLine parse(const std::vector<std::string_view>& arguments,
                  const StateEnvironment& environment = kHomeOnly) {
  return parseCommandLine(arguments, environment);
}

// One command line and the three results it must give. A directory of nullopt means that none was
// named, which differs from an empty path.
struct AcceptedCase {
  std::vector<std::string_view> arguments;
  Action action;
  DeviceChoice device;
  std::optional<std::filesystem::path> directory;
};

class AcceptedCommandLine : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedCommandLine, GivesTheActionTheDeviceAndTheDirectory) {
  const AcceptedCase& given = GetParam();
  const CommandLine result = parse(given.arguments);
  // The parser's own message is printed on a mismatch, so a line refused by mistake shows the
  // reason.
  EXPECT_EQ(result.action, given.action) << result.problem;
  EXPECT_EQ(result.options.device, given.device);
  EXPECT_EQ(result.options.directory, given.directory);
}

constexpr auto kAny = DeviceChoice::FirstAvailable;
// Built from the HOME of kHomeOnly, with .local/state as the fallback below it; a change to that
// home must be made here too.
const std::filesystem::path kState = "/home/learner/.local/state/tablewright-quickstep";

// Several rows hold the same options in another order, to pin down where order matters. "-C
// class-3" after "--state-directory" lies inside the state directory, while "-C elsewhere" before
// it is dropped, because the state directory is absolute. "--progress" gives the same result on
// either side of "-C", yet yields to a later "--help". The same device named twice is no conflict.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedCommandLine,
    ::testing::Values(
        AcceptedCase{{}, Action::Run, kAny, std::nullopt},
        AcceptedCase{{"--help"}, Action::ShowHelp, kAny, std::nullopt},
        AcceptedCase{{"-h"}, Action::ShowHelp, kAny, std::nullopt},
        AcceptedCase{{"--version"}, Action::ShowVersion, kAny, std::nullopt},
        // The first answer wins: whatever follows it is not read.
        AcceptedCase{{"--help", "--bogus"}, Action::ShowHelp, kAny, std::nullopt},
        AcceptedCase{{"--version", "--help"}, Action::ShowVersion, kAny, std::nullopt},
        AcceptedCase{{"--window"}, Action::Run, DeviceChoice::Window, std::nullopt},
        AcceptedCase{{"--terminal"}, Action::Run, DeviceChoice::Terminal, std::nullopt},
        AcceptedCase{
            {"--terminal", "--terminal"}, Action::Run, DeviceChoice::Terminal, std::nullopt},
        AcceptedCase{{"-C", "tutor"}, Action::Run, kAny, "tutor"},
        AcceptedCase{{"-Ctutor"}, Action::Run, kAny, "tutor"},
        AcceptedCase{{"--directory", "/tmp/tutor"}, Action::Run, kAny, "/tmp/tutor"},
        AcceptedCase{{"--directory=/tmp/tutor"}, Action::Run, kAny, "/tmp/tutor"},
        // A directory named like an option is still a directory.
        AcceptedCase{{"-C", "--window"}, Action::Run, kAny, "--window"},
        // Each relative directory lies in the one before; an absolute one restarts.
        AcceptedCase{{"-C", "a", "-C", "b"}, Action::Run, kAny, "a/b"},
        AcceptedCase{{"-C", "a", "-C", "/b"}, Action::Run, kAny, "/b"},
        AcceptedCase{{"--state-directory"}, Action::Run, kAny, kState},
        AcceptedCase{{"--state-directory", "-C", "class-3"}, Action::Run, kAny, kState / "class-3"},
        AcceptedCase{{"-C", "elsewhere", "--state-directory"}, Action::Run, kAny, kState},
        AcceptedCase{{"--window", "--state-directory"}, Action::Run, DeviceChoice::Window, kState},
        AcceptedCase{{"--"}, Action::Run, kAny, std::nullopt},
        // The results log of the directory a run would use, which may be
        // named before or after.
        AcceptedCase{{"--progress"}, Action::ShowProgress, kAny, std::nullopt},
        AcceptedCase{{"--progress", "-C", "class-3"}, Action::ShowProgress, kAny, "class-3"},
        AcceptedCase{{"-C", "class-3", "--progress"}, Action::ShowProgress, kAny, "class-3"},
        AcceptedCase{{"--state-directory", "--progress"}, Action::ShowProgress, kAny, kState},
        AcceptedCase{{"--progress", "--state-directory", "-C", "b"},
                     Action::ShowProgress,
                     kAny,
                     kState / "b"},
        AcceptedCase{{"--progress", "--help"}, Action::ShowHelp, kAny, std::nullopt}));

struct RefusedCase {
  std::vector<std::string_view> arguments;
  // Without the program's name, which the test puts in front.
  std::string problem;
};

class RefusedCommandLine : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLine, SaysWhyInOneLineAndEndsWithTheUsageStatus) {
  // The arguments are parsed in the environment with a home, so no row can fail for want of a
  // state directory.
  const CommandLine result = parse(GetParam().arguments);
  EXPECT_EQ(result.action, Action::Fail);
  EXPECT_EQ(result.problem, "tablewright-quickstep: " + GetParam().problem);
  // Status 2 marks a wrong command line; a run that cannot start gives 1, as the state directory
  // test below checks.
  EXPECT_EQ(result.failStatus, 2);
}

// The messages name the option without its value, so "--bogus=1" is reported as '--bogus', but a
// short group such as "-hC" is quoted whole. A missing directory and an empty one have different
// messages. A lone "-" counts as an argument, not an option, and after "--" even "--help" does.
// The device conflict reads the same whichever option came first.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommandLine,
    ::testing::Values(
        RefusedCase{{"--bogus"}, "unknown option '--bogus'"},
        RefusedCase{{"--bogus=1"}, "unknown option '--bogus'"},
        RefusedCase{{"-x"}, "unknown option '-x'"}, RefusedCase{{"-hC"}, "unknown option '-hC'"},
        // Long options are not abbreviated.
        RefusedCase{{"--win"}, "unknown option '--win'"},
        RefusedCase{{"--window", "--bogus"}, "unknown option '--bogus'"},
        RefusedCase{{"--help=all"}, "option '--help' takes no value"},
        RefusedCase{{"--state-directory=/tmp"}, "option '--state-directory' takes no value"},
        RefusedCase{{"--progress=all"}, "option '--progress' takes no value"},
        RefusedCase{{"--progress", "-C"}, "option '-C' needs a directory"},
        RefusedCase{{"-C"}, "option '-C' needs a directory"},
        RefusedCase{{"--directory"}, "option '--directory' needs a directory"},
        RefusedCase{{"--directory="}, "option '--directory' needs a directory, not an empty name"},
        RefusedCase{{"-C", ""}, "option '-C' needs a directory, not an empty name"},
        RefusedCase{{"--window", "--terminal"}, "'--window' and '--terminal' exclude each other"},
        RefusedCase{{"--terminal", "--window"}, "'--window' and '--terminal' exclude each other"},
        RefusedCase{{"lesson"}, "unexpected argument 'lesson'"},
        RefusedCase{{"-"}, "unexpected argument '-'"},
        RefusedCase{{"--", "--help"}, "unexpected argument '--help'"}));

// Who practises: kept as given, UTF-8 of up to 40 characters without a
// tab or another control character; one sentence for any other.
TEST(LearnerOption, NamesWhoPractisesOrSaysWhatIsWrongWithTheName) {
  // Both sides of the length limit: 40 is accepted and 41 refused. The strings are locals because
  // the rows hold only views of them, which must stay valid until the loop ends.
  const std::string forty(40, 'a');
  const std::string fortyOne(41, 'a');
  // The control characters include "\xC2\x85", the UTF-8 form of U+0085: neither byte is an ASCII
  // control code, so a check of single bytes for those would let it through. A byte 0xFF occurs
  // nowhere in UTF-8, so that row must fail as text that is not UTF-8. The row without arguments
  // expects an empty name and no failure, whereas an explicit "--learner=" is refused.
  const struct {
    std::vector<std::string_view> arguments;
    std::string learner;
    std::string problem;  // empty when accepted
  } cases[] = {
      {{}, "", ""},
      {{"--learner", "Ann"}, "Ann", ""},
      {{"--learner=Zo\u00eb M\u00fcller"}, "Zo\u00eb M\u00fcller", ""},
      {{"--progress", "--learner", "Ben"}, "Ben", ""},
      {{"--learner", forty}, forty, ""},
      {{"--learner", fortyOne}, "", "the learner's name is longer than 40 characters"},
      {{"--learner", "\u5c0f\u660e"}, "\u5c0f\u660e", ""},
      {{"--learner"}, "", "option '--learner' needs a name"},
      {{"--learner="}, "", "the learner's name is empty"},
      {{"--learner", "Ann\tBen"},
       "",
       "the learner's name holds a tab or another control character"},
      {{"--learner", "Ann\nBen"},
       "",
       "the learner's name holds a tab or another control character"},
      {{"--learner", "Ann\xC2\x85"},
       "",
       "the learner's name holds a tab or another control character"},
      {{"--learner", "Ann\xFF"}, "", "the learner's name is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    const CommandLine result = parse(c.arguments);
    if (c.problem.empty()) {
      // Compared with Fail rather than with Run, because the row with "--progress" is accepted
      // with another action.
      EXPECT_NE(result.action, Action::Fail) << result.problem;
      EXPECT_EQ(result.options.learner, c.learner);
    } else {
      EXPECT_EQ(result.action, Action::Fail);
      EXPECT_EQ(result.problem, "tablewright-quickstep: " + c.problem);
      EXPECT_EQ(result.failStatus, 2);
    }
  }
  // Checked apart from the table, whose rows have no field for allDays.
  EXPECT_TRUE(parse({"--progress", "--all"}).options.allDays);
  EXPECT_NE(helpText().find("--learner NAME"), std::string::npos);
}

TEST(StateDirectory, FollowsXdgStateHomeWhenItIsAnAbsolutePath) {
  // The first value is XDG_STATE_HOME, the second HOME. An absolute first value wins, and the
  // program's folder is added to it directly, without .local/state.
  EXPECT_EQ(stateDirectory({"/var/lib/learner", "/home/learner"}),
            "/var/lib/learner/tablewright-quickstep");
  // A relative value is ignored, as the base directory rules ask.
  EXPECT_EQ(stateDirectory({"state", "/home/learner"}), kState);
  EXPECT_EQ(stateDirectory({"", "/home/learner"}), kState);
  // An absolute XDG_STATE_HOME is enough by itself; an empty HOME does no harm.
  EXPECT_EQ(stateDirectory({"/var/lib/learner", ""}), "/var/lib/learner/tablewright-quickstep");
  EXPECT_EQ(stateDirectory({"", ""}), std::nullopt);
  // Nor is a relative HOME used, which would place the state under the
  // folder the tutor was started from.
  EXPECT_EQ(stateDirectory({"", "relhome"}), std::nullopt);
  EXPECT_EQ(stateDirectory({"", "./home/learner"}), std::nullopt);
  EXPECT_EQ(stateDirectory({"state", "relhome"}), std::nullopt);
  // A relative HOME is not even an obstacle when the first value can be used.
  EXPECT_EQ(stateDirectory({"/var/lib/learner", "relhome"}),
            "/var/lib/learner/tablewright-quickstep");
}

TEST(StateDirectory, UnplaceableEndsAsARunThatCannotStartNotAsAWrongCommandLine) {
  // The option is spelled correctly and only the environment is lacking, so the failure must be
  // told apart from a usage error.
  const CommandLine result = parse({"--state-directory"}, {"", ""});
  EXPECT_EQ(result.action, Action::Fail);
  // A script can tell this status from the 2 of a refused command line.
  EXPECT_EQ(result.failStatus, 1);
  EXPECT_EQ(result.problem,
            "tablewright-quickstep: no state directory: neither XDG_STATE_HOME nor HOME is set to "
            "an absolute path");
}

TEST(Texts, NameTheProgramAndTheWayToHelp) {
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix;
  // the version behind it is left open and may change without touching the test.
  EXPECT_EQ(versionText().rfind("tablewright-quickstep ", 0), 0U);
  EXPECT_EQ(versionText().back(), '\n');
  // Compared whole, so unlike the version text the hint must carry no line end.
  EXPECT_EQ(usageHint(), "Try 'tablewright-quickstep --help' for more information.");
  const std::string help = helpText();
  // Looks only for these pieces, so the wording and layout around them are free to change. An
  // option renamed in the parser must be renamed here as well as in the help.
  for (const char* option :
       {"--directory DIR", "--state-directory", "--window", "--terminal", "--help", "--version",
        "TBW-QSTP.CFG", "man 6 tablewright-quickstep", "Report faults to: "}) {
    // Printing the piece shows which one is missing, as the loop shares one line for all of them.
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace twq
