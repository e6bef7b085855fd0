// SPDX-License-Identifier: MIT
// --progress: the two logs of the run's directory, read and shown for each
// learner: the facts missed most, level 1's grid, the times of right first
// answers and the table by day, fitted to the terminal's window; every day,
// and on a terminal a chart, with --all or into a pipe.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "records/problems_summary.h"
#include "records/progress_report.h"
#include "records/progress_text.h"
#include "records/results_log_days.h"
#include "records/results_log_file.h"

namespace twq {

// What reading the logs found, and their lines summed up.
struct ReadLog {
  LogScan scan;  // of the results log; the problems log may be missing
  ProgressSummarizer runs;
  ProblemsSummarizer problems;
};

// The results log of a run's directory and the problems log beside it,
// which need not exist: a directory not there yet holds no log.
ReadLog readResultsLogIn(const std::filesystem::path& file);

// How the progress is asked for and where it goes.
struct ProgressRequest {
  std::optional<ChartStyle> chart;  // on a terminal, with every day
  ProgressView view;
  // Whose progress alone; everyone's, each apart, when unset.
  std::optional<std::string> learner;
};

// Standard output's request: on a terminal its window's size (every day
// with `all`) and the chart's style; into a pipe or a file every day.
ProgressRequest progressRequestFor(int descriptor, bool all, const std::string& learner);

struct ProgressOutput {
  std::string out;  // for standard output
  std::string err;  // for standard error
  int status = 0;
};

// What --progress prints for the logs read, the results log shown as
// `shown`.
ProgressOutput progressOutput(const std::string& shown, const ReadLog& read,
                              const ProgressRequest& request);

// How to draw the chart on the descriptor: nothing when it is no terminal;
// block characters in a UTF-8 locale; colours where its terminfo entry
// gives at least eight and NO_COLOR is not set.
std::optional<ChartStyle> chartStyleFor(int descriptor);

}  // namespace twq
