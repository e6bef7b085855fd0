// SPDX-License-Identifier: MIT
// The problems log: beside the results log, one line for every problem
// that ended, right at some try or never right, written as it ends, for
// the adult who wants to know which facts the learner still misses and
// how long the answers take. Plain UTF-8, tab-separated, a header line:
//
//   start time  learner  level  first number  second number  right at
//   then for try 1, 2 and 3 in turn:  typed  seconds
//
// The start time and the learner are those of the run's line in the
// results log, which joins the two. The numbers are the problem's, as the
// screen shows them: level 1's two factors, level 2's two numbers, level
// 3's number and digit. "right at" is the try that was right (1, 2 or 3)
// or "never". "typed" is the answer as the learner typed it (level 2 and
// 3: the rows of digits as they stand, top to bottom, parted by "/");
// "seconds" runs from the moment the try's problem stood on the screen to
// its answer, to a tenth. Tries not made are empty.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/local_time.h"
#include "files/file_system.h"
#include "records/results_log.h"

namespace twq {

inline constexpr const char* kProblemsLogName = "TBW-QSTP-PROBLEMS.TSV";
inline constexpr int kTriesPerProblem = 3;
// What a record keeps of an answer typed; the rest is left out.
inline constexpr std::size_t kLongestTypedAnswer = 40;

struct TryRecord {
  std::string typed;
  std::chrono::milliseconds time{0};  // from the problem shown to the answer
  friend bool operator==(const TryRecord&, const TryRecord&) = default;
};

struct ProblemRecord {
  int level = 0;
  int firstNumber = 0;
  int secondNumber = 0;
  int rightAt = 0;  // 1 to 3, or 0 for never right
  int triesMade = 0;
  // Those not made stay empty.
  std::array<TryRecord, kTriesPerProblem> tries{};
  friend bool operator==(const ProblemRecord&, const ProblemRecord&) = default;
};

// A problem's line as the log reads it back: its run's start and learner
// with the record, times to a tenth of a second.
struct LoggedProblem {
  std::optional<CalendarTime> runStart;
  std::string learner;
  ProblemRecord problem;
};

std::string_view problemsLogHeader();

// The line of a problem of the run that started then, its line end
// included. What was typed is kept to its first 40 bytes, tabs, control
// characters and bytes past ASCII each written as "?".
std::string problemsLogLine(const std::optional<CalendarTime>& runStart, std::string_view learner,
                            const ProblemRecord& problem);

// Nothing when the line is not one that problemsLogLine could have written.
std::optional<LoggedProblem> parseProblemsLogLine(std::string_view line);

bool isProblemsLogHeader(std::string_view line);

}  // namespace twq
