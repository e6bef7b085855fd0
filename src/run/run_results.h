// SPDX-License-Identifier: MIT
// The run as its line in the results log tells it: the display, the
// ending, and for each level the problems posed and the tally's counts.
#pragma once

#include "records/results_log.h"
#include "run/run_state.h"

namespace twq {

inline RunResults runResultsOf(const RunState& state, RunEnding ending, int errorCode = 0) {
  RunResults results;
  results.display = state.adapter;
  results.ending = ending;
  results.errorCode = errorCode;
  for (int level = 1; level <= kLoggedLevels; ++level) {
    const auto count = [&](int column) {
      return static_cast<int>(state.tally.count(level, column));
    };
    results.levels[static_cast<std::size_t>(level - 1)] = {
        state.posed.count(level), count(1), count(2), count(3), count(TallyTable::kWrongColumn)};
  }
  return results;
}

// Keeps the results so far for a sudden end of the process: the ending is
// then a quit, unless the learner has reached the results table.
inline void keepResultsSoFar(const RunState& state) {
  if (state.records != nullptr) {
    state.records->keep(
        runResultsOf(state, state.resultsShown ? RunEnding::Results : RunEnding::Quit));
  }
}

}  // namespace twq
