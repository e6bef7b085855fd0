// SPDX-License-Identifier: MIT
// The run's line in the results log, written at the end of the run however
// it ended.
#pragma once

#include <optional>
#include <string>

#include "flow/program.h"
#include "records/results_log.h"
#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// How the run ended, for its line: an error report, the results table
// (whatever came after it), a quit or a break that cut it short, or else
// End Program at the menu.
RunEnding endingOf(const RunState& state, const RunOutcome& outcome,
                   std::optional<RunEnding> cutShort);

// Appends the run's line once the results table is left: the results are
// final. A failure is told at the run's end, by logRunResults.
void writeFinalResults(ScreenServices& screen, const RunState& state);

// Appends the line of a run that posed a problem, unless it is written
// already, and tells of the problems' lines that could not be written. A
// failure changes nothing
// in the run or its status: it only leaves outcome.logProblem, the line
// that says so.
void logRunResults(ScreenServices& screen, const RunState& state, RunOutcome& outcome,
                   std::optional<RunEnding> cutShort);

// The line for standard error after a failed write, by its errno.
std::string resultsLogProblem(int errnoValue);
std::string problemsLogProblem(int errnoValue);

}  // namespace twq
