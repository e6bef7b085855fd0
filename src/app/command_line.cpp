// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include "base/program_name.h"
#include "records/learner_name.h"

namespace twq {
namespace {

using namespace std::string_literals;

// Turns the program's arguments into a single CommandLine, which holds a run, another action or a
// failure with its message and exit status, and builds the texts for help, version and usage hint.
// A Parser serves one parse: its loop takes an argument by moving next_ on, and an option that
// needs a separate value moves the same index past it. Findings gather in result_, whose action is
// also the stop signal, since anything but Run ends the walk. Requests for progress or a report
// are therefore held in fields of their own until the arguments are used up, so that options after
// them still count.
std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// The other fields keep their defaults, so a problem stored as the result carries none of the
// options read before it.
CommandLine usageProblem(const std::string& line) {
  CommandLine result;
  result.action = CommandLine::Action::Fail;
  result.problem = std::string(kProgramName) + ": " + line;
  result.failStatus = kUsageStatus;
  return result;
}

// Walks the arguments in order; the first problem ends the walk.
class Parser {
 public:
  // Keeps a view of the arguments and a reference to the environment, not copies, so both must
  // outlive the parser.
  Parser(std::span<const std::string_view> arguments, const StateEnvironment& environment)
      : arguments_(arguments), environment_(environment) {}

  CommandLine parse() {
    bool optionsEnded = false;
    while (next_ < arguments_.size() && result_.action == CommandLine::Action::Run) {
      const std::string_view argument = arguments_[next_++];
      // No plain arguments are accepted, and a lone "-" counts as one. After "--" even an option
      // is refused: "-- --help" ends with "unexpected argument '--help'".
      if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
        return usageProblem("unexpected argument " + quoted(argument));
      }
      // Must be tested before the prefix below, which "--" also matches; it would then be reported
      // as an unknown option.
      if (argument == "--") {
        optionsEnded = true;
      } else if (argument.starts_with("--")) {
        longOption(argument);
      } else {
        shortOption(argument);
      }
    }
    // The directory options may come after it.
    if (result_.action == CommandLine::Action::Run && report_) {
      // A report wins over --progress in whichever order they were given. Between --report and
      // --show-report the later one decides.
      result_.action = *report_;
    } else if (result_.action == CommandLine::Action::Run && showProgress_) {
      result_.action = CommandLine::Action::ShowProgress;
    }
    return result_;
  }

 private:
  void longOption(std::string_view argument) {
    // Splits at the first "=", so "--report=a=b" gives the name "--report" and the value "a=b".
    // Without "=" the name is the whole argument and attached stays unset, which differs from
    // "--report=", where it is set but empty.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) {
      attached = argument.substr(equals + 1);
    }
    if (name == "--directory") {
      addDirectory(name, attached);
      return;
    }
    if (name == "--learner") {
      nameLearner(attached);
      return;
    }
    if (name == "--report") {
      nameReport(attached);
      return;
    }
    // A name must stand in this list as well as in the chain below. Checking it before the
    // attached value makes "--foo=1" an unknown option rather than one that takes no value.
    const bool known = name == "--help" || name == "--version" || name == "--window" ||
                       name == "--terminal" || name == "--state-directory" ||
                       name == "--progress" || name == "--all" || name == "--show-report";
    if (!known) {
      fail(usageProblem("unknown option " + quoted(name)));
    } else if (attached) {
      fail(usageProblem("option " + quoted(name) + " takes no value"));
    } else if (name == "--help") {
      // Ends the walk at once, so mistakes after --help go unreported, while one before it has
      // already won.
      result_.action = CommandLine::Action::ShowHelp;
    } else if (name == "--version") {
      result_.action = CommandLine::Action::ShowVersion;
    } else if (name == "--window") {
      chooseDevice(DeviceChoice::Window);
    } else if (name == "--terminal") {
      chooseDevice(DeviceChoice::Terminal);
    } else if (name == "--progress") {
      showProgress_ = true;
    } else if (name == "--all") {
      result_.options.allDays = true;
    } else if (name == "--show-report") {
      report_ = CommandLine::Action::ShowReport;
    } else {
      // The one known name left here is --state-directory, so a new option needs its own branch
      // above.
      enterStateDirectory();
    }
  }

  // Short options cannot be bundled: "-hx" is unknown. Whatever follows "-C" is the directory, "="
  // included, so "-C=x" names the directory "=x".
  void shortOption(std::string_view argument) {
    if (argument == "-h") {
      result_.action = CommandLine::Action::ShowHelp;
    } else if (argument.starts_with("-C")) {
      std::optional<std::string_view> attached;
      if (argument.size() > 2) {
        attached = argument.substr(2);
      }
      addDirectory("-C", attached);
    } else {
      fail(usageProblem("unknown option " + quoted(argument)));
    }
  }

  // Each directory after the first is taken from the one before, as git -C
  // does, so a relative one given after --state-directory lies inside it.
  void addDirectory(std::string_view option, std::optional<std::string_view> attached) {
    if (!attached) {
      if (next_ == arguments_.size()) {
        fail(usageProblem("option " + quoted(option) + " needs a directory"));
        return;
      }
      // The next argument is taken whatever it looks like: "-C --help" runs in a directory called
      // "--help".
      attached = arguments_[next_++];
    }
    if (attached->empty()) {
      fail(usageProblem("option " + quoted(option) + " needs a directory, not an empty name"));
      return;
    }
    const std::filesystem::path directory{std::string(*attached)};
    // Joining with "/" lets an absolute path replace what came before: "-C a -C b" gives a/b, but
    // "-C a -C /b" gives /b.
    result_.options.directory =
        result_.options.directory ? *result_.options.directory / directory : directory;
  }

  // The option's value: attached with "=", else the next argument; nothing,
  // and the problem said, when there is none.
  std::optional<std::string_view> valueOf(std::string_view option,
                                          std::optional<std::string_view> attached,
                                          std::string_view what) {
    // An attached value is returned even when empty, so callers must check for that themselves.
    if (attached) return attached;
    if (next_ == arguments_.size()) {
      fail(usageProblem("option " + quoted(option) + " needs " + std::string(what)));
      return std::nullopt;
    }
    // Moving next_ on keeps the parse loop from reading the value again as an argument.
    return arguments_[next_++];
  }

  // Both fields are set after the last check. A later --show-report changes the action but leaves
  // reportFile filled.
  void nameReport(std::optional<std::string_view> given) {
    const std::optional<std::string_view> attached = valueOf("--report", given, "a file");
    if (!attached) return;
    if (attached->empty()) {
      fail(usageProblem("option '--report' needs a file, not an empty name"));
      return;
    }
    result_.reportFile = std::string(*attached);
    report_ = CommandLine::Action::WriteReport;
  }

  void nameLearner(std::optional<std::string_view> given) {
    const std::optional<std::string_view> attached = valueOf("--learner", given, "a name");
    if (!attached) return;
    // An empty answer means the name is accepted; otherwise the text is the problem to show. When
    // --learner is repeated, the last name stays.
    if (const std::string problem = learnerNameProblem(*attached); !problem.empty()) {
      fail(usageProblem(problem));
      return;
    }
    result_.options.learner = *attached;
  }

  void enterStateDirectory() {
    const std::optional<std::filesystem::path> directory = stateDirectory(environment_);
    if (!directory) {
      fail(usageProblem(
          "no state directory: neither XDG_STATE_HOME nor HOME is set to an absolute path"));
      // Must follow fail(), which has just put kUsageStatus into result_; the exit status here is
      // 1, not 2.
      result_.failStatus = kCannotRunStatus;
      return;
    }
    // Replaces the directory gathered so far instead of joining to it: "-C a --state-directory -C
    // b" ends in b inside the state directory.
    result_.options.directory = *directory;
  }

  void chooseDevice(DeviceChoice choice) {
    const DeviceChoice earlier = result_.options.device;
    // FirstAvailable means that no device has been asked for yet. Repeating the same option is
    // allowed.
    if (earlier != DeviceChoice::FirstAvailable && earlier != choice) {
      fail(usageProblem("'--window' and '--terminal' exclude each other"));
      return;
    }
    result_.options.device = choice;
  }

  // Replaces the whole result, options included, and its Fail action stops the loop in parse().
  // Handlers must return after calling it, or they would write into the failure.
  void fail(CommandLine problem) { result_ = std::move(problem); }

  std::span<const std::string_view> arguments_;
  const StateEnvironment& environment_;
  // Index of the next unread argument, shared by the loop and the handlers that take a value; it
  // never passes arguments_.size().
  std::size_t next_ = 0;
  bool showProgress_ = false;
  // Unset until a report option is seen. Storing the action directly in result_ would end the walk
  // too early.
  std::optional<CommandLine::Action> report_;
  CommandLine result_;
};

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments,
                             const StateEnvironment& environment) {
  return Parser(arguments, environment).parse();
}

std::optional<std::filesystem::path> stateDirectory(const StateEnvironment& environment) {
  const std::filesystem::path xdgStateHome{environment.xdgStateHome};
  // An unset variable arrives as an empty string, which is not an absolute path, so it falls
  // through to HOME just as a relative one does.
  if (xdgStateHome.is_absolute()) {
    return xdgStateHome / kProgramName;
  }
  // A relative HOME would place the state under whatever folder the tutor
  // was started from: as good as none.
  const std::filesystem::path home{environment.home};
  if (!home.is_absolute()) {
    return std::nullopt;
  }
  return home / ".local" / "state" / kProgramName;
}

// The options are written out by hand, so a new or renamed one must be changed here as well as in
// the parser. The state directory's name is also spelled out here, while stateDirectory() builds
// it from kProgramName.
std::string helpText() {
  return "Usage: "s + kProgramName + R"( [OPTION]...
A multiplication tutor for one learner at a keyboard: three levels of drills
on a recreated 80-column PC screen, in a window of its own or in a terminal.

  -C, --directory DIR  run in DIR (created if missing): the configuration
                       file and the results log are kept there; the current
                       directory otherwise
      --state-directory
                       run in $XDG_STATE_HOME/tablewright-quickstep, or in
                       ~/.local/state/tablewright-quickstep (created if missing)
      --window         show the tutor in a window; fail if none can be opened
      --terminal       show the tutor in this terminal, even on a desktop
      --learner NAME   who practises: both logs keep the name (at most 40
                       characters, no tabs); with --progress, show only
                       this learner's progress
      --progress       print the progress of the runs kept in the directory,
                       each learner apart, fitted to the terminal, and exit
      --all            with --progress: every day, however long
      --report FILE    write the progress as a page to FILE (HTML, to read
                       in a browser or print), and exit
      --show-report    write that page into the directory as
                       TBW-QSTP-REPORT.HTML and open it, and exit
  -h, --help           print this help and exit
      --version        print the version and exit

Without --window or --terminal the tutor opens a window where a desktop is
(DISPLAY or WAYLAND_DISPLAY), and runs in the terminal otherwise.

The first start asks for the display kind (1 monochrome, 2 CGA, 3 EGA/VGA)
and keeps the answer in the file TBW-QSTP.CFG of the directory it runs in;
delete that file, or edit its number, to choose again. Every run that posed
a problem adds a line to TBW-QSTP.TSV beside it, and every problem that
ended a line to TBW-QSTP-PROBLEMS.TSV; delete them to start afresh.

Exit status: 0 when a run ends, 1 when no window or terminal can be had or
the display went away (or --progress cannot read the results log), 2 for a
wrong command line, 130 when a typed line was broken off, and the error
code when a run ends with an error report (listed in the manual).

The manual: man 6 tablewright-quickstep
Report faults to: )" +
         TWQ_CONTACT + "\n";
}

std::string versionText() {
  return std::string(kProgramName) + " " + TWQ_VERSION + "\n";
}

std::string usageHint() {
  return "Try '"s + kProgramName + " --help' for more information.";
}

}  // namespace twq
