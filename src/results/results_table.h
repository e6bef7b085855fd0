// SPDX-License-Identifier: MIT
#pragma once

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// The counts of the run in a framed table; waits for Enter.
void showResults(ScreenServices& screen, const RunState& state);

}  // namespace twq
