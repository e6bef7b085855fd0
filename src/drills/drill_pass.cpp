// SPDX-License-Identifier: MIT
#include "drills/drill_pass.h"

#include "drills/drill_questions.h"
#include "run/run_results.h"

namespace twq {
namespace {

constexpr float kTries = 3;

// Counts a problem once it is finished: right on a try, in that try's
// column, or wrong on the last try, in the wrong column.
void runTries(ScreenServices& screen, RunState& state, const DrillLevel& drill) {
  Problem& problem = state.problem;
  for (problem.tryNumber = 1; problem.tryNumber <= kTries; ++problem.tryNumber) {
    const bool right = drill.tryProblem(screen, state);
    if (right) {
      state.tally.increment(drill.level, static_cast<int>(problem.tryNumber));
      problem.tryNumber = kTries;
      keepResultsSoFar(state);
    } else if (problem.tryNumber == kTries) {
      state.tally.increment(drill.level, TallyTable::kWrongColumn);
      keepResultsSoFar(state);
    }
  }
}

}  // namespace

void runDrillPass(ScreenServices& screen, RunState& state, const DrillLevel& drill) {
  const float count = askProblemCount(screen, drill.countPrompt);
  Problem& problem = state.problem;
  for (problem.number = 1; problem.number <= count; ++problem.number) {
    const Factors factors = drill.drawFactors(screen);
    problem.firstFactor = factors.first;
    problem.secondFactor = factors.second;
    state.posed.increment(drill.level);
    keepResultsSoFar(state);
    runTries(screen, state, drill);
  }
}

}  // namespace twq
