// SPDX-License-Identifier: MIT
#include "records/progress_report.h"

#include <algorithm>
#include <cmath>

namespace twq {
namespace {

constexpr int kChartRows = 4;
constexpr int kEighthsPerRow = 8;
// The chart's left part: the level's name and the scale, then the axis.
constexpr std::size_t kChartMargin = 15;

std::string rightAligned(std::string_view text, std::size_t width) {
  std::string out(width > text.size() ? width - text.size() : 0, ' ');
  out += text;
  return out;
}

std::string leftAligned(std::string_view text, std::size_t width) {
  std::string out(text);
  out.resize(std::max(width, text.size()), ' ');
  return out;
}

// The share as a whole percentage, or "-" when there is nothing to share.
std::string percentage(Count part, Count whole) {
  if (whole == 0) return "-";
  return std::to_string(
             std::llround(100.0 * static_cast<double>(part) / static_cast<double>(whole))) +
         "%";
}

// One row of the table: the day, its runs and, per level, the problems
// answered with the shares right at the first try and never right.
std::string tableRow(std::string_view day, Count runs,
                     const std::array<LevelCounts, kLoggedLevels>& levels) {
  std::string row = leftAligned(day, 10) + rightAligned(std::to_string(runs), 6);
  for (const LevelCounts& level : levels) {
    const Count answered = level.finished();
    row += rightAligned(answered == 0 ? "-" : std::to_string(answered), 9);
    row += rightAligned(percentage(level.firstTry, answered), 6);
    row += rightAligned(percentage(level.neverRight, answered), 6);
  }
  return row + "\n";
}

// "------ Level 1 -----" over the three columns of a level.
std::string levelHeading(int level) {
  const std::string name = " Level " + std::to_string(level) + " ";
  constexpr std::size_t kWidth = 20;
  const std::size_t left = (kWidth - name.size()) / 2;
  return " " + std::string(left, '-') + name + std::string(kWidth - left - name.size(), '-');
}

// The eighths of the chart's height that a day's bar fills: none for a day
// without the level, and at least one for a day with none right at the
// first try, so that it shows.
int barEighths(const LevelCounts& level) {
  const Count answered = level.finished();
  if (answered == 0) return 0;
  const auto full = kChartRows * kEighthsPerRow;
  return std::max(1,
                  static_cast<int>(std::lround(double{full} * static_cast<double>(level.firstTry) /
                                               static_cast<double>(answered))));
}

// The character of a bar in one row of the chart (0 the bottom row).
std::string barCell(int eighths, int rowFromBottom, bool blockCharacters) {
  if (!blockCharacters) {
    // Whole rows only, at least one for a bar that shows at all.
    const int rows =
        eighths == 0 ? 0 : std::max(1, (eighths + kEighthsPerRow / 2) / kEighthsPerRow);
    return rowFromBottom < rows ? "#" : " ";
  }
  const int filled = std::clamp(eighths - rowFromBottom * kEighthsPerRow, 0, kEighthsPerRow);
  if (filled == 0) return " ";
  if (filled == kEighthsPerRow) return "\u2588";
  // U+2581 (one eighth) to U+2587 (seven eighths): E2 96 81 to E2 96 87.
  return std::string{'\xE2', '\x96', static_cast<char>(0x80 + filled)};
}

}  // namespace

std::string progressTableWords(bool wide) {
  if (wide) {
    return "Runs: the tutor's runs that posed a problem. Problems: those answered.\n"
           "1st: the share right at the first try. Never: the share not right in 3 tries.\n";
  }
  return "Runs: the runs that posed a problem.\n"
         "Probs: problems answered, all levels.\n"
         "1st: the share right at the first try.\n"
         "Never: the share not right in 3 tries.\n";
}

std::string narrowProgressTable(const ProgressSummary& summary) {
  const auto row = [](std::string_view day, Count runs, const LevelCounts& level) {
    const Count answered = level.finished();
    return leftAligned(day, 10) + rightAligned(std::to_string(runs), 5) +
           rightAligned(answered == 0 ? "-" : std::to_string(answered), 7) +
           rightAligned(percentage(level.firstTry, answered), 6) +
           rightAligned(percentage(level.neverRight, answered), 6) + "\n";
  };
  std::string table = leftAligned("Day", 10) + rightAligned("Runs", 5) + rightAligned("Probs", 7) +
                      rightAligned("1st", 6) + rightAligned("Never", 6) + "\n";
  LevelCounts total;
  for (const DayOfPractice& day : summary.days) {
    LevelCounts all;
    for (const LevelCounts& level : day.levels) all += level;
    table += row(day.date, day.runs, all);
    total += all;
  }
  if (summary.days.size() > 1)
    table += std::string(34, '-') + "\n" + row("All days", summary.runs, total);
  return table;
}

std::string progressTable(const ProgressSummary& summary, bool withWords) {
  std::string table(16, ' ');
  for (int level = 1; level <= kLoggedLevels; ++level) table += levelHeading(level);
  table += "\n" + leftAligned("Day", 10) + rightAligned("Runs", 6);
  for (int level = 1; level <= kLoggedLevels; ++level) table += " Problems   1st Never";
  table += "\n";
  std::array<LevelCounts, kLoggedLevels> total{};
  for (const DayOfPractice& day : summary.days) {
    table += tableRow(day.date, day.runs, day.levels);
    for (std::size_t level = 0; level < kLoggedLevels; ++level) {
      total[level] += day.levels[level];
    }
  }
  if (summary.days.size() > 1) {
    table += std::string(79, '-') + "\n" + tableRow("All days", summary.runs, total);
  }
  if (withWords) table += progressTableWords(true);
  return table;
}

std::string progressChart(const ProgressSummary& summary, const ChartStyle& style) {
  const std::size_t shown = std::min(summary.days.size(), kChartDays);
  const std::size_t first = summary.days.size() - shown;
  const std::string axis = style.blockCharacters ? "\u2502" : "|";
  std::string chart = summary.days.size() > kChartDays
                          ? "Right at the first try, the last " + std::to_string(kChartDays) +
                                " days of practice:\n"
                          : std::string("Right at the first try, day by day:\n");
  for (std::size_t level = 0; level < kLoggedLevels; ++level) {
    const std::string name = "Level " + std::to_string(level + 1);
    std::vector<int> eighths;
    for (std::size_t day = first; day < summary.days.size(); ++day) {
      eighths.push_back(barEighths(summary.days[day].levels[level]));
    }
    chart += "\n";
    if (std::all_of(eighths.begin(), eighths.end(), [](int e) { return e == 0; })) {
      chart += name + "  no problems answered on these days\n";
      continue;
    }
    for (int row = 0; row < kChartRows; ++row) {
      const int fromBottom = kChartRows - 1 - row;
      std::string margin = row == 0 ? name + "  100% " : row == kChartRows - 1 ? "0% " : "";
      chart += rightAligned(margin, kChartMargin - 1) + axis;
      for (const int e : eighths) {
        const std::string cell = barCell(e, fromBottom, style.blockCharacters);
        chart += " ";
        if (cell == " " || style.levelColours[level].empty()) {
          chart += cell + cell;
        } else {
          chart += style.levelColours[level] + cell + cell + style.plain;
        }
      }
      chart += "\n";
    }
  }
  chart += std::string(kChartMargin, ' ');
  for (std::size_t day = first; day < summary.days.size(); ++day) {
    chart += " " + summary.days[day].date.substr(8, 2);
  }
  chart += "\n";
  return chart;
}

std::string unreadableLinesNote(Count count, std::string_view log) {
  if (count == 0) return "";
  const std::string of = " of " + std::string(log) + " could not be read and ";
  return count == 1 ? "1 line" + of + "was left out.\n"
                    : std::to_string(count) + " lines" + of + "were left out.\n";
}

}  // namespace twq
