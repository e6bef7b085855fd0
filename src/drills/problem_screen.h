// SPDX-License-Identifier: MIT
// The problem screen every level draws afresh for each try: the problem
// number, the two factors in the layout of a written multiplication and
// the rule under them.
#pragma once

#include <string_view>

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// What differs between the levels: the label before the first factor and
// where it starts, and the sign before the second factor. Together with
// the sign place of the number text they put the factors' digits under
// each other.
struct ProblemLayout {
  int labelColumn = 0;
  std::string_view label;
  std::string_view times;
};

// Shows state.problem. Leaves the cursor at the start of row 13; only keys
// pressed from then on answer the problem, and the try's time runs from
// then (state.currentTry).
void showProblemScreen(ScreenServices& screen, RunState& state, const ProblemLayout& layout);

}  // namespace twq
