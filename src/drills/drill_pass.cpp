// SPDX-License-Identifier: MIT
#include "drills/drill_pass.h"

#include "drills/drill_questions.h"
#include "run/run_results.h"

namespace twq {
namespace {

constexpr float kTries = 3;

// The problem's line in the problems log, once it has ended.
void recordProblem(const RunState& state, ProblemRecord& record, int rightAt) {
  if (state.records == nullptr) return;
  record.rightAt = rightAt;
  state.records->problemEnded(record);
}

// Counts a problem once it is finished: right on a try, in that try's
// column, or wrong on the last try, in the wrong column.
void runTries(ScreenServices& screen, RunState& state, const DrillLevel& drill) {
  Problem& problem = state.problem;
  ProblemRecord record;
  record.level = drill.level;
  record.firstNumber = static_cast<int>(problem.firstFactor);
  record.secondNumber = static_cast<int>(problem.secondFactor);
  for (problem.tryNumber = 1; problem.tryNumber <= kTries; ++problem.tryNumber) {
    const bool right = drill.tryProblem(screen, state);
    const TryInProgress& made = state.currentTry;
    record.tries.at(static_cast<std::size_t>(record.triesMade++)) = {
        made.typed, made.answeredAt - made.shownAt};
    if (right) {
      state.tally.increment(drill.level, static_cast<int>(problem.tryNumber));
      recordProblem(state, record, static_cast<int>(problem.tryNumber));
      problem.tryNumber = kTries;
      keepResultsSoFar(state);
    } else if (problem.tryNumber == kTries) {
      state.tally.increment(drill.level, TallyTable::kWrongColumn);
      recordProblem(state, record, 0);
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
