// SPDX-License-Identifier: MIT
// One pass through a level: the count question, then that many problems
// of up to three tries each, every finished problem counted.
#pragma once

#include <string_view>

#include "drills/factor_draws.h"
#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

struct DrillLevel {
  int level = 0;  // the tally row the level counts in
  std::string_view countPrompt;
  // Draws the factors with randomUnit, in the level's order.
  Factors (*drawFactors)(ScreenServices&) = nullptr;
  // One try of the current problem: shows it, reads the answer and
  // responds to it; true when the answer was right.
  bool (*tryProblem)(ScreenServices&, RunState&) = nullptr;
};

void runDrillPass(ScreenServices& screen, RunState& state, const DrillLevel& drill);

}  // namespace twq
