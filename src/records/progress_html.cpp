// SPDX-License-Identifier: MIT
#include "records/progress_html.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "records/progress_text.h"

namespace twq {
namespace {

// Readable on a screen and in print: system fonts, black on white, the
// outcome colours backed by letters so that a grey printer loses nothing.
constexpr std::string_view kStyle = R"(
:root { color-scheme: light; }
body { font: 11pt/1.35 system-ui, sans-serif; color: #111; background: #fff;
  max-width: 46rem; margin: 1.5rem auto; padding: 0 1rem; }
h1 { font-size: 1.5rem; margin: 0 0 .25rem; }
h2 { font-size: 1.2rem; margin: 0 0 .5rem; border-bottom: 2px solid #333; }
h3 { font-size: 1rem; margin: .75rem 0 .25rem; }
p.source { color: #444; margin: 0 0 1rem; font-size: .9rem; overflow-wrap: anywhere; }
section.learner { margin-bottom: 2rem; }
.top { display: flex; flex-wrap: wrap; gap: 1.5rem; }
table { border-collapse: collapse; }
table.grid td, table.grid th { width: 1.6rem; height: 1.4rem; text-align: center;
  border: 1px solid #999; font-weight: 600; padding: 0; }
table.grid th { border: none; color: #444; }
td.R { background: #bfe6bf; } td.S { background: #fff0a8; }
td.L { background: #ffd0a0; } td.N { background: #f4a6a6; } td.\. { color: #999; }
ul.missed { margin: 0; padding-left: 1.2rem; }
p.legend, p.words { font-size: .85rem; color: #333; margin: .3rem 0; }
table.days { font-size: .85rem; margin-top: .25rem; }
table.days th, table.days td { padding: .05rem .45rem; text-align: right;
  border-bottom: 1px solid #ddd; }
table.days th:first-child, table.days td:first-child { text-align: left; }
table.days tr.total td { font-weight: 700; border-top: 2px solid #333; }
svg { display: block; max-width: 100%; height: auto; }
/* A phone's width: the levels a learner never practised leave the table. */
@media (max-width: 30rem) { body { padding: 0 .5rem; } table.days .unpractised { display: none; }
  table.days th, table.days td { padding: .05rem .25rem; } }
@page { margin: 12mm; }
@media print {
  body { margin: 0; max-width: none; font-size: 9pt; line-height: 1.2; }
  h1 { font-size: 13pt; } h2 { font-size: 12pt; } h3 { font-size: 10pt; margin: .4rem 0 .15rem; }
  section.learner { margin: 0; }
  section.learner + section.learner { break-before: page; page-break-before: always; }
  table.grid td, table.grid th { width: 1.3rem; height: 1.1rem; }
  table.days { font-size: 8pt; } table.days th, table.days td { padding: 0 .4rem; }
  table.days tr, svg, .top { break-inside: avoid; }
  svg { max-height: 1.3in; }
}
)";

// The page, appended to piece by piece: no text of its own for each piece
// or number, since the page's program carries every byte of this code.
class Html {
 public:
  // Text goes in as markup, unchanged; a learner's name and the page's source and time go through
  // escaped() instead.
  Html& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  Html& operator<<(long long value) {
    // 24 characters hold the sign and 19 digits of any 64-bit value, so to_chars does not run out
    // of room.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text_.append(digits.data(), end);
    return *this;
  }
  Html& operator<<(int value) { return *this << static_cast<long long>(value); }
  Html& operator<<(long value) { return *this << static_cast<long long>(value); }
  // Text made safe inside elements and attribute values.
  Html& escaped(std::string_view text) {
    // Each character of the input is looked at once, so the "&" of an entity just written is not
    // escaped again. Bytes of longer UTF-8 characters match no case and pass unchanged.
    for (const char c : text) {
      switch (c) {
        case '&': text_ += "&amp;"; break;
        case '<': text_ += "&lt;"; break;
        case '>': text_ += "&gt;"; break;
        case '"': text_ += "&quot;"; break;
        case '\'': text_ += "&#39;"; break;
        default: text_ += c;
      }
    }
    return *this;
  }
  // Moves the text out, so it is the last call on a page.
  [[nodiscard]] std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// The letter is both the cell's text and its class, which kStyle colours. A new outcome needs a
// letter here, a colour there and a word in learnerSection's legend.
const char* letterOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::NotPosed: return ".";
    case Outcome::Right: return "R";
    case Outcome::Slow: return "S";
    case Outcome::RightLater: return "L";
    case Outcome::Never: return "N";
  }
  return "?";
}

void percentage(Html& html, Count part, Count whole) {
  // Nothing answered shows as "-", which also keeps the division below from a zero.
  if (whole == 0) {
    html << "-";
    return;
  }
  // Rounded to the nearest whole: 2 of 3 gives 67%. Two shares of one row are rounded apart from
  // each other.
  html << static_cast<long long>(
              std::llround(100.0 * static_cast<double>(part) / static_cast<double>(whole)))
       << "%";
}

void gridHtml(Html& html, const LearnerFacts& facts) {
  html << "<table class=\"grid\" aria-label=\"Level 1 facts, latest results\"><tr><th>×</th>";
  for (int second = 1; second <= kLevelOneFactors; ++second) html << "<th>" << second << "</th>";
  html << "</tr>";
  const auto cells = facts.grid();
  for (int first = 1; first <= kLevelOneFactors; ++first) {
    html << "<tr><th>" << first << "</th>";
    // Rows are the first number and columns the second, as grid() stores them; only the row index
    // needs the step from 1 to 0.
    for (const Outcome outcome : cells[static_cast<std::size_t>(first - 1)]) {
      const char* letter = letterOf(outcome);
      html << "<td class=\"" << letter << "\">" << letter << "</td>";
    }
    html << "</tr>";
  }
  html << "</table>";
}

// Bars of the day's median, each with its value written above it, the
// slow line dashed across.
void mediansSvg(Html& html, const LearnerFacts& facts) {
  // The dates are views into the keys of firstTryTenths, so `facts` must stay unchanged while the
  // chart is drawn. The map hands them over sorted, which puts the oldest bar on the left.
  std::vector<std::pair<std::string_view, long>> days;
  for (const auto& [date, times] : facts.firstTryTenths) {
    // ProblemsSummarizer::add makes a date together with its first time, so the -1 for a day
    // without times does not come up.
    days.emplace_back(date, facts.medianTenths(date));
  }
  if (days.empty()) {
    html << "<p>No right first answer at level 1 yet.</p>";
    return;
  }
  constexpr std::size_t kMostDays = 31;
  // Drops days from the front, so the latest 31 stay. These are days with a right first answer,
  // not calendar days in a row.
  if (days.size() > kMostDays) days.erase(days.begin(), days.end() - static_cast<long>(kMostDays));
  const long slowTenths = static_cast<long>(kSlowAnswer.count() / 100);
  // The scale reaches at least 60 * 3 / 2 = 90 tenths, which keeps the slow line inside the chart
  // and the divisor in yOf above zero. A slower day raises the scale to its own median.
  long top = slowTenths * 3 / 2;
  for (const auto& day : days) top = std::max(top, day.second);
  constexpr int kHeight = 110;
  constexpr int kBase = 90;  // the bars' foot; the dates below it
  // Each slot holds a bar 16 wide and a gap of 6.
  constexpr int kSlot = 22;
  const int width = static_cast<int>(days.size()) * kSlot + 30;
  // SVG's y grows downwards, so a longer time gives a smaller y. With a top of 90, 60 tenths give
  // 90 - 46 = 44; the highest bar ends at 20, which leaves room for the value above it.
  const auto yOf = [&](long tenths) { return kBase - static_cast<int>(70 * tenths / top); };
  const int slowY = yOf(slowTenths);
  // The width is twice the viewBox's, so the chart is drawn at double size; kStyle's max-width
  // lets it shrink on a narrow page.
  html << "<svg viewBox=\"0 0 " << width << " " << kHeight << "\" width=\"" << width * 2
       << "\" role=\"img\" aria-label=\"Median seconds to a right first answer, by day\" "
          "font-size=\"8\" font-family=\"sans-serif\"><line x1=\"0\" x2=\""
       << width << "\" y1=\"" << slowY << "\" y2=\"" << slowY
       << "\" stroke=\"#c33\" stroke-dasharray=\"3 2\"/><text x=\"" << width - 2 << "\" y=\""
       << slowY - 2 << "\" text-anchor=\"end\" fill=\"#c33\">slow " << slowTenths / 10
       << " s</text>";
  std::string_view month;
  for (std::size_t at = 0; at < days.size(); ++at) {
    const auto& [date, tenths] = days[at];
    // The first bar starts at 4, the second at 26. Half a bar, 8, added to x centres the value and
    // the day on it.
    const int x = 4 + static_cast<int>(at) * kSlot;
    const int y = yOf(tenths);
    // The height kBase - y brings every bar down to the same foot. A median of exactly 60 tenths
    // already takes the slow colour, as outcomeOf counts it, and is written "6.0".
    html << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"16\" height=\"" << kBase - y
         << "\" fill=\"" << (tenths >= slowTenths ? "#e0b000" : "#4a9a4a") << "\"/><text x=\""
         << x + 8 << "\" y=\"" << y - 2 << "\" text-anchor=\"middle\">" << tenths / 10 << "."
         << tenths % 10 << "</text>";
    // The day, and the month where it changes.
    html << "<text x=\"" << x + 8 << "\" y=\"" << kBase + 9 << "\" text-anchor=\"middle\">"
         << date.substr(8, 2) << "</text>";
    // Compares the first seven characters of the date with those of the last label, so the bars of
    // one month share one label, under the first of them.
    if (date.substr(0, 7) != month) {
      month = date.substr(0, 7);
      html << "<text x=\"" << x << "\" y=\"" << kBase + 18 << "\">" << month << "</text>";
    }
  }
  html << "</svg>";
}

void daysTable(Html& html, const ProgressSummary& summary) {
  // The levels without a problem answered, which a narrow screen leaves out.
  std::array<bool, kLoggedLevels> practised{};
  // Goes through all of summary.days, before fitDays makes the table's rows, so one answered
  // problem on any day keeps its level on a narrow screen.
  for (const DayOfPractice& day : summary.days) {
    for (std::size_t level = 0; level < kLoggedLevels; ++level) {
      practised[level] = practised[level] || day.levels[level].finished() > 0;
    }
  }
  // Headings and cells of a level must both be opened here: if only one of them had the class, a
  // narrow screen would hide it alone and the columns would no longer line up. The caller writes
  // the closing tag.
  const auto open = [&](std::size_t level, const char* name) {
    html << "<" << name << (practised[level] ? ">" : " class=\"unpractised\">");
  };
  html << "<table class=\"days\"><tr><th>Day</th><th>Runs</th>";
  for (std::size_t level = 0; level < kLoggedLevels; ++level) {
    open(level, "th");
    html << "Level " << static_cast<int>(level + 1) << "</th>";
    open(level, "th");
    html << "1st</th>";
    open(level, "th");
    html << "Never</th>";
  }
  html << "</tr>";
  // Writes three cells for each level in the order of the headings: problems answered, share right
  // at the first try, share never right. Both shares are of finished(), so a level without answers
  // shows "-" in all three.
  const auto row = [&](std::string_view label, Count runs,
                       const std::array<LevelCounts, kLoggedLevels>& levels, bool total) {
    html << (total ? "<tr class=\"total\"><td>" : "<tr><td>") << label << "</td><td>"
         << static_cast<long long>(runs) << "</td>";
    for (std::size_t at = 0; at < kLoggedLevels; ++at) {
      const LevelCounts& level = levels[at];
      const Count answered = level.finished();
      open(at, "td");
      if (answered == 0) {
        html << "-";
      } else {
        html << static_cast<long long>(answered);
      }
      html << "</td>";
      open(at, "td");
      percentage(html, level.firstTry, answered);
      html << "</td>";
      open(at, "td");
      percentage(html, level.neverRight, answered);
      html << "</td>";
    }
    html << "</tr>";
  };
  std::array<LevelCounts, kLoggedLevels> total{};
  // The last row's level counts are added up from the rows written here, while its runs come from
  // summary.runs. Both cover the same days only as long as fitDays keeps every day's counts in
  // some row.
  for (const DayOfPractice& day : fitDays(summary.days, kReportTableRows)) {
    row(day.date, day.runs, day.levels, false);
    for (std::size_t level = 0; level < kLoggedLevels; ++level) total[level] += day.levels[level];
  }
  // With a single day the total would only repeat that day's row.
  if (summary.days.size() > 1) row("All days", summary.runs, total, true);
  html << "</table>";
}

void learnerSection(Html& html, const ProgressSummary& summary, const LearnerFacts& facts,
                    bool withDays) {
  html << "<section class=\"learner\"><h2>";
  if (summary.learner.empty()) {
    html << "Runs without a learner's name";
  } else {
    // learnerNameProblem refuses control characters but lets "<" and "&" through, so the name has
    // to be escaped.
    html.escaped(summary.learner);
  }
  html << "</h2><div class=\"top\"><div><h3>Level 1, each fact's latest result</h3>";
  gridHtml(html, facts);
  html << "</div><div><h3>Missed most</h3>";
  const std::vector<MissedFact> missed = facts.missedMost(8);
  // An empty list has two causes: the problems log holds nothing of this learner, or every problem
  // in it was right at the first try.
  if (missed.empty()) {
    html << (facts.facts.empty() ? "<p>No problem of this learner is in the problems log.</p>"
                                 : "<p>No fact was missed.</p>");
  } else {
    html << "<ul class=\"missed\">";
    // The text of missedFactText goes in unescaped, so it has to be fit to stand in HTML as
    // returned.
    for (const MissedFact& fact : missed) html << "<li>" << missedFactText(fact, true) << "</li>";
    html << "</ul>";
  }
  // The seconds come from kSlowAnswer, so the legend follows a change to it, but in whole seconds:
  // 6500 ms would read as 6.
  html << "</div></div><p class=\"legend\">R right at the first try, S the same but slow ("
       << static_cast<long long>(kSlowAnswer.count() / 1000)
       << " s or more), L right at a later try, N never right, . not posed yet.</p>"
          "<h3>Seconds to a right first answer at level 1, the day's median</h3>";
  mediansSvg(html, facts);
  // Leaves out only the table; the grid, the missed facts and the chart are written either way.
  if (withDays) {
    html << "<h3>Day by day</h3>";
    daysTable(html, summary);
    html << "<p class=\"words\">Runs: the tutor's runs that posed a problem. Level 1, 2, 3: the "
            "problems answered. 1st: the share right at the first try. Never: the share not "
            "right in three tries.</p>";
  }
  html << "</section>";
}

}  // namespace

// Gives other code the same escaping as the page, through an Html of its own.
std::string htmlEscaped(std::string_view text) {
  Html html;
  html.escaped(text);
  return html.take();
}

std::string progressHtml(const std::vector<ProgressSummary>& learners,
                         const ProblemsSummarizer& problems, std::string_view source,
                         std::string_view made, bool withDays) {
  Html html;
  html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
          "<title>Multiplication practice: progress</title><style>"
       << kStyle
       << "</style></head><body><h1>Multiplication practice</h1><p class=\"source\">From ";
  // Both texts come from the caller as plain text. escaped() returns the page, so the literal
  // after it is appended unescaped.
  html.escaped(source) << ", made ";
  html.escaped(made) << ".</p>";
  if (learners.empty()) html << "<p>No run has been recorded yet.</p>";
  for (const ProgressSummary& learner : learners) {
    // The sections follow `learners`, in its order. One whom the problems log does not know still
    // gets a section, with the empty facts of(); one found only in the problems log gets none. In
    // print, kStyle starts each section after the first on a new page.
    learnerSection(html, learner, problems.of(learner.learner), withDays);
  }
  html << "</body></html>\n";
  return html.take();
}

}  // namespace twq
