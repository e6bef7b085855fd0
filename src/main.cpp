// SPDX-License-Identifier: MIT
// Reads the command line, picks the device the learner can see (a window,
// else the terminal, or the one asked for) and runs the tutor on it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/escaped_text.h"
#include "app/progress_command.h"
#include "app/report_command.h"
#include "app/run_directory.h"
#include "devices/terminal/terminal_device.h"
#include "devices/window/loader/window_loader.h"
#include "flow/program.h"
#include "records/results_log.h"
#include "screen/screen_services.h"

namespace {

// Every line for standard error goes out here: what it quotes of the
// command line, a path or a library's message is shown escaped, so that
// it cannot act on the terminal.
void reportLine(const std::string& line) {
  std::fprintf(stderr, "%s\n", twq::escapedText(line).c_str());
}

std::string programLine(const std::string& message) {
  return std::string(twq::kProgramName) + ": " + message;
}

std::unique_ptr<twq::Device> openDevice(twq::DeviceChoice choice) {
  std::string windowProblem;
  // The window's libraries are loaded only for a window asked for, or for
  // one a display could show.
  const bool windowWorthTrying =
      choice == twq::DeviceChoice::Window ||
      (choice == twq::DeviceChoice::FirstAvailable && twq::windowCouldOpen(windowProblem));
  if (windowWorthTrying) {
    if (auto window = twq::loadWindowDevice(windowProblem)) {
      return window;
    }
  }
  std::string terminalProblem;
  if (choice != twq::DeviceChoice::Window) {
    if (auto terminal = twq::openTerminalDevice(terminalProblem)) {
      return terminal;
    }
  }
  switch (choice) {
    case twq::DeviceChoice::Window:
      reportLine(programLine("cannot open a window: " + windowProblem));
      break;
    case twq::DeviceChoice::Terminal:
      reportLine(programLine("cannot run in the terminal: " + terminalProblem));
      break;
    case twq::DeviceChoice::FirstAvailable:
      reportLine(programLine("needs a graphical display or a terminal (no window: " +
                             windowProblem + "; no terminal: " + terminalProblem + ")"));
      break;
  }
  return nullptr;
}

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A file of the run's directory, which need not exist yet.
std::filesystem::path inRunDirectory(const twq::RunOptions& options, const char* name) {
  return std::filesystem::absolute(options.directory.value_or(".") / name).lexically_normal();
}

// The results log of the run's directory. Its path is shown escaped, as
// every path is.
int showProgress(const twq::RunOptions& options) {
  const std::filesystem::path file = inRunDirectory(options, twq::kResultsLogName);
  const twq::ProgressOutput output =
      twq::progressOutput(twq::escapedText(file.string()), twq::readResultsLogIn(file),
                          twq::progressRequestFor(STDOUT_FILENO, options.allDays, options.learner));
  std::fputs(output.out.c_str(), stdout);
  std::fputs(output.err.c_str(), stderr);
  return output.status;
}

// The page of the progress: to the file named, or into the run's directory
// (made if missing, as a run makes it) and then opened.
int showReport(const twq::CommandLine& commandLine) {
  const twq::RunOptions& options = commandLine.options;
  const std::filesystem::path log = inRunDirectory(options, twq::kResultsLogName);
  const bool show = commandLine.action == twq::CommandLine::Action::ShowReport;
  if (show) {
    std::error_code ignored;
    std::filesystem::create_directories(options.directory.value_or("."), ignored);
  }
  const std::filesystem::path page =
      show ? inRunDirectory(options, twq::kReportName) : commandLine.reportFile;
  std::optional<std::string> learner;
  if (!options.learner.empty()) learner = options.learner;
  twq::ProgressOutput output =
      twq::writeReport(twq::escapedText(log.string()), twq::readResultsLogIn(log), learner, page);
  if (output.status == 0 && show) output = twq::openReport(page);
  std::fputs(output.out.c_str(), stdout);
  std::fputs(output.err.c_str(), stderr);
  return output.status;
}

// Help, the version, the results log and a wrong command line are answered
// without a run.
std::optional<int> answerWithoutRun(const twq::CommandLine& commandLine) {
  switch (commandLine.action) {
    case twq::CommandLine::Action::ShowHelp: std::fputs(twq::helpText().c_str(), stdout); return 0;
    case twq::CommandLine::Action::ShowVersion:
      std::fputs(twq::versionText().c_str(), stdout);
      return 0;
    case twq::CommandLine::Action::Fail:
      reportLine(commandLine.problem);
      if (commandLine.failStatus == twq::kUsageStatus) {
        reportLine(twq::usageHint());
      }
      return commandLine.failStatus;
    case twq::CommandLine::Action::ShowProgress: return showProgress(commandLine.options);
    case twq::CommandLine::Action::WriteReport:
    case twq::CommandLine::Action::ShowReport: return showReport(commandLine);
    case twq::CommandLine::Action::Run: break;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const twq::CommandLine commandLine = twq::parseCommandLine(
      arguments, {environmentValue("XDG_STATE_HOME"), environmentValue("HOME")});
  if (const std::optional<int> status = answerWithoutRun(commandLine)) {
    return *status;
  }
  // Wrong settings end the start as a wrong command line does, whether or
  // not a window opens in the end.
  if (commandLine.options.device != twq::DeviceChoice::Window) {
    if (const std::string problem = twq::terminalSettingProblem(); !problem.empty()) {
      reportLine(programLine(problem));
      return twq::kUsageStatus;
    }
  }
  // The device first: a start that cannot have one leaves no directory
  // behind.
  std::unique_ptr<twq::Device> device = openDevice(commandLine.options.device);
  if (!device) {
    return twq::kCannotRunStatus;
  }
  if (commandLine.options.directory) {
    std::string problem;
    if (!twq::enterRunDirectory(*commandLine.options.directory, problem)) {
      device.reset();
      reportLine(programLine(problem));
      return twq::kCannotRunStatus;
    }
  }
  twq::RunOutcome outcome;
  try {
    twq::ScreenServices screen(*device);
    twq::RunRecords records(twq::systemFileSystem(), commandLine.options.learner);
    outcome = twq::runProgram(screen, records);
  } catch (const std::exception& failure) {
    device.reset();
    reportLine(programLine(failure.what()));
    return 1;
  }
  // The window closes or the terminal is given back before the report line,
  // so that the line stays readable.
  device.reset();
  if (!outcome.errorLine.empty()) {
    reportLine(outcome.errorLine);
  }
  if (!outcome.logProblem.empty()) {
    reportLine(outcome.logProblem);
  }
  return outcome.exitStatus;
}
