// SPDX-License-Identifier: MIT
#include "flow/results_logging.h"

#include "base/program_name.h"
#include "run/run_results.h"

namespace twq {

// Settles how a run ended, has its line written, and turns a failed write into a message for
// standard error. writeFinalResults runs as soon as the table is left, logRunResults at the run's
// end. The order of tests in endingOf is the precedence: a window closed on the closing screen
// passes Quit in cutShort, yet resultsShown makes it Results.
RunEnding endingOf(const RunState& state, const RunOutcome& outcome,
                   std::optional<RunEnding> cutShort) {
  if (!outcome.errorLine.empty()) {
    return RunEnding::Error;
  }
  if (state.resultsShown) {
    return RunEnding::Results;
  }
  return cutShort.value_or(RunEnding::Menu);
}

void logRunResults(ScreenServices& screen, const RunState& state, RunOutcome& outcome,
                   std::optional<RunEnding> cutShort) {
  const RunEnding ending = endingOf(state, outcome, cutShort);
  // After an error report the exit status is the error code. A quit or a break sets a status too,
  // but that is no error, so 0 is passed on.
  const int errorCode = ending == RunEnding::Error ? outcome.exitStatus : 0;
  if (state.records == nullptr) {
    return;
  }
  if (const int failure =
          state.records->write(screen.localTime(), runResultsOf(state, ending, errorCode));
      failure != 0) {
    outcome.logProblem = resultsLogProblem(failure);
  }
  // One line at most: a folder that refuses the one file refuses the other.
  if (const int failure = state.records->problemsFailure();
      failure != 0 && outcome.logProblem.empty()) {
    outcome.logProblem = problemsLogProblem(failure);
  }
}

void writeFinalResults(ScreenServices& screen, const RunState& state) {
  if (state.records != nullptr) {
    state.records->write(screen.localTime(), runResultsOf(state, RunEnding::Results));
  }
}

namespace {

std::string logProblem(std::string_view what, const char* name, int errnoValue) {
  std::string line = kProgramName;
  line += ": ";
  line += what;
  line += " could not be added to ";
  line += name;
  line += ": ";
  line += fileProblemReason(errnoValue);
  return line;
}

}  // namespace

std::string resultsLogProblem(int errnoValue) {
  return logProblem("this run's results", kResultsLogName, errnoValue);
}

std::string problemsLogProblem(int errnoValue) {
  return logProblem("this run's problems", kProblemsLogName, errnoValue);
}

}  // namespace twq
