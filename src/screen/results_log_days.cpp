// SPDX-License-Identifier: MIT
#include "screen/results_log_days.h"

#include <algorithm>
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

// Cuts one line at a time off the front of the view, adds its run to the entry of its day, and
// leaves one entry per date, oldest first. Lines that do not parse are only counted.
ProgressSummary summarizeResultsLog(std::string_view logText) {
  ProgressSummary summary;
  while (!logText.empty()) {
    const std::size_t end = logText.find('\n');
    const std::string_view line = logText.substr(0, end);
    // An unfinished last line gives npos, and npos + 1 would wrap to 0 and remove nothing, so the
    // loop would never end.
    logText.remove_prefix(end == std::string_view::npos ? logText.size() : end + 1);
    if (line.empty() || line == "\r" || isResultsLogHeader(line)) continue;
    const std::optional<LoggedRun> run = parseResultsLogLine(line);
    if (!run) {
      ++summary.unreadableLines;
      continue;
    }
    const std::string date = dateOf(run->end);
    // The lines come day after day, but for a clock set back.
    auto day = std::find_if(summary.days.rbegin(), summary.days.rend(),
                            [&](const DayOfPractice& known) { return known.date == date; });
    if (day == summary.days.rend()) {
      summary.days.push_back({date, 0, {}});
      // push_back may move the entries, so the iterator is taken afresh; the new day is the last.
      day = summary.days.rbegin();
    }
    ++day->runs;
    ++summary.runs;
    for (std::size_t level = 0; level < kLoggedLevels; ++level) {
      day->levels[level] += run->results.levels[level];
    }
  }
  // Year, month and day stand in that order, so comparing the texts compares the dates.
  std::sort(summary.days.begin(), summary.days.end(),
            [](const DayOfPractice& a, const DayOfPractice& b) { return a.date < b.date; });
  return summary;
}

}  // namespace twq
