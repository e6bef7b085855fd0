// SPDX-License-Identifier: MIT
// What --progress prints for each learner: the facts missed most, level
// 1's facts as a grid of their latest results, the median time of a right
// first answer day by day, and the table by day. On a terminal it fits the
// window: older days are summed by week and then by month, and where even
// that is too tall the grid gives way to a line. Pure text from the logs'
// summaries, so that fixed logs give a fixed answer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "records/problems_summary.h"
#include "records/results_log_days.h"

namespace twq {

struct ProgressView {
  std::size_t width = 80;  // in columns; below 80 the narrow layout
  // The lines the whole text may take; none for every day in full.
  std::optional<std::size_t> height;
  bool unicode = true;  // "×" rather than "x"
};

// The days as they fit in `rows` lines of a table: the newest days each
// on its own, the older ones summed by week ("Week 03-04", from a Monday)
// and the oldest by month ("2024-02").
std::vector<DayOfPractice> fitDays(const std::vector<DayOfPractice>& days, std::size_t rows);

// A fact as the adult reads it: "7 × 8: missed 3 times of 4, never right
// twice" (level 2 and 3's with the level before it).
std::string missedFactText(const MissedFact& missed, bool unicode);

// Every learner's part, one after the other, then the words that say what
// the columns count.
std::string progressText(const std::vector<ProgressSummary>& learners,
                         const ProblemsSummarizer& problems, const ProgressView& view);

}  // namespace twq
