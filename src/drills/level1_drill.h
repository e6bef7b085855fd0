// SPDX-License-Identifier: MIT
#pragma once

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// Products of two factors from 1 to 8, answered as a typed line.
void runLevel1Drill(ScreenServices& screen, RunState& state);

}  // namespace twq
