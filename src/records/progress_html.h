// SPDX-License-Identifier: MIT
// The progress as one self-contained HTML page (--report, and the desktop
// menu's "Show progress"): what --progress tells, each learner on a page of
// their own when printed, with the style and the charts inline (CSS and
// SVG), no script and nothing fetched, so that it opens and prints
// anywhere, A4 or Letter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/problems_summary.h"
#include "records/results_log_days.h"

namespace twq {

// The most rows of a learner's table by day: a month of practice fits a
// printed page; older days are summed by week and month.
inline constexpr std::size_t kReportTableRows = 31;

// `source` names the logs the page was made from; `made` when (ISO 8601).
// Without the days, only the facts and the times: what the page's Progress
// view shows beside its own table.
std::string progressHtml(const std::vector<ProgressSummary>& learners,
                         const ProblemsSummarizer& problems, std::string_view source,
                         std::string_view made, bool withDays = true);

// Text made safe inside HTML elements and attribute values.
std::string htmlEscaped(std::string_view text);

}  // namespace twq
