// SPDX-License-Identifier: MIT
// The page's hooks into the logs kept in the browser's storage.
#include <emscripten/emscripten.h>

#include <array>
#include <string>

#include "base/local_time.h"
#include "devices/browser/browser_progress.h"
#include "files/file_system.h"
#include "records/problems_log.h"
#include "records/progress_html.h"
#include "records/results_log_file.h"

namespace {

// The log of the page's directory (the current one), or the empty text when
// there is none yet or it cannot be read.
std::string keptLog(const char* name) {
  return twq::readResultsLog(twq::systemFileSystem(), name).text;
}

}  // namespace

extern "C" {

// The log summed up by day, for the Progress view.
EMSCRIPTEN_KEEPALIVE const char* twq_progress() {
  static std::string json;
  json = twq::progressJson(twq::summarizeResultsLog(keptLog(twq::kResultsLogName)));
  return json.c_str();
}

// The logs as they are kept, for "Save as file".
EMSCRIPTEN_KEEPALIVE const char* twq_results_log() {
  static std::string text;
  text = keptLog(twq::kResultsLogName);
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* twq_problems_log() {
  static std::string text;
  text = keptLog(twq::kProblemsLogName);
  return text.c_str();
}

// The progress page, each learner apart: with the days for "Print", without
// them for the view, whose own table has them.
EMSCRIPTEN_KEEPALIVE const char* twq_progress_page(int withDays) {
  static std::string page;
  twq::ProgressSummarizer runs;
  twq::ProblemsSummarizer problems;
  twq::forEachLine(keptLog(twq::kResultsLogName),
                   [&](const twq::LogLine& line) { runs.add(line); });
  twq::forEachLine(keptLog(twq::kProblemsLogName),
                   [&](const twq::LogLine& line) { problems.add(line); });
  std::array<char, twq::kIsoTimeLength> made{};
  twq::formatIsoTime(twq::calendarTimeOf(twq::systemLocalTime()), made);
  page = twq::progressHtml(runs.summaries(), problems, "this browser", {made.data(), 16},
                           withDays != 0);
  return page.c_str();
}
}
