// SPDX-License-Identifier: MIT
// --progress against a fixed log: the days, the shares, the chart's
// characters, the lines it cannot read, and the logs that say nothing.
#include "records/progress_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/three_days_log.h"

namespace twq {
namespace {

using testing::kThreeDaysLog;

// Puts results logs, fixed or built on the spot, through summarizeResultsLog and compares the text
// that progressTable and progressChart make of the summary, either whole or by the pieces that
// matter. The table needs the summary alone; the chart also takes a ChartStyle, which holds
// whether block characters are used, a colour text for each of the three levels, and the text that
// ends a colour. The expected texts pin the spacing and the rounding too, so a change to either
// shows up here.
const ChartStyle kBlocks{true, {}, {}};
const ChartStyle kAscii{false, {}, {}};

TEST(ProgressReportTest, TheTableGivesEachDaysRunsProblemsAndSharesAndAllDays) {
  // On 2024-03-04 level 1 has 15 answered problems, 8 right at the first try and 3 never: 8/15
  // gives 53%, 3/15 gives 20%. The last row divides summed counts instead of averaging the days'
  // shares: 26 of 37 is 70%, where the mean of 53, 70 and 92 would be 72. A level without answers
  // on a day gets dashes, which keeps it apart from a real 0%.
  EXPECT_EQ(progressTable(summarizeResultsLog(kThreeDaysLog)),
            "                 ----- Level 1 ------ ----- Level 2 ------ ----- Level 3 ------\n"
            "Day         Runs Problems   1st Never Problems   1st Never Problems   1st Never\n"
            "2024-03-04     2       15   53%   20%        -     -     -        -     -     -\n"
            "2024-03-05     1       10   70%   10%        4   25%   25%        -     -     -\n"
            "2024-03-07     1       12   92%    0%        5   60%   20%        3   67%   33%\n"
            "-------------------------------------------------------------------------------\n"
            "All days       4       37   70%   11%        9   44%   22%        3   67%   33%\n"
            "Runs: the tutor's runs that posed a problem. Problems: those answered.\n"
            "1st: the share right at the first try. Never: the share not right in 3 tries.\n");
}

TEST(ProgressReportTest, OneDayNeedsNoLineForAllDays) {
  // A single line without a header is enough for a summary, and it may stop after the fifteen
  // counts.
  const ProgressSummary oneDay = summarizeResultsLog(
      "2024-03-04T16:05:00+01:00\tEGA/VGA\tresults\t2\t1\t0\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
  const std::string table = progressTable(oneDay);
  EXPECT_NE(table.find("\n2024-03-04     1        2   50%   50%"), std::string::npos) << table;
  EXPECT_EQ(table.find("All days"), std::string::npos);
}

// The bars fill 32 eighths for 100%: 8 of 15 right at the first try is 17
// eighths, two full rows and one eighth (U+2581) of the third.
TEST(ProgressReportTest, TheChartShowsEachLevelsFirstTryShareAsBarsOfEighths) {
  // 7 of 10 is 22.4 eighths, drawn as 22: two full rows and six eighths. 11 of 12 is 29.3, drawn
  // as three rows and five eighths. A day without the level keeps its three columns blank, so the
  // later bars stay above their dates.
  EXPECT_EQ(progressChart(summarizeResultsLog(kThreeDaysLog), kBlocks),
            "Right at the first try, day by day:\n"
            "\n"
            "Level 1  100% │       ▅▅\n"
            "              │ ▁▁ ▆▆ ██\n"
            "              │ ██ ██ ██\n"
            "           0% │ ██ ██ ██\n"
            "\n"
            "Level 2  100% │         \n"
            "              │       ▃▃\n"
            "              │       ██\n"
            "           0% │    ██ ██\n"
            "\n"
            "Level 3  100% │         \n"
            "              │       ▅▅\n"
            "              │       ██\n"
            "           0% │       ██\n"
            "                04 05 07\n");
}

TEST(ProgressReportTest, WithoutUnicodeTheBarsAreWholeRowsOfHashes) {
  // Here a share is rounded to the nearest of four rows: 8 of 15 is 2.1 and gets two, 7 of 10 is
  // 2.8 and gets three, 11 of 12 is 3.7 and gets all four.
  EXPECT_EQ(progressChart(summarizeResultsLog(kThreeDaysLog), kAscii),
            "Right at the first try, day by day:\n"
            "\n"
            "Level 1  100% |       ##\n"
            "              |    ## ##\n"
            "              | ## ## ##\n"
            "           0% | ## ## ##\n"
            "\n"
            "Level 2  100% |         \n"
            "              |         \n"
            "              |       ##\n"
            "           0% |    ## ##\n"
            "\n"
            "Level 3  100% |         \n"
            "              |       ##\n"
            "              |       ##\n"
            "           0% |       ##\n"
            "                04 05 07\n");
}

TEST(ProgressReportTest, EachLevelsBarsAreInItsOwnColour) {
  const ChartStyle coloured{true, {"<green>", "<cyan>", "<magenta>"}, "</>"};
  const std::string chart = progressChart(summarizeResultsLog(kThreeDaysLog), coloured);
  // Each bar is wrapped by itself; the blanks of missing days and the space between bars stay
  // outside the colour.
  EXPECT_NE(chart.find("Level 1  100% │       <green>▅▅</>\n"), std::string::npos) << chart;
  EXPECT_NE(chart.find("           0% │    <cyan>██</> <cyan>██</>\n"), std::string::npos) << chart;
  EXPECT_NE(chart.find("              │       <magenta>▅▅</>\n"), std::string::npos) << chart;
}

// A day with none right at the first try still shows, apart from a day
// without the level; a level not practised says so in a line.
TEST(ProgressReportTest, NoneRightAtTheFirstTryShowsAndTheLastDaysFitTheWidth) {
  std::string log;
  for (int day = 1; day <= 23; ++day) {
    const std::string date = (day < 10 ? "2024-03-0" : "2024-03-") + std::to_string(day);
    // Day 23 moves its one problem from the first try to never right, so the outcomes still add up
    // to the one posed.
    const std::string firstTry = day == 23 ? "0" : "1";
    log += date + "T10:00:00+01:00\tCGA\tresults\t1\t" + firstTry + "\t0\t0\t" +
           (day == 23 ? "1" : "0") + "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";
  }
  const std::string chart = progressChart(summarizeResultsLog(log), kBlocks);
  EXPECT_TRUE(chart.starts_with("Right at the first try, the last 21 days of practice:\n"));
  // Days 3 to 22 stand at 100% and fill the bottom row; day 23, at 0%, gets the lowest block
  // instead of a blank.
  EXPECT_NE(chart.find("           0% │" +
                       [] {
                         std::string bars;
                         for (int day = 3; day <= 22; ++day) bars += " ██";
                         return bars + " ▁▁\n";
                       }()),
            std::string::npos)
      << chart;
  EXPECT_NE(chart.find("\nLevel 2  no problems answered on these days\n"), std::string::npos);
  // The label and axis take 15 columns and each day three: 21 days make 78, while a 22nd would
  // make 81 and pass the 80 checked below.
  EXPECT_TRUE(chart.ends_with(
      "                03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n"));
  std::size_t widest = 0;
  for (std::size_t start = 0; start < chart.size();) {
    const std::size_t end = chart.find('\n', start);
    // Columns, not bytes: the block characters take three bytes each.
    std::size_t columns = 0;
    for (std::size_t i = start; i < end; ++i) {
      // UTF-8 continuation bytes have 10 as their top two bits and are skipped, so a three-byte
      // block counts once, by its lead byte.
      columns += (static_cast<unsigned char>(chart[i]) & 0xC0U) != 0x80U ? 1U : 0U;
    }
    widest = std::max(widest, columns);
    start = end + 1;
  }
  EXPECT_LE(widest, 80U);
}

}  // namespace
}  // namespace twq
