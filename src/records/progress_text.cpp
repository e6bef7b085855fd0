// SPDX-License-Identifier: MIT
#include "records/progress_text.h"

#include <algorithm>
#include <cstdint>

#include "records/progress_report.h"

namespace twq {
namespace {

constexpr std::size_t kWideColumns = 80;
constexpr std::size_t kMissedShown = 8;
// The grid's part of a wide layout: the missed facts stand right of it.
constexpr std::size_t kGridWidth = 24;

// Days since 1970-01-01 of a YYYY-MM-DD date (the era arithmetic that
// local_time.cpp uses the other way round).
std::int64_t daysOf(const std::string& date) {
  int year = std::stoi(date.substr(0, 4));
  const int month = std::stoi(date.substr(5, 2));
  const int day = std::stoi(date.substr(8, 2));
  year -= month <= 2 ? 1 : 0;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

std::string dateOfDays(std::int64_t days) {
  return dateOf(calendarTimeOf({days * 86400, 0}));
}

// The Monday of the date's week.
std::string mondayOf(const std::string& date) {
  const std::int64_t days = daysOf(date);
  // 1970-01-01 was a Thursday: 3 days after a Monday.
  const std::int64_t sinceMonday = ((days + 3) % 7 + 7) % 7;
  return dateOfDays(days - sinceMonday);
}

enum class Span { Day, Week, Month };

struct Row {
  Span span = Span::Day;
  std::string key;  // the date, the week's Monday or the month
  DayOfPractice summed;
};

void addInto(DayOfPractice& into, const DayOfPractice& day) {
  into.runs += day.runs;
  for (std::size_t level = 0; level < kLoggedLevels; ++level)
    into.levels[level] += day.levels[level];
}

// Widens the oldest row that can be widened (a day to its week, else a
// week to its month), taking in its neighbours of the same week or month.
bool widenOldest(std::vector<Row>& rows) {
  for (const Span from : {Span::Day, Span::Week}) {
    const auto oldest =
        std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.span == from; });
    if (oldest == rows.end()) continue;
    const Span to = from == Span::Day ? Span::Week : Span::Month;
    const auto keyOf = [&](const Row& row) {
      if (to == Span::Week) return row.span == Span::Day ? mondayOf(row.key) : row.key;
      return row.key.substr(0, 7);
    };
    const std::string key = keyOf(*oldest);
    Row wide{to, key, {}};
    std::vector<Row> kept;
    bool placed = false;
    for (const Row& row : rows) {
      const bool joins = (row.span == from || row.span == to) && keyOf(row) == key;
      if (joins) {
        addInto(wide.summed, row.summed);
        if (!placed) {
          kept.push_back({});
          placed = true;
        }
        continue;
      }
      kept.push_back(row);
    }
    const auto slot =
        std::find_if(kept.begin(), kept.end(), [](const Row& r) { return r.key.empty(); });
    *slot = std::move(wide);
    rows = std::move(kept);
    return true;
  }
  return false;
}

std::string labelOf(const Row& row) {
  switch (row.span) {
    case Span::Day: return row.key;
    case Span::Week: return "Week " + row.key.substr(5);
    case Span::Month: return row.key;
  }
  return row.key;
}

std::string countWords(Count count) {
  if (count == 1) return "once";
  if (count == 2) return "twice";
  return std::to_string(count) + " times";
}

// "7 × 8: 3 of 3 missed, 2 never", for 40 columns.
std::string briefFactText(const MissedFact& missed, bool unicode) {
  std::string text = missed.fact.level == 1 ? "" : "L" + std::to_string(missed.fact.level) + " ";
  text += std::to_string(missed.fact.first) + (unicode ? " \u00d7 " : " x ") +
          std::to_string(missed.fact.second) + ": " + std::to_string(missed.stats.missed()) +
          " of " + std::to_string(missed.stats.posed) + " missed";
  if (missed.stats.never > 0) text += ", " + std::to_string(missed.stats.never) + " never";
  return text;
}

// The columns of UTF-8 text: "×" is two bytes.
std::size_t columnsOf(std::string_view text) {
  std::size_t shown = 0;
  for (const char c : text) shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return shown;
}

std::string padded(std::string text, std::size_t width) {
  const std::size_t shown = columnsOf(text);
  if (shown < width) text.append(width - shown, ' ');
  return text;
}

char outcomeLetter(Outcome outcome) {
  switch (outcome) {
    case Outcome::NotPosed: return '.';
    case Outcome::Right: return 'R';
    case Outcome::Slow: return 'S';
    case Outcome::RightLater: return 'L';
    case Outcome::Never: return 'N';
  }
  return '?';
}

std::vector<std::string> gridLines(const LearnerFacts& facts, bool unicode) {
  std::vector<std::string> lines;
  lines.push_back(std::string("Level 1, latest:"));
  std::string header = unicode ? "  \u00d7 " : "  x ";
  for (int second = 1; second <= kLevelOneFactors; ++second) header += " " + std::to_string(second);
  lines.push_back(header);
  const auto cells = facts.grid();
  for (int first = 1; first <= kLevelOneFactors; ++first) {
    std::string line = "  " + std::to_string(first) + " ";
    for (const Outcome outcome : cells[static_cast<std::size_t>(first - 1)]) {
      line += " ";
      line += outcomeLetter(outcome);
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> legendLines(bool wide) {
  const std::string slow = std::to_string(kSlowAnswer.count() / 1000);
  if (wide) {
    return {"R right at the 1st try  S slow (" + slow +
            " s or more)  L right later  N never  . not yet"};
  }
  return {"R right at the 1st try  S slow (" + slow + " s+)", "L right later  N never  . not yet"};
}

std::vector<std::string> missedLines(const LearnerFacts& facts, std::size_t count, bool unicode,
                                     bool brief) {
  std::vector<std::string> lines;
  const std::vector<MissedFact> missed = facts.missedMost(count);
  if (missed.empty()) {
    lines.push_back(facts.facts.empty() ? "No problem of this learner is in the problems log."
                                        : "No fact was missed.");
    return lines;
  }
  lines.push_back("Missed most, most first:");
  for (const MissedFact& fact : missed) {
    lines.push_back("  " + (brief ? briefFactText(fact, unicode) : missedFactText(fact, unicode)));
  }
  return lines;
}

// "03-04 4.2" for each day with a right first answer, oldest first.
std::vector<std::string> medianItems(const LearnerFacts& facts) {
  std::vector<std::string> items;
  for (const auto& [date, times] : facts.firstTryTenths) {
    const long tenths = facts.medianTenths(date);
    items.push_back(date.substr(5) + " " + std::to_string(tenths / 10) + "." +
                    std::to_string(tenths % 10));
  }
  return items;
}

// The items in lines of the width, the newest kept where not all fit in
// `most` lines.
std::vector<std::string> flowed(std::vector<std::string> items, std::size_t width,
                                std::size_t most) {
  constexpr std::size_t kItemWidth = 11;
  const std::size_t perLine = std::max<std::size_t>(1, (width - 2) / kItemWidth);
  if (items.size() > perLine * most)
    items.erase(items.begin(), items.end() - static_cast<long>(perLine * most));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < items.size(); at += perLine) {
    std::string line = " ";
    for (std::size_t item = at; item < std::min(items.size(), at + perLine); ++item) {
      line += " " + padded(items[item], kItemWidth - 1);
    }
    while (line.ends_with(' ')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The table of the rows, wide (each level) or narrow (all levels summed).
std::string tableOf(const ProgressSummary& summary, const std::vector<Row>& rows, bool wide) {
  ProgressSummary shown = summary;
  shown.days.clear();
  for (const Row& row : rows) {
    DayOfPractice day = row.summed;
    day.date = labelOf(row);
    shown.days.push_back(std::move(day));
  }
  return wide ? progressTable(shown, false) : narrowProgressTable(shown);
}

std::vector<Row> rowsOf(const ProgressSummary& summary) {
  std::vector<Row> rows;
  for (const DayOfPractice& day : summary.days) rows.push_back({Span::Day, day.date, day});
  return rows;
}

std::size_t lineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// One learner's part in at most `budget` lines, when there is one.
// `narrow` is set when the narrow table was taken.
std::string learnerText(const ProgressSummary& summary, const LearnerFacts& facts,
                        const ProgressView& view, std::optional<std::size_t> budget, bool named,
                        bool& narrow) {
  const bool wide = view.width >= kWideColumns;
  std::string heading;
  if (named) {
    // A long name on a line of its own, which 40 columns always hold.
    const std::string_view label = "Learner: ";
    heading = summary.learner.empty() ? "Runs without a learner's name:\n"
              : label.size() + columnsOf(summary.learner) > view.width
                  ? "Learner:\n" + summary.learner + "\n"
                  : std::string(label) + summary.learner + "\n";
  }
  std::vector<Row> rows = rowsOf(summary);
  const std::string slow = std::to_string(kSlowAnswer.count() / 1000);
  // The full part: the grid and the missed facts, the legend, the medians.
  const auto fullTop = [&] {
    const std::vector<std::string> grid = gridLines(facts, view.unicode);
    const std::vector<std::string> medians = medianItems(facts);
    std::string text;
    if (wide) {
      // Right of the grid: the facts, then the medians, in its ten lines.
      std::vector<std::string> right = missedLines(facts, kMissedShown - 3, view.unicode, false);
      if (!medians.empty()) {
        right.push_back("Median seconds to a right 1st answer, by day:");
        for (const std::string& line : flowed(medians, view.width - kGridWidth, 2)) {
          right.push_back(line);
        }
      }
      for (std::size_t line = 0; line < std::max(grid.size(), right.size()); ++line) {
        const std::string left = line < grid.size() ? grid[line] : "";
        std::string out = line < right.size() ? padded(left, kGridWidth) + right[line] : left;
        while (out.ends_with(' ')) out.pop_back();
        text += out + "\n";
      }
      return text + joined(legendLines(true));
    }
    text += joined(grid) + joined(legendLines(false)) +
            joined(missedLines(facts, kMissedShown - 3, view.unicode, true));
    if (!medians.empty()) {
      text += "Median seconds to a right 1st\nanswer at level 1, by day (slow: " + slow + " s):\n" +
              joined(flowed(medians, view.width, 2));
    }
    return text;
  };
  // The tight part: a line of the facts missed most, one of the medians.
  const auto tightTop = [&] {
    std::string line = "Missed most:";
    std::string text;
    if (!summary.learner.empty()) {
      const std::string withName = summary.learner + ", missed most:";
      if (columnsOf(withName) <= view.width) {
        line = withName;
      } else {
        text = summary.learner + "\n";
      }
    }
    const std::vector<MissedFact> missed = facts.missedMost(3);
    for (const MissedFact& fact : missed) {
      std::string item = " " + std::to_string(fact.fact.first) + (view.unicode ? "\u00d7" : "x") +
                         std::to_string(fact.fact.second) + " (" +
                         std::to_string(fact.stats.missed()) + ")";
      if (fact.fact.level != 1) item = " L" + std::to_string(fact.fact.level) + item;
      if (columnsOf(line) + columnsOf(item) > view.width) break;
      line += item;
    }
    if (missed.empty()) line += " none";
    text += line + "\n";
    std::vector<std::string> medians = medianItems(facts);
    if (!medians.empty()) {
      std::string medianLine = "1st right, median s:";
      // The medians go in after the words, the newest last.
      for (auto item = medians.rbegin(); item != medians.rend(); ++item) {
        if (medianLine.size() + item->size() + 1 > view.width) break;
        medianLine.insert(20, " " + *item);
      }
      text += medianLine + "\n";
    }
    return text;
  };
  narrow = !wide;
  if (!budget) return heading + fullTop() + "\n" + tableOf(summary, rows, wide);

  // The full part: the heading, a blank line before the table, and the
  // table's two lines of headings and its total; the tight one names the
  // learner in its first line and has the narrow table, of one heading.
  const auto fits = [&](const std::string& text) { return lineCount(text) <= *budget; };
  std::vector<Row> fitted = rowsOf(summary);
  for (;;) {
    const std::string full = heading + fullTop() + tableOf(summary, fitted, wide);
    if (fits(full)) return full;
    if (!widenOldest(fitted)) break;
  }
  fitted = rowsOf(summary);
  for (;;) {
    const std::string tight = tightTop() + tableOf(summary, fitted, wide);
    if (fits(tight) || !widenOldest(fitted)) return tight;
  }
}

}  // namespace

std::vector<DayOfPractice> fitDays(const std::vector<DayOfPractice>& days, std::size_t rows) {
  std::vector<Row> fitted;
  for (const DayOfPractice& day : days) fitted.push_back({Span::Day, day.date, day});
  while (fitted.size() > rows && widenOldest(fitted)) {
  }
  std::vector<DayOfPractice> out;
  for (const Row& row : fitted) {
    DayOfPractice day = row.summed;
    day.date = labelOf(row);
    out.push_back(std::move(day));
  }
  return out;
}

std::string missedFactText(const MissedFact& missed, bool unicode) {
  const FactStats& stats = missed.stats;
  std::string text =
      missed.fact.level == 1 ? "" : "level " + std::to_string(missed.fact.level) + ", ";
  text += std::to_string(missed.fact.first) + (unicode ? " \u00d7 " : " x ") +
          std::to_string(missed.fact.second) + ": missed " + countWords(stats.missed()) + " of " +
          std::to_string(stats.posed);
  if (stats.never > 0) text += ", never right " + countWords(stats.never);
  return text;
}

std::string progressText(const std::vector<ProgressSummary>& learners,
                         const ProblemsSummarizer& problems, const ProgressView& view) {
  const bool wide = view.width >= kWideColumns;
  // One learner's name is the caller's heading.
  const bool named = learners.size() > 1;
  std::optional<std::size_t> each;
  if (view.height) {
    const std::size_t shared = lineCount(progressTableWords(wide));
    const std::size_t left = *view.height > shared ? *view.height - shared : 0;
    each = learners.empty() ? left : left / learners.size() - (learners.size() > 1 ? 1 : 0);
  }
  std::string text;
  bool anyNarrow = !wide;
  for (const ProgressSummary& learner : learners) {
    if (!text.empty()) text += "\n";
    bool narrow = false;
    text += learnerText(learner, problems.of(learner.learner), view, each, named, narrow);
    anyNarrow = anyNarrow || narrow;
  }
  return text + progressTableWords(!anyNarrow);
}

}  // namespace twq
