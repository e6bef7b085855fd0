// SPDX-License-Identifier: MIT
#include "records/results_log_days.h"

#include <optional>
#include <utility>

namespace twq {
namespace {

// YYYY-MM-DD.
std::string dateOf(const CalendarTime& time) {
  std::array<char, kIsoTimeLength> text{};
  formatIsoTime(time, text);
  return {text.data(), 10};
}

}  // namespace

ProgressSummary summarizeResultsLog(std::string_view logText) {
  ProgressSummary summary;
  while (!logText.empty()) {
    const std::size_t end = logText.find('\n');
    const std::string_view line = logText.substr(0, end);
    logText.remove_prefix(end == std::string_view::npos ? logText.size() : end + 1);
    if (line.empty() || line == "\r" || isResultsLogHeader(line)) continue;
    const std::optional<LoggedRun> run = parseResultsLogLine(line);
    if (!run) {
      ++summary.unreadableLines;
      continue;
    }
    std::string date = dateOf(run->end);
    // The lines come day after day, but for a clock set back: a new day
    // takes its place among the others at once.
    std::size_t at = summary.days.size();
    while (at > 0 && summary.days[at - 1].date > date) --at;
    if (at == 0 || summary.days[at - 1].date != date) {
      summary.days.push_back({std::move(date), 0, {}});
      for (std::size_t moved = summary.days.size() - 1; moved > at; --moved) {
        std::swap(summary.days[moved], summary.days[moved - 1]);
      }
      ++at;
    }
    DayOfPractice& day = summary.days[at - 1];
    ++day.runs;
    ++summary.runs;
    for (std::size_t level = 0; level < kLoggedLevels; ++level) {
      day.levels[level] += run->results.levels[level];
    }
  }
  return summary;
}

}  // namespace twq
