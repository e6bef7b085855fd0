// SPDX-License-Identifier: MIT
#include "records/progress_html.h"

#include <algorithm>
#include <cmath>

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

std::string letterOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::NotPosed: return ".";
    case Outcome::Right: return "R";
    case Outcome::Slow: return "S";
    case Outcome::RightLater: return "L";
    case Outcome::Never: return "N";
  }
  return "?";
}

std::string percentage(Count part, Count whole) {
  if (whole == 0) return "-";
  return std::to_string(
             std::llround(100.0 * static_cast<double>(part) / static_cast<double>(whole))) +
         "%";
}

std::string tenthsText(long tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string gridHtml(const LearnerFacts& facts) {
  std::string html =
      "<table class=\"grid\" aria-label=\"Level 1 facts, latest results\"><tr><th>×</th>";
  for (int second = 1; second <= kLevelOneFactors; ++second) {
    html += "<th>" + std::to_string(second) + "</th>";
  }
  html += "</tr>";
  const auto cells = facts.grid();
  for (int first = 1; first <= kLevelOneFactors; ++first) {
    html += "<tr><th>" + std::to_string(first) + "</th>";
    for (const Outcome outcome : cells[static_cast<std::size_t>(first - 1)]) {
      const std::string letter = letterOf(outcome);
      html += "<td class=\"" + letter + "\">" + letter + "</td>";
    }
    html += "</tr>";
  }
  return html + "</table>";
}

// Bars of the day's median, each with its value written above it, the
// slow line dashed across.
std::string mediansSvg(const LearnerFacts& facts) {
  std::vector<std::pair<std::string, long>> days;
  for (const auto& [date, times] : facts.firstTryTenths)
    days.emplace_back(date, facts.medianTenths(date));
  if (days.empty()) return "<p>No right first answer at level 1 yet.</p>";
  constexpr std::size_t kMostDays = 31;
  if (days.size() > kMostDays) days.erase(days.begin(), days.end() - static_cast<long>(kMostDays));
  const long slowTenths = static_cast<long>(kSlowAnswer.count() / 100);
  long top = slowTenths * 3 / 2;
  for (const auto& day : days) top = std::max(top, day.second);
  constexpr int kHeight = 110;
  constexpr int kBase = 90;  // the bars' foot; the dates below it
  constexpr int kSlot = 22;
  const int width = static_cast<int>(days.size()) * kSlot + 30;
  const auto yOf = [&](long tenths) { return kBase - static_cast<int>(70 * tenths / top); };
  std::string svg = "<svg viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(kHeight) +
                    "\" width=\"" + std::to_string(width * 2) +
                    "\" role=\"img\" aria-label=\"Median seconds to a right first answer, by "
                    "day\" font-size=\"8\" font-family=\"sans-serif\">";
  const int slowY = yOf(slowTenths);
  svg += "<line x1=\"0\" x2=\"" + std::to_string(width) + "\" y1=\"" + std::to_string(slowY) +
         "\" y2=\"" + std::to_string(slowY) +
         "\" stroke=\"#c33\" stroke-dasharray=\"3 2\"/><text x=\"" + std::to_string(width - 2) +
         "\" y=\"" + std::to_string(slowY - 2) + "\" text-anchor=\"end\" fill=\"#c33\">slow " +
         std::to_string(slowTenths / 10) + " s</text>";
  std::string month;
  for (std::size_t at = 0; at < days.size(); ++at) {
    const auto& [date, tenths] = days[at];
    const int x = 4 + static_cast<int>(at) * kSlot;
    const int y = yOf(tenths);
    svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"16\" height=\"" + std::to_string(kBase - y) + "\" fill=\"" +
           (tenths >= slowTenths ? "#e0b000" : "#4a9a4a") + "\"/>";
    svg += "<text x=\"" + std::to_string(x + 8) + "\" y=\"" + std::to_string(y - 2) +
           "\" text-anchor=\"middle\">" + tenthsText(tenths) + "</text>";
    // The day, and the month where it changes.
    svg += "<text x=\"" + std::to_string(x + 8) + "\" y=\"" + std::to_string(kBase + 9) +
           "\" text-anchor=\"middle\">" + date.substr(8, 2) + "</text>";
    if (date.substr(0, 7) != month) {
      month = date.substr(0, 7);
      svg += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(kBase + 18) + "\">" +
             month + "</text>";
    }
  }
  return svg + "</svg>";
}

std::string daysTable(const ProgressSummary& summary) {
  // The levels without a problem answered, which a narrow screen leaves out.
  std::array<bool, kLoggedLevels> practised{};
  for (const DayOfPractice& day : summary.days) {
    for (std::size_t level = 0; level < kLoggedLevels; ++level) {
      practised[level] = practised[level] || day.levels[level].finished() > 0;
    }
  }
  const auto cell = [&](std::size_t level, const std::string& text, const char* name) {
    return std::string("<") + name + (practised[level] ? "" : " class=\"unpractised\"") + ">" +
           text + "</" + name + ">";
  };
  std::string html = "<table class=\"days\"><tr><th>Day</th><th>Runs</th>";
  for (std::size_t level = 0; level < kLoggedLevels; ++level) {
    html += cell(level, "Level " + std::to_string(level + 1), "th") + cell(level, "1st", "th") +
            cell(level, "Never", "th");
  }
  html += "</tr>";
  const auto row = [&](const std::string& label, Count runs,
                       const std::array<LevelCounts, kLoggedLevels>& levels, bool total) {
    std::string tr = total ? "<tr class=\"total\">" : "<tr>";
    tr += "<td>" + label + "</td><td>" + std::to_string(runs) + "</td>";
    for (std::size_t at = 0; at < kLoggedLevels; ++at) {
      const LevelCounts& level = levels[at];
      const Count answered = level.finished();
      tr += cell(at, answered == 0 ? std::string("-") : std::to_string(answered), "td") +
            cell(at, percentage(level.firstTry, answered), "td") +
            cell(at, percentage(level.neverRight, answered), "td");
    }
    return tr + "</tr>";
  };
  std::array<LevelCounts, kLoggedLevels> total{};
  for (const DayOfPractice& day : fitDays(summary.days, kReportTableRows)) {
    html += row(day.date, day.runs, day.levels, false);
    for (std::size_t level = 0; level < kLoggedLevels; ++level) total[level] += day.levels[level];
  }
  if (summary.days.size() > 1) html += row("All days", summary.runs, total, true);
  return html + "</table>";
}

std::string learnerSection(const ProgressSummary& summary, const LearnerFacts& facts,
                           bool withDays) {
  const std::string name =
      summary.learner.empty() ? std::string("Runs without a learner's name") : summary.learner;
  std::string html = "<section class=\"learner\"><h2>" + htmlEscaped(name) + "</h2>";
  html += "<div class=\"top\"><div><h3>Level 1, each fact's latest result</h3>" + gridHtml(facts) +
          "</div><div><h3>Missed most</h3>";
  const std::vector<MissedFact> missed = facts.missedMost(8);
  if (missed.empty()) {
    html += facts.facts.empty() ? "<p>No problem of this learner is in the problems log.</p>"
                                : "<p>No fact was missed.</p>";
  } else {
    html += "<ul class=\"missed\">";
    for (const MissedFact& fact : missed) html += "<li>" + missedFactText(fact, true) + "</li>";
    html += "</ul>";
  }
  html += "</div></div>";
  const std::string slow = std::to_string(kSlowAnswer.count() / 1000);
  html += "<p class=\"legend\">R right at the first try, S the same but slow (" + slow +
          " s or more), L right at a later try, N never right, . not posed yet.</p>";
  html +=
      "<h3>Seconds to a right first answer at level 1, the day's median</h3>" + mediansSvg(facts);
  if (!withDays) return html + "</section>";
  html += "<h3>Day by day</h3>" + daysTable(summary);
  html +=
      "<p class=\"words\">Runs: the tutor's runs that posed a problem. Level 1, 2, 3: the "
      "problems answered. 1st: the share right at the first try. Never: the share not right "
      "in three tries.</p>";
  return html + "</section>";
}

}  // namespace

std::string htmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string progressHtml(const std::vector<ProgressSummary>& learners,
                         const ProblemsSummarizer& problems, std::string_view source,
                         std::string_view made, bool withDays) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>Multiplication practice: progress</title><style>";
  html += kStyle;
  html += "</style></head><body><h1>Multiplication practice</h1><p class=\"source\">From " +
          htmlEscaped(source) + ", made " + htmlEscaped(made) + ".</p>";
  if (learners.empty()) html += "<p>No run has been recorded yet.</p>";
  for (const ProgressSummary& learner : learners) {
    html += learnerSection(learner, problems.of(learner.learner), withDays);
  }
  html += "</body></html>\n";
  return html;
}

}  // namespace twq
