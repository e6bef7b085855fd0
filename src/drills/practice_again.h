// SPDX-License-Identifier: MIT
#pragma once

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// Asked after levels 1 and 3: MainMenu for "Y" or "y", Results otherwise.
Step askPracticeAgain(ScreenServices& screen, const RunState& state);

}  // namespace twq
