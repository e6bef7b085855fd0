// SPDX-License-Identifier: MIT
// The results log summed up by day, for what shows the progress over time:
// --progress on the command line and the page's Progress view.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "records/results_log.h"
#include "records/results_log_file.h"

namespace twq {

struct DayOfPractice {
  std::string date;  // YYYY-MM-DD, as the learner's clock showed it
  Count runs = 0;
  std::array<LevelCounts, kLoggedLevels> levels{};
};

struct ProgressSummary {
  std::string learner;              // empty for runs of no name
  std::vector<DayOfPractice> days;  // oldest first
  Count runs = 0;
  Count unreadableLines = 0;  // neither the header nor a line of a run
};

// Takes the log's lines one at a time, in any order of their dates, in
// time that grows with the lines and memory that grows with the days,
// each learner apart.
class ProgressSummarizer {
 public:
  void add(const LogLine& line);
  // Every run, whoever practised.
  [[nodiscard]] ProgressSummary summary() const;
  // Each learner's runs, by name (runs of no name first); none for a log
  // without runs.
  [[nodiscard]] std::vector<ProgressSummary> summaries() const;
  [[nodiscard]] Count unreadableLines() const { return unreadableLines_; }

 private:
  using Days = std::map<std::string, DayOfPractice, std::less<>>;
  struct Learner {
    Days days;
    Count runs = 0;
  };
  std::map<std::string, Learner, std::less<>> learners_;
  Count unreadableLines_ = 0;
};

// The day of a time, YYYY-MM-DD, as the learner's clock showed it.
std::string dateOf(const CalendarTime& time);

// The lines of a log's text, as scanLog hands them on.
void forEachLine(std::string_view text, const std::function<void(const LogLine&)>& eachLine);

ProgressSummary summarizeResultsLog(std::string_view logText);
std::vector<ProgressSummary> summarizeResultsLogByLearner(std::string_view logText);

}  // namespace twq
