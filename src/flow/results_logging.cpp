// SPDX-License-Identifier: MIT
#include "flow/results_logging.h"

#include <cerrno>
#include <cstring>

#include "base/program_name.h"
#include "run/run_results.h"

namespace twq {
namespace {

// The system's words for these say nothing to a parent.
std::string reasonOf(int errnoValue) {
  switch (errnoValue) {
    case ELOOP: return "it is a symbolic link";
    case ENXIO: return "it is not a regular file";
    case EISDIR: return "a folder has its name";
    default: return std::strerror(errnoValue);
  }
}

}  // namespace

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
  const int errorCode = ending == RunEnding::Error ? outcome.exitStatus : 0;
  if (state.records == nullptr) {
    return;
  }
  if (const int failure =
          state.records->write(screen.localTime(), runResultsOf(state, ending, errorCode));
      failure != 0) {
    outcome.logProblem = resultsLogProblem(failure);
  }
}

std::string resultsLogProblem(int errnoValue) {
  std::string line = kProgramName;
  line += ": this run's results could not be added to ";
  line += kResultsLogName;
  line += ": ";
  line += reasonOf(errnoValue);
  return line;
}

}  // namespace twq
