// SPDX-License-Identifier: MIT
// What --progress tells of each learner against fixed logs: the facts
// missed most, the grid's cells, the medians, and older days summed by week
// and by month where the window is short.
#include "records/progress_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/two_learners_logs.h"

namespace twq {
namespace {

// Feeds the runs log to one summarizer and the problems log to another, line by line, then checks
// what is told of each learner. The problems side is asked directly, through of(learner), for
// missed facts, grid and medians, and progressText joins both sides into the text whose lines are
// searched. Shortening the list of days is tested apart from the logs, with fitDays and days made
// by hand.
struct Summaries {
  ProgressSummarizer runs;
  ProblemsSummarizer problems;
};

// Reads both logs afresh for each caller, so the tests share no summary.
Summaries twoLearners() {
  const testing::TwoLearnersLogs logs = testing::twoLearnersLogs();
  Summaries read;
  forEachLine(logs.runs, [&](const LogLine& line) { read.runs.add(line); });
  forEachLine(logs.problems, [&](const LogLine& line) { read.problems.add(line); });
  return read;
}

// Missed is wider than never right: Ann's 7 × 8 counts as missed 3 times, though the third time it
// was right at a later try, which leaves never right at twice.
TEST(ProgressFactsTest, TheFactsMissedMostComeFirstWithWhatHappened) {
  const Summaries read = twoLearners();
  const struct {
    const char* learner;
    std::vector<std::string> expected;
  } cases[] = {
      {"Ann",
       {"7 \u00d7 8: missed 3 times of 3, never right twice", "6 \u00d7 7: missed once of 2"}},
      {"Ben",
       {"3 \u00d7 4: missed 3 times of 3, never right twice",
        "6 \u00d7 6: missed twice of 2, never right once"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.learner);
    std::vector<std::string> shown;
    for (const MissedFact& fact : read.problems.of(c.learner).missedMost(8)) {
      shown.push_back(missedFactText(fact, true));
    }
    EXPECT_EQ(shown, c.expected);
  }
  // With false the sign is a plain x. The level is named here, while the facts in the cases above
  // are shown without one. Posed 3 times and right at once in 1 leaves 2 missed.
  EXPECT_EQ(missedFactText({{2, 34, 27}, {3, 1, 1, 1, Outcome::Never, 0}}, false),
            "level 2, 34 x 27: missed twice of 3, never right once");
}

TEST(ProgressFactsTest, TheGridShowsEachFactsLatestResult) {
  const Summaries read = twoLearners();
  // The grid counts from 0 and the factors from 1, so 7 x 8 is read at [6][7], the first factor
  // choosing the row.
  const auto cell = [&](const char* learner, int first, int second) {
    return read.problems.of(learner)
        .grid()[static_cast<std::size_t>(first - 1)][static_cast<std::size_t>(second - 1)];
  };
  const struct {
    const char* learner;
    int first;
    int second;
    Outcome expected;
  } cases[] = {
      {"Ann", 7, 8, Outcome::RightLater},  // never, never, then right at the 3rd
      {"Ann", 2, 3, Outcome::Right},
      {"Ann", 4, 5, Outcome::Right},  // slow at first, quick the last time
      {"Ann", 8, 8, Outcome::NotPosed},
      {"Ben", 3, 4, Outcome::Never},
      {"Ben", 8, 8, Outcome::Slow},  // right at the first try in 6.5 s
      {"Ben", 6, 6, Outcome::Never},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cell(c.learner, c.first, c.second), c.expected)
        << c.learner << " " << c.first << " x " << c.second;
  }
  // One text covers both learners: the L in row 7, column 8 is Ann's 7 x 8, and the S in row 8 is
  // Ben's 8 x 8. Dots mark facts not posed.
  const std::string text = progressText(read.runs.summaries(), read.problems, {80, {}, true});
  EXPECT_NE(text.find("  7  . . . . . . . L"), std::string::npos) << text;
  EXPECT_NE(text.find("  8  . . . . . . . S"), std::string::npos) << text;
  EXPECT_NE(text.find("R right at the 1st try  S slow (6 s or more)  L right later  N never"),
            std::string::npos);
}

TEST(ProgressFactsTest, TheMedianOfEachDaysRightFirstAnswers) {
  const Summaries read = twoLearners();
  const LearnerFacts& ann = read.problems.of("Ann");
  // 5.0 s and 6.2 s; 4.0 s and 4.5 s; 3.0 s and 2.0 s: even counts round up.
  EXPECT_EQ(ann.medianTenths("2024-03-04"), 56);
  // The middle of 4.0 s and 4.5 s is 42.5 tenths, which becomes 43.
  EXPECT_EQ(ann.medianTenths("2024-03-05"), 43);
  EXPECT_EQ(ann.medianTenths("2024-03-07"), 25);
  // A day without an answer right at the first try gives -1, which cannot be mistaken for a time.
  EXPECT_EQ(ann.medianTenths("2024-03-06"), -1);
  EXPECT_EQ(read.problems.of("Ben").medianTenths("2024-03-04"), 20);
  const std::string text = progressText(read.runs.summaries(), read.problems, {80, {}, true});
  // The day that gave -1 is left out of the line instead of being shown as a gap.
  EXPECT_NE(text.find("03-04 5.6  03-05 4.3  03-07 2.5"), std::string::npos) << text;
}

// One run with two problems of level 1, one right at the first try and one never. The fixed 2 per
// run lets the test below check that counts are summed along with runs.
DayOfPractice day(const char* date) {
  DayOfPractice practice{date, 1, {}};
  practice.levels[0] = {2, 1, 0, 0, 1};
  return practice;
}

// A week is labelled with its Monday, so Wednesday 10 January falls under 01-08. The oldest days
// give way first: for 6 rows, 5 and 7 February merge while 12 to 14 February stay single days, and
// the January days take week labels although each stands alone. For 3 rows the January weeks merge
// into their month.
TEST(ProgressFitTest, OlderDaysAreSummedByWeekThenByMonth) {
  // Wednesday 10 and Saturday 20 January, then two weeks of February.
  const std::vector<DayOfPractice> days = {day("2024-01-10"), day("2024-01-20"), day("2024-02-05"),
                                           day("2024-02-07"), day("2024-02-12"), day("2024-02-13"),
                                           day("2024-02-14")};
  const struct {
    // The rows available, an upper limit that can be missed: asked for 1, the list stays at 2,
    // since months are not merged further.
    std::size_t rows;
    std::vector<std::string> labels;
    std::vector<Count> runs;
  } cases[] = {
      {7,
       {"2024-01-10", "2024-01-20", "2024-02-05", "2024-02-07", "2024-02-12", "2024-02-13",
        "2024-02-14"},
       {1, 1, 1, 1, 1, 1, 1}},
      {6,
       {"Week 01-08", "Week 01-15", "Week 02-05", "2024-02-12", "2024-02-13", "2024-02-14"},
       {1, 1, 2, 1, 1, 1}},
      {4, {"Week 01-08", "Week 01-15", "Week 02-05", "Week 02-12"}, {1, 1, 2, 3}},
      {3, {"2024-01", "Week 02-05", "Week 02-12"}, {2, 2, 3}},
      {1, {"2024-01", "2024-02"}, {2, 5}},  // as short as it gets
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    std::vector<std::string> labels;
    std::vector<Count> runs;
    for (const DayOfPractice& fitted : fitDays(days, c.rows)) {
      labels.push_back(fitted.date);
      runs.push_back(fitted.runs);
      // Holds for single days and sums alike: Week 02-12 has 3 runs and so 6 problems posed.
      EXPECT_EQ(fitted.levels[0].posed, 2 * fitted.runs);
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(runs, c.runs);
  }
}

}  // namespace
}  // namespace twq
