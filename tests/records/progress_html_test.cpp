// SPDX-License-Identifier: MIT
// The progress page: each learner's section with the grid, the facts and
// the bars' values written out, a name that cannot break the page, and
// nothing the page would fetch or run.
#include "records/progress_html.h"

#include <gtest/gtest.h>

#include <string>

#include "support/two_learners_logs.h"

namespace twq {
namespace {

TEST(ProgressHtmlTest, EachLearnerHasASectionWithTheFactsTheValuesAndTheDays) {
  const testing::TwoLearnersLogs logs = testing::twoLearnersLogs();
  ProgressSummarizer runs;
  ProblemsSummarizer problems;
  forEachLine(logs.runs, [&](const LogLine& line) { runs.add(line); });
  forEachLine(logs.problems, [&](const LogLine& line) { problems.add(line); });
  const std::string page =
      progressHtml(runs.summaries(), problems, "/home/<a&b>/TBW-QSTP.TSV", "2024-03-08T10:00");
  for (const std::string& part : {
           std::string("<h2>Ann</h2>"),
           std::string("<h2>Ben</h2>"),
           std::string("<li>7 \u00d7 8: missed 3 times of 3, never right twice</li>"),
           std::string("<td class=\"N\">N</td>"),
           std::string("<td class=\"S\">S</td>"),
           // The bars' values, and the month under the first day.
           std::string(">5.6</text>"),
           std::string(">2024-03</text>"),
           std::string("<td>2024-03-07</td>"),
           std::string("/home/&lt;a&amp;b&gt;/TBW-QSTP.TSV"),
           std::string("@media print"),
           std::string("break-before: page"),
       }) {
    EXPECT_NE(page.find(part), std::string::npos) << part;
  }
  for (const char* outside : {"<script", "http:", "https:", " src=", "<link", "url("}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  EXPECT_EQ(htmlEscaped("<b>\"Zo\u00eb\" & 'Ann'</b>"),
            "&lt;b&gt;&quot;Zo\u00eb&quot; &amp; &#39;Ann&#39;&lt;/b&gt;");
}

}  // namespace
}  // namespace twq
