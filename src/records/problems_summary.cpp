// SPDX-License-Identifier: MIT
#include "records/problems_summary.h"

#include <algorithm>

#include "records/results_log_days.h"

namespace twq {
namespace {

// Sums the problems log up for each learner. ProblemsSummarizer::add parses a line, finds or makes
// the learner's LearnerFacts and counts the problem under its level and two numbers; missedMost,
// grid and medianTenths then answer from those counts without changing them. Lines must be added
// in the log's order, since the latest outcome is simply that of the last line added. An answer
// right at the first try grades as Slow from 6000 ms on, so 5900 ms is still Right.
Outcome outcomeOf(const ProblemRecord& problem) {
  if (problem.rightAt == 0) return Outcome::Never;
  if (problem.rightAt > 1) return Outcome::RightLater;
  return problem.tries[0].time >= kSlowAnswer ? Outcome::Slow : Outcome::Right;
}

}  // namespace

void ProblemsSummarizer::add(const LogLine& line) {
  // Blank lines and headers, wherever they stand, are passed over without counting as unreadable.
  // A line marked tooLong is not parsed and does count.
  if (!line.tooLong && (line.text.empty() || line.text == "\r" || isProblemsLogHeader(line.text))) {
    return;
  }
  const std::optional<LoggedProblem> logged =
      line.tooLong ? std::nullopt : parseProblemsLogLine(line.text);
  if (!logged) {
    ++unreadableLines_;
    return;
  }
  auto learner = learners_.find(logged->learner);
  if (learner == learners_.end()) {
    learner = learners_.emplace(logged->learner, LearnerFacts{logged->learner, {}, {}}).first;
  }
  LearnerFacts& facts = learner->second;
  const ProblemRecord& problem = logged->problem;
  // A fact met for the first time starts from zeroed stats. The key keeps the order of the
  // numbers: 3 × 4 and 4 × 3 are two facts.
  FactStats& stats = facts.facts[{problem.level, problem.firstNumber, problem.secondNumber}];
  ++stats.posed;
  if (problem.rightAt == 1) {
    ++stats.firstTry;
  } else if (problem.rightAt == 0) {
    ++stats.never;
  } else {
    ++stats.later;
  }
  stats.latest = outcomeOf(problem);
  // One counter runs over all learners' readable problems, so no two facts share a lastSeen and
  // the sort in missedMost has no ties left.
  stats.lastSeen = ++lines_;
  if (problem.level == 1 && problem.rightAt == 1 && logged->runStart) {
    facts.firstTryTenths[dateOf(*logged->runStart)].push_back(
        static_cast<long>(problem.tries[0].time.count() / 100));
  }
}

const LearnerFacts& ProblemsSummarizer::of(std::string_view learner) const {
  // Static, so that the reference returned for an unknown learner stays valid after the call.
  static const LearnerFacts kNone;
  const auto found = learners_.find(learner);
  return found == learners_.end() ? kNone : found->second;
}

std::vector<MissedFact> LearnerFacts::missedMost(std::size_t count) const {
  std::vector<MissedFact> missed;
  for (const auto& [fact, stats] : facts) {
    if (stats.missed() > 0) missed.push_back({fact, stats});
  }
  std::sort(missed.begin(), missed.end(), [](const MissedFact& a, const MissedFact& b) {
    return std::tuple(a.stats.missed(), a.stats.never, a.stats.lastSeen) >
           std::tuple(b.stats.missed(), b.stats.never, b.stats.lastSeen);
  });
  if (missed.size() > count) missed.resize(count);
  return missed;
}

std::array<std::array<Outcome, kLevelOneFactors>, kLevelOneFactors> LearnerFacts::grid() const {
  std::array<std::array<Outcome, kLevelOneFactors>, kLevelOneFactors> cells{};
  for (auto& row : cells) row.fill(Outcome::NotPosed);
  for (const auto& [fact, stats] : facts) {
    // The log accepts numbers of up to nine digits, so the range is checked before they index the
    // grid: 3 × 7 lands in cells[2][6].
    if (fact.level == 1 && fact.first >= 1 && fact.first <= kLevelOneFactors && fact.second >= 1 &&
        fact.second <= kLevelOneFactors) {
      cells[static_cast<std::size_t>(fact.first - 1)][static_cast<std::size_t>(fact.second - 1)] =
          stats.latest;
    }
  }
  return cells;
}

long LearnerFacts::medianTenths(std::string_view date) const {
  const auto found = firstTryTenths.find(std::string(date));
  if (found == firstTryTenths.end() || found->second.empty()) return -1;
  std::vector<long> times = found->second;
  std::sort(times.begin(), times.end());
  const std::size_t middle = times.size() / 2;
  // An even count takes the mean of the middle two, a half rounded up: 41 and 44 give 86 / 2 = 43.
  return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle] + 1) / 2;
}

std::vector<LearnerFacts> summarizeProblemsLog(std::string_view logText) {
  ProblemsSummarizer summarizer;
  forEachLine(logText, [&](const LogLine& line) { summarizer.add(line); });
  std::vector<LearnerFacts> learners;
  for (const auto& [name, facts] : summarizer.learners()) learners.push_back(facts);
  return learners;
}

}  // namespace twq
