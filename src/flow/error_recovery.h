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

Recovery recoverFromError(ScreenServices& screen, RunState& state, const ProgramError& error,
                          RunOutcome& outcome);

}  // namespace twq
