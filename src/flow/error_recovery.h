// SPDX-License-Identifier: MIT
// The one error routine of a run.
#pragma once

#include "flow/program.h"
#include "flow/program_error.h"
#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

enum class Recovery {
  RepeatConfiguration,  // a missing or empty configuration file was replaced
  EndProgram,           // the report is on the screen; outcome says how to end
};

// With mayRepair false a missing or empty file is reported like any other
// error: the default file just written reads short too (it went nowhere),
// and writing it again would never end.
Recovery recoverFromError(ScreenServices& screen, RunState& state, const ProgramError& error,
                          RunOutcome& outcome, bool mayRepair = true);

}  // namespace twq
