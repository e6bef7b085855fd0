// SPDX-License-Identifier: MIT
#pragma once

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// The thanks screen; the program ends after it.
void showClosingScreen(ScreenServices& screen, const RunState& state);

}  // namespace twq
