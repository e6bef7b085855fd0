// SPDX-License-Identifier: MIT
// What --progress shows of the results log: a table of the runs day by day
// and, for a terminal, a chart of each level's first-try share over the
// days. Pure text from the log's text, so that a fixed log gives a fixed
// answer.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/results_log_days.h"

namespace twq {

// The table by day, with a line for all days and, unless left out, the
// words that say what its columns count.
std::string progressTable(const ProgressSummary& summary, bool withWords = true);
// The same in 40 columns: the problems of all levels together.
std::string narrowProgressTable(const ProgressSummary& summary);
// What the columns count, for the wide table or the narrow one.
std::string progressTableWords(bool wide);

// How the chart may be drawn in the terminal at hand.
struct ChartStyle {
  bool blockCharacters = true;  // Unicode's eighth blocks; else '#' and '|'
  // Where the terminal has colours: what starts each level's colour, and
  // what ends it. Empty for none.
  std::array<std::string, kLoggedLevels> levelColours;
  std::string plain;
};

// The most days the chart shows, the last ones, within 80 columns.
inline constexpr std::size_t kChartDays = 21;

// Per level, four rows of bars one day each: the share of the day's
// problems right at the first try, blank for a day without that level.
std::string progressChart(const ProgressSummary& summary, const ChartStyle& style);

// The closing line for lines that could not be read; empty for none.
std::string unreadableLinesNote(Count count, std::string_view log = "the log");

}  // namespace twq
