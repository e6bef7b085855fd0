// SPDX-License-Identifier: MIT
// The program's entry and its spine: start-up, then the flow of screens.
#pragma once

#include <string>

#include "base/program_name.h"
#include "records/run_records.h"
#include "screen/screen_services.h"

namespace twq {

struct RunOutcome {
  int exitStatus = 0;
  // A line for standard error when the run ended through an error report,
  // since a closing window or terminal screen takes the report with it.
  std::string errorLine;
  // A line for standard error when the run's line could not be added to
  // the results log; nothing else of the run changes for it.
  std::string logProblem;
};

// One run, from the configuration to the closing screen, its line written
// into the records given.
RunOutcome runProgram(ScreenServices& screen, RunRecords& records);

}  // namespace twq
