// SPDX-License-Identifier: MIT
// The Progress view's own WebAssembly module: the logs' text in, the view's
// summary and report page out. It is loaded only when the view opens (or
// once the tutor has started, to keep it for a visit without a network),
// so that a first visit downloads nothing of the reading and summing the
// tutor itself never does. It has no file system, no clock and no main:
// the view reads the logs and says when the page is made.
#include <string>
#include <string_view>
#include <utility>

#include "devices/browser/browser_progress.h"
#include "records/problems_log.h"
#include "records/progress_html.h"
#include "records/results_log_days.h"

namespace {

// The last text handed out, kept until the next call; the view copies it
// out at once.
const char* handedOut(std::string made) {
  static std::string kept;
  kept = std::move(made);
  return kept.c_str();
}

}  // namespace

extern "C" {

// The results log summed up by day, as JSON.
__attribute__((export_name("twq_progress"))) const char* twq_progress(const char* resultsLog) {
  return handedOut(twq::progressJson(twq::summarizeResultsLog(resultsLog)));
}

// The progress page, each learner apart: with the days for "Print", without
// them for the view, whose own table has them. `made` is the local time
// as "YYYY-MM-DDTHH:MM".
__attribute__((export_name("twq_progress_page"))) const char* twq_progress_page(
    const char* resultsLog, const char* problemsLog, const char* made, int withDays) {
  twq::ProgressSummarizer runs;
  twq::ProblemsSummarizer problems;
  twq::forEachLine(resultsLog, [&](const twq::LogLine& line) { runs.add(line); });
  twq::forEachLine(problemsLog, [&](const twq::LogLine& line) { problems.add(line); });
  return handedOut(
      twq::progressHtml(runs.summaries(), problems, "this browser", made, withDays != 0));
}
}
