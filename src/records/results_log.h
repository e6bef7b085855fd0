// SPDX-License-Identifier: MIT
// The results log: one line for every run that posed a problem, kept
// beside the configuration file for the adult who follows the learner's
// progress. Plain UTF-8, tab-separated, a header line naming the columns,
// so that a spreadsheet opens it as it is:
//
//   end time  display  ending  then for level 1, 2 and 3 in turn:
//   posed  1st try  2nd try  3rd try  never right
//   and last: start time  learner
//
// The end time is ISO 8601 with the offset from UTC; the display is
// "Monochrome", "CGA" or "EGA/VGA"; the ending is "results" (the results
// table was shown), "menu" (ended with End Program after a drill), "quit"
// (the window was closed or the process asked to end), "break" (a typed
// line broken off) or "error N". A level's posed problems are those right
// at one of the three tries, those never right and, in a run cut short
// during a problem, that problem. The start time (as the end time) and the
// learner (as --learner named them, else empty) tie the run to its lines
// in the problems log (problems_log.h); lines written before they were
// kept end after the counts, and read as runs of no learner.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/adapter_kind.h"
#include "base/local_time.h"
#include "records/learner_name.h"

namespace twq {

inline constexpr const char* kResultsLogName = "TBW-QSTP.TSV";
inline constexpr int kLoggedLevels = 3;

enum class RunEnding { Results, Menu, Quit, Break, Error };

// Wide enough that the sums of any log's counts, each at most nine digits
// long, stay true.
using Count = std::int64_t;

struct LevelCounts {
  Count posed = 0;
  Count firstTry = 0;
  Count secondTry = 0;
  Count thirdTry = 0;
  Count neverRight = 0;

  // The problems with an outcome: right at some try, or never right.
  [[nodiscard]] Count finished() const { return firstTry + secondTry + thirdTry + neverRight; }
  LevelCounts& operator+=(const LevelCounts& more) {
    posed += more.posed;
    firstTry += more.firstTry;
    secondTry += more.secondTry;
    thirdTry += more.thirdTry;
    neverRight += more.neverRight;
    return *this;
  }
  friend bool operator==(const LevelCounts&, const LevelCounts&) = default;
};

// Text in memory of its own, made without allocating, so that a signal
// handler can make it too; what does not fit is left out.
template <std::size_t Capacity>
class FixedText {
 public:
  [[nodiscard]] std::string_view text() const { return {characters_.data(), length_}; }
  void append(std::string_view part) noexcept {
    for (const char c : part) {
      if (length_ < Capacity) characters_[length_++] = c;
    }
  }
  friend bool operator==(const FixedText& a, const FixedText& b) { return a.text() == b.text(); }

 private:
  std::array<char, Capacity> characters_{};
  std::size_t length_ = 0;
};

using LearnerName = FixedText<kLearnerNameBytes>;

// What the log keeps of one run, but for its end time.
struct RunResults {
  AdapterKind display = AdapterKind::NotChosen;
  RunEnding ending = RunEnding::Quit;
  int errorCode = 0;  // of an Error ending
  std::array<LevelCounts, kLoggedLevels> levels{};
  // Unset in lines written before the start was kept.
  std::optional<CalendarTime> start{};
  LearnerName learner{};

  [[nodiscard]] bool posedAny() const {
    for (const LevelCounts& level : levels) {
      if (level.posed > 0) return true;
    }
    return false;
  }
  friend bool operator==(const RunResults&, const RunResults&) = default;
};

struct LoggedRun {
  CalendarTime end;
  RunResults results;
};

// The header line, its line end included.
std::string_view resultsLogHeader();

// One line of the log, its line end included.
using ResultsLine = FixedText<512>;

ResultsLine resultsLogLine(const CalendarTime& end, const RunResults& results) noexcept;

// A line of the log, without or with its line end (LF or CR LF): nothing
// when it is not one that resultsLogLine could have written.
std::optional<LoggedRun> parseResultsLogLine(std::string_view line);

// Whether the line is the header (a log that two runs began at once may
// hold it twice).
bool isResultsLogHeader(std::string_view line);

}  // namespace twq
