// SPDX-License-Identifier: MIT
// --report FILE and --show-report: the progress as an HTML page written to
// a file, and, for the desktop menu's "Show progress", written into the
// run's directory and opened with the desktop's own viewer.
#pragma once

#include <filesystem>
#include <string>

#include "app/progress_command.h"

namespace twq {

inline constexpr const char* kReportName = "TBW-QSTP-REPORT.HTML";

// Writes the page of the logs read to `file`, replacing what was there in
// one step (never through a link): the output says where it went, or why
// not with status 1.
ProgressOutput writeReport(const std::string& shownLog, const ReadLog& read,
                           const std::optional<std::string>& learner,
                           const std::filesystem::path& file);

// Opens the file with xdg-open: nothing, or the sentence that says that
// nothing could open it (with status 1).
ProgressOutput openReport(const std::filesystem::path& file);

}  // namespace twq
