// SPDX-License-Identifier: MIT
// The problems log summed up for the adult's next questions: which facts
// the learner misses most, how each level-1 fact went the last time, and
// whether the right first answers come faster day by day. Each learner
// apart, as the results log's summary.
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "records/problems_log.h"
#include "records/results_log_file.h"

namespace twq {

// A first answer right in this time or more counts as slow.
inline constexpr std::chrono::milliseconds kSlowAnswer{6000};
inline constexpr int kLevelOneFactors = 8;  // 1 to 8 each

// How a problem went, as the grid of facts shows it.
enum class Outcome { NotPosed, Right, Slow, RightLater, Never };

struct FactKey {
  int level = 0;
  int first = 0;
  int second = 0;
  friend auto operator<=>(const FactKey&, const FactKey&) = default;
};

struct FactStats {
  Count posed = 0;
  Count firstTry = 0;
  Count later = 0;  // right at the second or third try
  Count never = 0;
  Outcome latest = Outcome::NotPosed;
  Count lastSeen = 0;  // the number of the problem's last line, for ties
  [[nodiscard]] Count missed() const { return later + never; }
};

struct MissedFact {
  FactKey fact;
  FactStats stats;
};

struct LearnerFacts {
  std::string learner;
  std::map<FactKey, FactStats> facts;
  // By the date of the run's start: the times of level 1's right first
  // answers, in tenths of a second.
  std::map<std::string, std::vector<long>> firstTryTenths;

  // The facts missed at least once, most missed first (then most never
  // right, then the latest), at most `count`.
  [[nodiscard]] std::vector<MissedFact> missedMost(std::size_t count) const;
  // Level 1's facts, [first - 1][second - 1].
  [[nodiscard]] std::array<std::array<Outcome, kLevelOneFactors>, kLevelOneFactors> grid() const;
  // The median of a day's right first answers at level 1, in tenths; -1
  // for a day without any.
  [[nodiscard]] long medianTenths(std::string_view date) const;
};

class ProblemsSummarizer {
 public:
  void add(const LogLine& line);
  // Each learner's facts, by name (no name first).
  [[nodiscard]] const std::map<std::string, LearnerFacts, std::less<>>& learners() const {
    return learners_;
  }
  // The learner's facts; empty ones for a learner the log does not know.
  [[nodiscard]] const LearnerFacts& of(std::string_view learner) const;
  [[nodiscard]] Count unreadableLines() const { return unreadableLines_; }

 private:
  std::map<std::string, LearnerFacts, std::less<>> learners_;
  Count lines_ = 0;
  Count unreadableLines_ = 0;
};

std::vector<LearnerFacts> summarizeProblemsLog(std::string_view logText);

}  // namespace twq
