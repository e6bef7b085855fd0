// SPDX-License-Identifier: MIT
// Both logs of two children who practised level 1 on three days each:
// Ann misses 7 × 8 most and gets faster, Ben misses 3 × 4 and 6 × 6 and
// was slow at 8 × 8.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "records/problems_log.h"
#include "records/results_log.h"

namespace twq::testing {

struct TwoLearnersLogs {
  std::string runs;
  std::string problems;
};

// One problem: its factors, the try right (0 never) and the first try's
// time in tenths of a second; later tries take 3 s each.
struct FixtureProblem {
  int first;
  int second;
  int rightAt;
  long firstTenths;
};

inline TwoLearnersLogs twoLearnersLogs() {
  struct Run {
    const char* learner;
    CalendarTime start;
    std::vector<FixtureProblem> problems;
  };
  const std::vector<Run> runs = {
      {"Ann",
       {2024, 3, 4, 16, 0, 0, 60},
       {{7, 8, 0, 90}, {2, 3, 1, 50}, {6, 7, 2, 70}, {4, 5, 1, 62}}},
      {"Ben", {2024, 3, 4, 17, 0, 0, 60}, {{3, 4, 0, 80}, {6, 6, 3, 40}, {1, 1, 1, 20}}},
      {"Ann", {2024, 3, 5, 16, 0, 0, 60}, {{7, 8, 0, 70}, {2, 3, 1, 40}, {5, 5, 1, 45}}},
      {"Ben", {2024, 3, 6, 17, 0, 0, 60}, {{3, 4, 2, 60}, {6, 6, 0, 50}, {2, 2, 1, 30}}},
      {"Ann", {2024, 3, 7, 16, 0, 0, 60}, {{7, 8, 3, 60}, {6, 7, 1, 30}, {4, 5, 1, 20}}},
      {"Ben", {2024, 3, 7, 17, 0, 0, 60}, {{3, 4, 0, 55}, {8, 8, 1, 65}}},
  };
  TwoLearnersLogs logs{std::string(resultsLogHeader()), std::string(problemsLogHeader())};
  for (const Run& run : runs) {
    RunResults results;
    results.display = AdapterKind::EgaVga;
    results.ending = RunEnding::Results;
    results.start = run.start;
    results.learner.append(run.learner);
    LevelCounts& counts = results.levels[0];
    for (const FixtureProblem& made : run.problems) {
      ProblemRecord problem{
          1, made.first, made.second, made.rightAt, made.rightAt == 0 ? 3 : made.rightAt, {}};
      for (int at = 0; at < problem.triesMade; ++at) {
        const bool right = at + 1 == made.rightAt;
        problem.tries[static_cast<std::size_t>(at)] = {
            right ? std::to_string(made.first * made.second) : "1",
            std::chrono::milliseconds(at == 0 ? made.firstTenths * 100 : 3000)};
      }
      logs.problems += problemsLogLine(run.start, run.learner, problem);
      ++counts.posed;
      ++(made.rightAt == 1   ? counts.firstTry
         : made.rightAt == 2 ? counts.secondTry
         : made.rightAt == 3 ? counts.thirdTry
                             : counts.neverRight);
    }
    CalendarTime end = run.start;
    end.minute = 10;
    logs.runs += resultsLogLine(end, results).text();
  }
  return logs;
}

}  // namespace twq::testing
