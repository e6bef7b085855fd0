// SPDX-License-Identifier: MIT
// The problems log's lines as they are made and read back.
#include "records/problems_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace twq {
namespace {

using std::chrono::milliseconds;

// The last field is the offset from UTC in minutes: 60 is written as +01:00.
constexpr CalendarTime kStart{2024, 3, 4, 9, 0, 0, 60};

TEST(ProblemsLogTest, ALineHoldsTheRunTheProblemAndEachTryMade) {
  // After the level and the two factors come the try that was right, where 0 is written as
  // "never", and the number of tries made. The times round to the nearest tenth of a second, so 51
  // ms becomes 0.1 and 6049 ms becomes 6.0. In the third answer the tab, the control byte and both
  // bytes of the UTF-8 letter each become a question mark, so an answer cannot add a column.
  ProblemRecord never{1,
                      7,
                      8,
                      0,
                      3,
                      {{{"54", milliseconds{6049}},
                        {"", milliseconds{51}},
                        {"5\t6\x01\xC3\xA9", milliseconds{12340}}}}};
  // Right at the second of two tries, so the third try's two columns stay empty. A try made with
  // an empty answer still has its time.
  ProblemRecord second{
      2, 34, 27,
      2, 2,  {{{"238/68/918", milliseconds{30000}}, {"238/68/918", milliseconds{0}}, {}}}};
  const struct {
    std::optional<CalendarTime> start;
    const char* learner;
    ProblemRecord problem;
    const char* expected;
    // Differs from the problem written where the line keeps less: 6049 ms comes back as 6000.
    ProblemRecord readBack;
  } cases[] = {
      {kStart,
       "Ann",
       never,
       "2024-03-04T09:00:00+01:00\tAnn\t1\t7\t8\tnever\t54\t6.0\t\t0.1\t5?6???\t12.3\n",
       {1,
        7,
        8,
        0,
        3,
        {{{"54", milliseconds{6000}}, {"", milliseconds{100}}, {"5?6???", milliseconds{12300}}}}}},
      {std::nullopt, "", second, "\t\t2\t34\t27\t2\t238/68/918\t30.0\t238/68/918\t0.0\t\t\n",
       second},
  };
  for (const auto& c : cases) {
    const std::string line = problemsLogLine(c.start, c.learner, c.problem);
    EXPECT_EQ(line, c.expected);
    // The line is parsed with its newline still on it.
    const std::optional<LoggedProblem> logged = parseProblemsLogLine(line);
    ASSERT_TRUE(logged) << line;
    EXPECT_EQ(logged->runStart, c.start);
    EXPECT_EQ(logged->learner, c.learner);
    EXPECT_EQ(logged->problem, c.readBack);
  }
  const std::string header(problemsLogHeader());
  EXPECT_TRUE(isProblemsLogHeader(header));
  // Eleven tabs part twelve columns: six for the run and the problem, then an answer and a time
  // for each of three tries.
  EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), 11);
}

TEST(ProblemsLogTest, ReadsNothingThatIsNotALineOfTheLog) {
  // Right at the first try, so the last four columns are empty. Most of the bad lines below change
  // one thing in this one.
  const std::string good = "2024-03-04T09:00:00+01:00\tAnn\t1\t7\t8\t1\t56\t2.5\t\t\t\t";
  EXPECT_TRUE(parseProblemsLogLine(good));
  EXPECT_TRUE(parseProblemsLogLine(good + "\r\n"));
  for (const std::string& bad : std::initializer_list<std::string>{
           std::string(), std::string(problemsLogHeader()),
           good + "\t",                                                        // a column too many
           "2024-03-04\tAnn\t1\t7\t8\t1\t56\t2.5\t\t\t\t",                     // no start time
           "2024-03-04T09:00:00+01:00\tAnn\t4\t7\t8\t1\t56\t2.5\t\t\t\t",      // no level 4
           "2024-03-04T09:00:00+01:00\tAnn\t1\t-7\t8\t1\t56\t2.5\t\t\t\t",     // a sign
           "2024-03-04T09:00:00+01:00\tAnn\t1\t7\t8\t4\t56\t2.5\t\t\t\t",      // no 4th try
           "2024-03-04T09:00:00+01:00\tAnn\t1\t7\t8\t1\t56\t2.55\t\t\t\t",     // hundredths
           "2024-03-04T09:00:00+01:00\tAnn\t1\t7\t8\t1\t56\t\t\t\t\t",         // no time
           "2024-03-04T09:00:00+01:00\tAnn\t1\t7\t8\t1\t56\t2.5\t9\t1.0\t\t",  // a try after
           "2024-03-04T09:00:00+01:00\tAnn\t1\t7\t8\tnever\t56\t2.5\t\t\t\t",  // tries missing
           good.substr(0, 30),                                                 // cut off
           "2024-03-04T09:00:00+01:00\tAnn\t1\t7\t8\t1\t5\xC3\xA9\t2.5\t\t\t\t",  // not ASCII
       }) {
    EXPECT_FALSE(parseProblemsLogLine(bad)) << bad;
  }
}

}  // namespace
}  // namespace twq
