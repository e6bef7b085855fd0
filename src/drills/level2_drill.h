// SPDX-License-Identifier: MIT
#pragma once

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// Products of two factors from 10 to 19, answered the long way; gives back
// the screen its own practice-again question leads to.
Step runLevel2Drill(ScreenServices& screen, RunState& state);

}  // namespace twq
