// SPDX-License-Identifier: MIT
#include "records/results_log_days.h"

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

void ProgressSummarizer::add(const LogLine& line) {
  if (!line.tooLong && (line.text.empty() || line.text == "\r" || isResultsLogHeader(line.text))) {
    return;
  }
  const std::optional<LoggedRun> run = line.tooLong ? std::nullopt : parseResultsLogLine(line.text);
  if (!run) {
    ++unreadableLines_;
    return;
  }
  const std::string date = dateOf(run->end);
  auto day = days_.find(date);
  if (day == days_.end()) {
    day = days_.emplace(date, DayOfPractice{date, 0, {}}).first;
  }
  ++day->second.runs;
  ++runs_;
  for (std::size_t level = 0; level < kLoggedLevels; ++level) {
    day->second.levels[level] += run->results.levels[level];
  }
}

ProgressSummary ProgressSummarizer::summary() const {
  ProgressSummary summary;
  summary.runs = runs_;
  summary.unreadableLines = unreadableLines_;
  summary.days.reserve(days_.size());
  for (const auto& [date, day] : days_) summary.days.push_back(day);
  return summary;
}

void forEachLine(std::string_view text, const std::function<void(const LogLine&)>& eachLine) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    eachLine(
        {line.size() > kLongestLogLine ? std::string_view{} : line, line.size() > kLongestLogLine});
  }
}

ProgressSummary summarizeResultsLog(std::string_view logText) {
  ProgressSummarizer summarizer;
  forEachLine(logText, [&](const LogLine& line) { summarizer.add(line); });
  return summarizer.summary();
}

}  // namespace twq
