// SPDX-License-Identifier: MIT
#include "records/problems_log.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "records/learner_name.h"

namespace twq {
namespace {

// Writes an ended problem as a tab-separated line and reads such a line back. problemsLogLine lays
// the columns out from left to right; parseProblemsLogLine splits at the tabs and checks each
// column, so a line gives a whole LoggedProblem or nothing. appendSeconds and timeOf are the two
// halves of one format, so a change to it, to the column order or to kFields has to be made on
// both sides.
constexpr std::string_view kHeader =
    "start time\tlearner\tlevel\tfirst number\tsecond number\tright at"
    "\ttry 1 typed\ttry 1 seconds\ttry 2 typed\ttry 2 seconds\ttry 3 typed\ttry 3 seconds\n";
// Six columns for the problem, then a typed and a seconds column for each try: 6 + 2 * 3 = 12, as
// many as kHeader names.
constexpr std::size_t kFields = 6 + 2 * kTriesPerProblem;
constexpr std::string_view kNever = "never";
// Far past any answer's time, and nine digits at most, as the results
// log's counts.
constexpr long kLongestTenths = 999'999'999;

void appendNumber(std::string& line, long value) {
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  line.append(digits.data(), end);
}

std::string_view withoutLineEnd(std::string_view line) {
  // The order matters: once "\n" is off, the "\r" of a "\r\n" end stands last and comes off too.
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// Digits only: a sign, a space or an empty column gives nothing. Callers pass a `most` of 9 or
// less, so the value stays within 999'999'999 and fits an int of 32 bits.
std::optional<long> digitsOf(std::string_view text, std::size_t most) {
  if (text.empty() || text.size() > most ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  long value = 0;
  for (const char digit : text) value = value * 10 + (digit - '0');
  return value;
}

// "12.3": tenths of a second, rounded.
void appendSeconds(std::string& line, std::chrono::milliseconds time) {
  // Adding 50 rounds to the nearest tenth: 12'345 ms gives 123, 12'350 ms gives 124. The clamp
  // makes a negative time 0 and keeps the whole seconds to the eight digits that timeOf accepts.
  const long tenths = std::clamp((static_cast<long>(time.count()) + 50) / 100, 0L, kLongestTenths);
  appendNumber(line, tenths / 10);
  line += '.';
  appendNumber(line, tenths % 10);
}

std::optional<std::chrono::milliseconds> timeOf(std::string_view text) {
  const std::size_t point = text.find('.');
  // Exactly one digit may follow the point, so "12." and "12.34" are refused.
  if (point == std::string_view::npos || point + 2 != text.size()) return std::nullopt;
  const std::optional<long> whole = digitsOf(text.substr(0, point), 8);
  const std::optional<long> tenth = digitsOf(text.substr(point + 1), 1);
  if (!whole || !tenth) return std::nullopt;
  // "12.3" gives (120 + 3) * 100 = 12'300 ms; what appendSeconds rounded away does not come back.
  return std::chrono::milliseconds((*whole * 10 + *tenth) * 100);
}

// What was typed, safe in a column: printable ASCII only.
void appendTyped(std::string& line, std::string_view typed) {
  for (const char c : typed.substr(0, kLongestTypedAnswer)) {
    const auto code = static_cast<unsigned char>(c);
    line += code < 0x20 || code >= 0x7F ? '?' : c;
  }
}

}  // namespace

std::string_view problemsLogHeader() {
  return kHeader;
}

bool isProblemsLogHeader(std::string_view line) {
  return withoutLineEnd(line) == withoutLineEnd(kHeader);
}

std::string problemsLogLine(const std::optional<CalendarTime>& runStart, std::string_view learner,
                            const ProblemRecord& problem) {
  std::string line;
  if (runStart) {
    std::array<char, kIsoTimeLength> start{};
    formatIsoTime(*runStart, start);
    line.append(start.data(), start.size());
  }
  line += '\t';
  // The name goes in as it stands, so it must be empty or one that learnerNameProblem accepts: a
  // tab in it would shift every later column.
  line += learner;
  for (const int number : {problem.level, problem.firstNumber, problem.secondNumber}) {
    line += '\t';
    appendNumber(line, number);
  }
  line += '\t';
  if (problem.rightAt == 0) {
    line += kNever;
  } else {
    appendNumber(line, problem.rightAt);
  }
  // Runs over all three tries, made or not, to keep the line at 12 columns. The reader works
  // triesMade out from rightAt, so the two must agree here: rightAt 2 with three tries made would
  // be refused on reading.
  for (int index = 0; index < kTriesPerProblem; ++index) {
    line += '\t';
    if (index < problem.triesMade) {
      const TryRecord& made = problem.tries[static_cast<std::size_t>(index)];
      appendTyped(line, made.typed);
      line += '\t';
      appendSeconds(line, made.time);
    } else {
      line += '\t';
    }
  }
  line += '\n';
  return line;
}

std::optional<LoggedProblem> parseProblemsLogLine(std::string_view line) {
  line = withoutLineEnd(line);
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    // Without a tab left, substr takes the whole rest, so the last column is stored before the
    // loop ends.
    fields.push_back(line.substr(0, tab));
    if (fields.size() > kFields) return std::nullopt;
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  if (fields.size() != kFields) return std::nullopt;
  LoggedProblem logged;
  if (!fields[0].empty()) {
    logged.runStart = parseIsoTime(fields[0]);
    if (!logged.runStart) return std::nullopt;
  }
  // An empty name passes here, though learnerNameProblem objects to it: it marks a run without a
  // learner's name.
  if (!fields[1].empty() && !learnerNameProblem(fields[1]).empty()) return std::nullopt;
  logged.learner = fields[1];
  ProblemRecord& problem = logged.problem;
  const std::optional<long> level = digitsOf(fields[2], 1);
  const std::optional<long> first = digitsOf(fields[3], 9);
  const std::optional<long> second = digitsOf(fields[4], 9);
  if (!level || *level < 1 || *level > kLoggedLevels || !first || !second) return std::nullopt;
  problem.level = static_cast<int>(*level);
  problem.firstNumber = static_cast<int>(*first);
  problem.secondNumber = static_cast<int>(*second);
  if (fields[5] == kNever) {
    problem.rightAt = 0;
  } else {
    const std::optional<long> at = digitsOf(fields[5], 1);
    if (!at || *at < 1 || *at > kTriesPerProblem) return std::nullopt;
    problem.rightAt = static_cast<int>(*at);
  }
  // The tries made: up to the right one, or all three.
  problem.triesMade = problem.rightAt == 0 ? kTriesPerProblem : problem.rightAt;
  for (std::size_t index = 0; index < kTriesPerProblem; ++index) {
    const std::string_view typed = fields[6 + 2 * index];
    const std::string_view seconds = fields[7 + 2 * index];
    // Text in the columns of a try that rightAt rules out refuses the whole line.
    if (static_cast<int>(index) >= problem.triesMade) {
      if (!typed.empty() || !seconds.empty()) return std::nullopt;
      continue;
    }
    const std::optional<std::chrono::milliseconds> time = timeOf(seconds);
    // Only what appendTyped writes: printable ASCII.
    if (!time || typed.size() > kLongestTypedAnswer ||
        !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
      return std::nullopt;
    }
    problem.tries[index] = {std::string(typed), *time};
  }
  return logged;
}

}  // namespace twq
