// SPDX-License-Identifier: MIT
#include "records/results_log.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string>

namespace twq {
namespace {

// Turns one run's results into a line of tab-separated text and back. The writer and the parser
// share the name tables and the field order of this header, so a change to a column or a name has
// to be made for both directions. The parser takes a line whole or not at all: any field it cannot
// read makes it return nullopt rather than a partly filled run.
constexpr std::string_view kHeader =
    "end time\tdisplay\tending"
    "\tlevel 1 posed\tlevel 1 1st try\tlevel 1 2nd try\tlevel 1 3rd try\tlevel 1 never right"
    "\tlevel 2 posed\tlevel 2 1st try\tlevel 2 2nd try\tlevel 2 3rd try\tlevel 2 never right"
    "\tlevel 3 posed\tlevel 3 1st try\tlevel 3 2nd try\tlevel 3 3rd try\tlevel 3 never right"
    "\tstart time\tlearner\n";

constexpr std::size_t kCountsPerLevel = 5;
// With three levels this is 3 + 5 × 3 = 18 fields, and kFields is 20; the parser accepts lines of
// exactly these two lengths.
constexpr std::size_t kCountedFields = 3 + kCountsPerLevel * kLoggedLevels;
// The start time and the learner after the counts.
constexpr std::size_t kFields = kCountedFields + 2;
constexpr std::string_view kErrorPrefix = "error ";

// The value is a plain int so that one pair of lookups, nameOf and valueOf, serves both enums.
struct Name {
  std::string_view text;
  int value;
};

constexpr Name kDisplays[] = {
    {"Monochrome", static_cast<int>(AdapterKind::Monochrome)},
    {"CGA", static_cast<int>(AdapterKind::Cga)},
    {"EGA/VGA", static_cast<int>(AdapterKind::EgaVga)},
};

// RunEnding::Error has no entry, as its text carries a code: the writer and readEnding handle it
// before they turn to this table.
constexpr Name kEndings[] = {
    {"results", static_cast<int>(RunEnding::Results)},
    {"menu", static_cast<int>(RunEnding::Menu)},
    {"quit", static_cast<int>(RunEnding::Quit)},
    {"break", static_cast<int>(RunEnding::Break)},
};

std::string_view nameOf(std::span<const Name> names, int value) {
  for (const Name& name : names) {
    if (name.value == value) return name.text;
  }
  // Neither table holds "?", so a line written with it is refused when read back.
  return "?";
}

std::optional<int> valueOf(std::span<const Name> names, std::string_view text) {
  for (const Name& name : names) {
    if (name.text == text) return name.value;
  }
  return std::nullopt;
}

void appendNumber(ResultsLine& line, Count value) noexcept {
  // 24 characters hold any 64-bit number with its sign, so to_chars cannot run out of room.
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  line.append({digits.data(), static_cast<std::size_t>(result.ptr - digits.data())});
}

// A count as the log writes it: digits only, no sign, at most nine (more
// than a run can pose).
std::optional<Count> countOf(std::string_view text) {
  // The limit of nine digits keeps the sum below at 999999999 or less, which also fits the int
  // that readEnding casts to. Leading zeros pass: "007" reads as 7.
  if (text.empty() || text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  Count value = 0;
  for (const char digit : text) value = value * 10 + (digit - '0');
  return value;
}

std::string_view withoutLineEnd(std::string_view line) {
  // The order matters: for "\r\n" the '\r' is last only once the '\n' is gone.
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

bool readEnding(std::string_view text, RunResults& results) {
  if (text.starts_with(kErrorPrefix)) {
    const std::optional<Count> code = countOf(text.substr(kErrorPrefix.size()));
    // Code 0 is refused, so an error ending read from the log has a code from 1 to 999999999.
    if (!code || *code == 0) return false;
    results.ending = RunEnding::Error;
    results.errorCode = static_cast<int>(*code);
    return true;
  }
  const std::optional<int> ending = valueOf(kEndings, text);
  if (!ending) return false;
  results.ending = static_cast<RunEnding>(*ending);
  return true;
}

}  // namespace

std::string_view resultsLogHeader() {
  return kHeader;
}

bool isResultsLogHeader(std::string_view line) {
  line = withoutLineEnd(line);
  const std::string_view header = withoutLineEnd(kHeader);
  // Or that of the logs begun before the start and the learner were kept.
  return line == header || line == header.substr(0, header.find("\tstart time"));
}

ResultsLine resultsLogLine(const CalendarTime& end, const RunResults& results) noexcept {
  ResultsLine line;
  std::array<char, kIsoTimeLength> time{};
  formatIsoTime(end, time);
  line.append({time.data(), time.size()});
  line.append("\t");
  line.append(nameOf(kDisplays, static_cast<int>(results.display)));
  line.append("\t");
  if (results.ending == RunEnding::Error) {
    line.append(kErrorPrefix);
    appendNumber(line, results.errorCode);
  } else {
    line.append(nameOf(kEndings, static_cast<int>(results.ending)));
  }
  for (const LevelCounts& level : results.levels) {
    for (const Count count :
         {level.posed, level.firstTry, level.secondTry, level.thirdTry, level.neverRight}) {
      line.append("\t");
      // A negative count is written as 0, since countOf takes no minus sign and would refuse the
      // line.
      appendNumber(line, std::max(count, Count{0}));
    }
  }
  // This tab is written even without a start time: the empty field keeps the learner in the
  // twentieth place.
  line.append("\t");
  if (results.start) {
    std::array<char, kIsoTimeLength> start{};
    formatIsoTime(*results.start, start);
    line.append({start.data(), start.size()});
  }
  line.append("\t");
  line.append(results.learner.text());
  line.append("\n");
  return line;
}

std::optional<LoggedRun> parseResultsLogLine(std::string_view line) {
  line = withoutLineEnd(line);
  std::array<std::string_view, kFields> fields{};
  std::size_t count = 0;
  for (;;) {
    const std::size_t tab = line.find('\t');
    // Checked before the store, so a 21st field ends the parse instead of writing past the array.
    // Empty fields count too: a line ending in a tab has an empty last field.
    if (count == kFields) return std::nullopt;
    fields[count++] = line.substr(0, tab);
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  if (count != kFields && count != kCountedFields) return std::nullopt;

  LoggedRun run;
  const std::optional<CalendarTime> end = parseIsoTime(fields[0]);
  const std::optional<int> display = valueOf(kDisplays, fields[1]);
  if (!end || !display || !readEnding(fields[2], run.results)) return std::nullopt;
  run.end = *end;
  run.results.display = static_cast<AdapterKind>(*display);
  for (std::size_t level = 0; level < kLoggedLevels; ++level) {
    std::array<Count, kCountsPerLevel> counts{};
    for (std::size_t column = 0; column < kCountsPerLevel; ++column) {
      // For example, level index 1 and column 2 give field 3 + 1 × 5 + 2 = 10, the second tries of
      // level 2.
      const std::optional<Count> value = countOf(fields[3 + level * kCountsPerLevel + column]);
      if (!value) return std::nullopt;
      counts[column] = *value;
    }
    LevelCounts& logged = run.results.levels[level];
    logged = {counts[0], counts[1], counts[2], counts[3], counts[4]};
    // More outcomes than problems: not a line of ours.
    if (logged.finished() > logged.posed) {
      return std::nullopt;
    }
  }
  if (count == kFields) {
    // An empty start leaves the optional unset, while one that is present but unreadable refuses
    // the whole line.
    if (!fields[kCountedFields].empty()) {
      run.results.start = parseIsoTime(fields[kCountedFields]);
      if (!run.results.start) return std::nullopt;
    }
    const std::string_view learner = fields[kCountedFields + 1];
    // An empty name stands for a run without a learner and skips the name check.
    if (!learner.empty() && !learnerNameProblem(learner).empty()) return std::nullopt;
    run.results.learner.append(learner);
  }
  return run;
}

}  // namespace twq
