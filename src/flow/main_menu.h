// SPDX-License-Identifier: MIT
#pragma once

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// Draws the menu of the run's display kind and gives back the choice 1-4.
int runMainMenu(ScreenServices& screen, const RunState& state);

}  // namespace twq
