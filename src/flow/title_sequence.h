// SPDX-License-Identifier: MIT
#pragma once

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// The title (or splash), the credits, the instructions question and, if
// wanted, the instructions page.
void showTitleSequence(ScreenServices& screen, const RunState& state);

}  // namespace twq
