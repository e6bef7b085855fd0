// SPDX-License-Identifier: MIT
// Level 3: a number from 1 to 100 times a digit, answered digit by digit in
// one row; the messages under the problem, the pauses and the counts.
#include "drills/level3_drill.h"

#include <gtest/gtest.h>

#include <string>

#include "drill_session.h"

namespace twq {
namespace {

using testing::DrillSession;
using testing::ExpectedScreen;
using testing::expectOnlyCount;
using testing::expectScreen;
using testing::handKeys;
using testing::pauseCounts;
using testing::printed;
using testing::ProbedProblem;
using testing::probeFirstProblem;

const char* const kRightMessage = "Y o u  a r e  c o r r e c t ! !";
const char* const kTryAgain = "Sorry, You were wrong! Try Again";

class Level3DrillTest : public ::testing::Test {
 protected:
  [[nodiscard]] ExpectedScreen problem() const {
    return ExpectedScreen{}
        .put(5, 34, "PROBLEM #" + printed(1))
        .put(10, 32, "What is   " + printed(a))
        .put(11, 41, "x " + printed(b))
        .put(12, 41, "----");
  }
  // The problem with an answer typed under it, its units in column 44.
  [[nodiscard]] ExpectedScreen problemWith(int answer) const {
    const std::string digits = std::to_string(answer);
    return problem().put(13, 45 - static_cast<int>(digits.size()), digits);
  }

  const ProbedProblem probed = probeFirstProblem(runLevel3Drill);
  const int a = probed.first;
  const int b = probed.second;
};

TEST_F(Level3DrillTest, TheFactorsStandInTheColumnsOfAWrittenMultiplication) {
  EXPECT_GE(a, 1);
  EXPECT_LE(a, 100);
  EXPECT_GE(b, 1);
  EXPECT_LE(b, 9);
  expectScreen(probed.screen, problem());
}

TEST_F(Level3DrillTest, RightAtTheFirstTry) {
  DrillSession session;
  session.type("1\r" + handKeys(a * b, 3));
  ASSERT_TRUE(session.run(runLevel3Drill));

  ASSERT_EQ(pauseCounts(session.h.device), std::vector<long>{2500});
  const ExpectedScreen right = ExpectedScreen{}.put(10, 25, kRightMessage);
  expectScreen(session.h.device.pauses()[0].rows(), right);
  // The message stays for the practice-again question's pause.
  expectScreen(session.rows(), right);
  expectOnlyCount(session.state.tally, 3, 1);
}

TEST_F(Level3DrillTest, RightAtTheSecondTry) {
  DrillSession session;
  session.type("1\r" + handKeys(a * b + 1, 3) + handKeys(a * b, 3));
  ASSERT_TRUE(session.run(runLevel3Drill));

  ASSERT_EQ(pauseCounts(session.h.device), (std::vector<long>{2500, 2500}));
  expectScreen(session.h.device.pauses()[0].rows(), problemWith(a * b + 1).put(14, 1, kTryAgain));
  expectScreen(session.h.device.pauses()[1].rows(), ExpectedScreen{}.put(10, 25, kRightMessage));
  expectOnlyCount(session.state.tally, 3, 2);
}

TEST_F(Level3DrillTest, WrongThreeTimesShowsTheProductUnderTheProblem) {
  DrillSession session;
  // Enter alone shows no digit: the messages still stand under the answer row.
  session.type("1\r\r\r\r");
  ASSERT_TRUE(session.run(runLevel3Drill));

  ASSERT_EQ(pauseCounts(session.h.device), (std::vector<long>{2500, 2500, 2500}));
  expectScreen(session.h.device.pauses()[0].rows(), problem().put(14, 1, kTryAgain));
  expectScreen(session.h.device.pauses()[1].rows(), problem().put(14, 1, kTryAgain));
  const ExpectedScreen told = problem().put(14, 1, "The correct answer is " + printed(a * b));
  expectScreen(session.h.device.pauses()[2].rows(), told);
  expectScreen(session.rows(), told);
  expectOnlyCount(session.state.tally, 3, TallyTable::kWrongColumn);
}

}  // namespace
}  // namespace twq
