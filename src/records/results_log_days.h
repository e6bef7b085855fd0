// SPDX-License-Identifier: MIT
// The results log summed up by day, for what shows the progress over time:
// --progress on the command line and the page's Progress view.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/results_log.h"

namespace twq {

struct DayOfPractice {
  std::string date;  // YYYY-MM-DD, as the learner's clock showed it
  int runs = 0;
  std::array<LevelCounts, kLoggedLevels> levels{};
};

struct ProgressSummary {
  std::vector<DayOfPractice> days;  // oldest first
  int runs = 0;
  int unreadableLines = 0;  // neither the header nor a line of a run
};

ProgressSummary summarizeResultsLog(std::string_view logText);

}  // namespace twq
