// SPDX-License-Identifier: MIT
#pragma once

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// Products of a number from 1 to 100 and a digit from 1 to 9.
void runLevel3Drill(ScreenServices& screen, RunState& state);

}  // namespace twq
