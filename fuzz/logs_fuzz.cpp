// SPDX-License-Identifier: MIT
// The two logs as a reader meets them, whatever they hold: the results
// log's and the problems log's lines, summed up and shown as --progress
// shows them at any window's size and as --report writes them.
//
// Checks, besides the sanitizers:
// - a line either log reads back is read the same once written again, so
//   that what is read is what a tutor could have written;
// - the report's page holds no element of the text it was given: names
//   and paths are escaped, and the page never has a script;
// - --progress at any width and height, and every day in full, makes its
//   text without failing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "records/problems_log.h"
#include "records/problems_summary.h"
#include "records/progress_html.h"
#include "records/progress_text.h"
#include "records/results_log.h"
#include "records/results_log_days.h"

namespace {

using twq::fuzz::require;
using twq::fuzz::takeByte;

void checkLine(std::string_view line) {
  if (const auto run = twq::parseResultsLogLine(line)) {
    const std::string again(twq::resultsLogLine(run->end, run->results).text());
    const auto reread = twq::parseResultsLogLine(again);
    require(reread.has_value());
    // A line of an older tutor reads as one of no start and no learner.
    require(reread->results.levels == run->results.levels);
    require(reread->results.learner == run->results.learner);
    require(reread->results.start == run->results.start);
  }
  if (const auto problem = twq::parseProblemsLogLine(line)) {
    const std::string again =
        twq::problemsLogLine(problem->runStart, problem->learner, problem->problem);
    const auto reread = twq::parseProblemsLogLine(again);
    require(reread.has_value());
    require(reread->problem == problem->problem && reread->learner == problem->learner);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::size_t width = 30 + takeByte(input) % 120;
  const std::size_t height = takeByte(input);
  const std::string text = input.ConsumeRemainingBytesAsString();

  twq::ProgressSummarizer runs;
  twq::ProblemsSummarizer problems;
  twq::forEachLine(text, [&](const twq::LogLine& line) {
    if (!line.tooLong) checkLine(line.text);
    runs.add(line);
    problems.add(line);
  });
  const auto learners = runs.summaries();
  const std::string all = twq::progressText(learners, problems, {width, std::nullopt, true});
  const std::string fitted = twq::progressText(learners, problems, {width, height, false});
  require(!all.empty() && !fitted.empty());

  const std::string page = twq::progressHtml(learners, problems, text.substr(0, 64), "now");
  require(page.find("<script") == std::string::npos);
  require(page.find("<h1>Multiplication practice</h1>") != std::string::npos);
  return 0;
}
