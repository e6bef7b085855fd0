// SPDX-License-Identifier: MIT
#include "screen/results_log_days.h"

#include <map>
#include <optional>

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
  std::map<std::string, DayOfPractice> days;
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
    DayOfPractice& day = days[date];
    day.date = std::move(date);
    ++day.runs;
    ++summary.runs;
    for (std::size_t level = 0; level < kLoggedLevels; ++level) {
      day.levels[level] += run->results.levels[level];
    }
  }
  for (auto& [date, day] : days) summary.days.push_back(std::move(day));
  return summary;
}

}  // namespace twq
