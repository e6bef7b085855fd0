// SPDX-License-Identifier: MIT
// What the page's Progress view is given of a fixed log.
#include "devices/browser/browser_progress.h"

#include <gtest/gtest.h>

#include "support/three_days_log.h"

namespace twq {
namespace {

// Checks the JSON that progressJson makes of a summary: totals first, then the days in order of
// date, each with its runs and one object of counts for each of the three levels, also for levels
// not practised.
TEST(BrowserProgressTest, TheViewGetsEachDaysRunsAndCountsOfEveryLevel) {
  // Counts are given as they are, with no shares. On the first day 16 were posed but 8 + 3 + 1 + 3
  // = 15 answered.
  EXPECT_EQ(progressJson(summarizeResultsLog(testing::kThreeDaysLog)),
            R"({"runs":4,"unreadable":3,"days":[)"
            R"({"date":"2024-03-04","runs":2,"levels":[)"
            R"({"posed":16,"first":8,"second":3,"third":1,"never":3},)"
            R"({"posed":0,"first":0,"second":0,"third":0,"never":0},)"
            R"({"posed":0,"first":0,"second":0,"third":0,"never":0}]},)"
            R"({"date":"2024-03-05","runs":1,"levels":[)"
            R"({"posed":10,"first":7,"second":2,"third":0,"never":1},)"
            R"({"posed":4,"first":1,"second":1,"third":1,"never":1},)"
            R"({"posed":0,"first":0,"second":0,"third":0,"never":0}]},)"
            R"({"date":"2024-03-07","runs":1,"levels":[)"
            R"({"posed":12,"first":11,"second":1,"third":0,"never":0},)"
            R"({"posed":5,"first":3,"second":1,"third":0,"never":1},)"
            R"({"posed":3,"first":2,"second":0,"third":0,"never":1}]}]})");
}

TEST(BrowserProgressTest, AnEmptyLogGivesNoDays) {
  // The list of days is there but empty, not left out.
  EXPECT_EQ(progressJson(summarizeResultsLog("")), R"({"runs":0,"unreadable":0,"days":[]})");
}

}  // namespace
}  // namespace twq
