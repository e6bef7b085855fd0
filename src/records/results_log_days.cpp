// SPDX-License-Identifier: MIT
#include "records/results_log_days.h"

#include <optional>

namespace twq {
// Keeps the first ten characters of the ISO 8601 text, its YYYY-MM-DD part. Such strings sort in
// the order of their days, which the maps keyed by them rely on.
std::string dateOf(const CalendarTime& time) {
  std::array<char, kIsoTimeLength> text{};
  formatIsoTime(time, text);
  return {text.data(), 10};
}

void ProgressSummarizer::add(const LogLine& line) {
  // A line that was too long comes with empty text, so tooLong is asked first: otherwise it would
  // pass for a blank line and go uncounted. A lone "\r" is a blank line that ended in CR LF.
  if (!line.tooLong && (line.text.empty() || line.text == "\r" || isResultsLogHeader(line.text))) {
    return;
  }
  const std::optional<LoggedRun> run = line.tooLong ? std::nullopt : parseResultsLogLine(line.text);
  if (!run) {
    ++unreadableLines_;
    return;
  }
  const std::string_view name = run->results.learner.text();
  auto learner = learners_.find(name);
  if (learner == learners_.end()) learner = learners_.emplace(name, Learner{}).first;
  Days& days = learner->second.days;
  const std::string date = dateOf(run->end);
  auto day = days.find(date);
  if (day == days.end()) {
    day = days.emplace(date, DayOfPractice{date, 0, {}}).first;
  }
  ++day->second.runs;
  ++learner->second.runs;
  for (std::size_t level = 0; level < kLoggedLevels; ++level) {
    day->second.levels[level] += run->results.levels[level];
  }
}

// Merges the learners' days by date: two learners with 2 and 3 runs on one day give a single day
// of 5 runs.
ProgressSummary ProgressSummarizer::summary() const {
  ProgressSummary summary;
  summary.unreadableLines = unreadableLines_;
  Days all;
  for (const auto& [name, learner] : learners_) {
    summary.runs += learner.runs;
    for (const auto& [date, day] : learner.days) {
      auto into = all.find(date);
      if (into == all.end()) into = all.emplace(date, DayOfPractice{date, 0, {}}).first;
      into->second.runs += day.runs;
      for (std::size_t level = 0; level < kLoggedLevels; ++level) {
        into->second.levels[level] += day.levels[level];
      }
    }
  }
  summary.days.reserve(all.size());
  for (const auto& [date, day] : all) summary.days.push_back(day);
  return summary;
}

std::vector<ProgressSummary> ProgressSummarizer::summaries() const {
  std::vector<ProgressSummary> summaries;
  for (const auto& [name, learner] : learners_) {
    ProgressSummary& summary = summaries.emplace_back();
    summary.learner = name;
    summary.runs = learner.runs;
    // An unreadable line names no learner, so each summary carries the whole log's count; adding
    // these up over the learners would count the same lines again.
    summary.unreadableLines = unreadableLines_;
    for (const auto& [date, day] : learner.days) summary.days.push_back(day);
  }
  return summaries;
}

void forEachLine(std::string_view text, const std::function<void(const LogLine&)>& eachLine) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Without a line end the rest is taken whole: npos + 1 would wrap to 0, remove nothing and
    // loop forever. A text ending in '\n' yields no empty line after it.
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

std::vector<ProgressSummary> summarizeResultsLogByLearner(std::string_view logText) {
  ProgressSummarizer summarizer;
  forEachLine(logText, [&](const LogLine& line) { summarizer.add(line); });
  return summarizer.summaries();
}

}  // namespace twq
