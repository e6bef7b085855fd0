// SPDX-License-Identifier: MIT
// --progress: the results log of the run's directory, read and shown as a
// table by day and, on a terminal, a chart.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "records/progress_report.h"
#include "records/results_log_file.h"

namespace twq {

// The log of a run's directory, which need not exist: a directory not
// there yet holds no log.
LogReading readResultsLogIn(const std::filesystem::path& file);

struct ProgressOutput {
  std::string out;  // for standard output
  std::string err;  // for standard error
  int status = 0;
};

// What --progress prints for the log read from the file shown as `shown`;
// with a chart style, the chart follows the table.
ProgressOutput progressOutput(const std::string& shown, const LogReading& reading,
                              const std::optional<ChartStyle>& chart);

// How to draw the chart on the descriptor: nothing when it is no terminal;
// block characters in a UTF-8 locale; colours where its terminfo entry
// gives at least eight and NO_COLOR is not set.
std::optional<ChartStyle> chartStyleFor(int descriptor);

}  // namespace twq
