// SPDX-License-Identifier: MIT
// What the command line asks for: help, the version, or a run with a forced
// device and a directory to run in. Read by hand: a handful of options in
// the GNU style do not warrant a library.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace twq {

enum class DeviceChoice { FirstAvailable, Window, Terminal };

struct RunOptions {
  DeviceChoice device = DeviceChoice::FirstAvailable;
  // Where the run keeps its configuration file and its results log; the
  // current directory when none is given.
  std::optional<std::filesystem::path> directory;
  // Who practises (--learner), kept in both logs; empty for no name. With
  // --progress: whose progress alone is shown.
  std::string learner;
  // --all: --progress prints every day, however tall.
  bool allDays = false;
};

// The two variables that place the state directory, as the process found
// them (empty when unset).
struct StateEnvironment {
  std::string xdgStateHome;
  std::string home;
};

struct CommandLine {
  // ShowProgress prints the results log of the run's directory instead of
  // a run.
  // WriteReport writes the progress as a page to reportFile; ShowReport
  // writes it into the run's directory and opens it.
  enum class Action { Run, ShowProgress, WriteReport, ShowReport, ShowHelp, ShowVersion, Fail };

  Action action = Action::Run;
  RunOptions options;
  std::filesystem::path reportFile;
  // For Fail: one line for standard error, and the exit status.
  std::string problem;
  int failStatus = 0;
};

inline constexpr int kUsageStatus = 2;
inline constexpr int kCannotRunStatus = 1;

// The arguments after the program's name.
CommandLine parseCommandLine(std::span<const std::string_view> arguments,
                             const StateEnvironment& environment);

// The XDG state directory of the tutor: $XDG_STATE_HOME/tablewright-quickstep,
// or ~/.local/state/tablewright-quickstep where that is unset or not an
// absolute path. Nothing when neither variable can place it: a HOME that is
// not an absolute path counts as unset too.
std::optional<std::filesystem::path> stateDirectory(const StateEnvironment& environment);

std::string helpText();
std::string versionText();
// The line that follows a command-line problem.
std::string usageHint();

}  // namespace twq
