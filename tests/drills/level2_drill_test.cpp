// SPDX-License-Identifier: MIT
// Level 2: two factors from 10 to 19 answered by hand, partial products
// and sum; the messages, pauses and counts of the three outcomes, and the
// practice-again question on the last screen.
#include "drills/level2_drill.h"

#include <gtest/gtest.h>

#include <string>

#include "drill_session.h"

namespace twq {
namespace {

using testing::DrillSession;
using testing::ExpectedScreen;
using testing::expectOnlyCount;
using testing::expectScreen;
using testing::longHandKeys;
using testing::pauseCounts;
using testing::printed;
using testing::ProbedProblem;
using testing::probeFirstProblem;

// Plays level 2 with scripted keys, where each try takes three rows: two partial products and
// their sum. The fixture probes a fresh session for the first factors, and the tests type their
// rows into further sessions that must draw the same problem. Each test compares the screens at
// the pauses and at the end, then the tally. The drill also asks the practice-again question
// itself, so complete key scripts end with its answer, and session.next shows where that answer
// leads.
const char* const kRightMessage = "Y o u  a r e  c o r r e c t ! ! ";
const char* const kTryAgain = "Sorry, You were wrong! Try Again";
const char* const kQuestion = "Do you want to practice again? ";

class Level2DrillTest : public ::testing::Test {
 protected:
  // The problem with the learner's rows under it: the partial products,
  // the plus and the rule, and the sum, each with its last digit where
  // the written layout puts it.
  [[nodiscard]] ExpectedScreen problemWith(int firstRow, int secondRow, int sum) const {
    ExpectedScreen screen = problem();
    // Right-aligns a value so that its last digit stands in lastColumn: 144 ending in column 44
    // starts at 44 - 3 + 1 = 42. A negative value such as kNone writes nothing, which keeps an
    // empty row distinct from a typed 0.
    const auto write = [&](int row, int lastColumn, int value) {
      if (value >= 0) {
        const std::string digits = std::to_string(value);
        screen.put(row, lastColumn - static_cast<int>(digits.size()) + 1, digits);
      }
    };
    write(13, 44, firstRow);
    write(14, 43, secondRow);
    screen.put(14, 39, "+").put(15, 40, "------");
    write(16, 45, sum);
    return screen;
  }
  [[nodiscard]] ExpectedScreen problem() const {
    return ExpectedScreen{}
        .put(5, 34, "PROBLEM #" + printed(1))
        .put(10, 34, "What is " + printed(a))
        .put(11, 41, "x" + printed(b))
        .put(12, 41, "----");
  }

  // Must be declared before the factors, which are initialised from it.
  const ProbedProblem probed = probeFirstProblem(runLevel2Drill);
  const int a = probed.first;
  const int b = probed.second;
};

constexpr int kNone = -1;  // a row ended by Enter alone

TEST_F(Level2DrillTest, TheFactorsStandUnderEachOtherAboveTheRule) {
  EXPECT_GE(a, 10);
  EXPECT_LE(a, 19);
  EXPECT_GE(b, 10);
  EXPECT_LE(b, 19);
  expectScreen(probed.screen, problem());
}

TEST_F(Level2DrillTest, RightAtTheFirstTry) {
  DrillSession session;
  // The keys after the sum answer the practice-again question: n leads to the results.
  session.type("1\r" + longHandKeys(a, b, a * b) + "n\r");
  ASSERT_TRUE(session.run(runLevel2Drill));

  ASSERT_EQ(pauseCounts(session.h.device), std::vector<long>{2500});
  const ExpectedScreen right = ExpectedScreen{}.put(10, 25, kRightMessage);
  expectScreen(session.h.device.pauses()[0].rows(), right);
  ExpectedScreen asked = right;
  expectScreen(session.rows(), asked.put(18, 13, std::string(kQuestion) + "n"));
  EXPECT_EQ(session.next, Step::Results);
  expectOnlyCount(session.state.tally, 2, 1);
}

TEST_F(Level2DrillTest, WrongSumThenRightSumWithWrongPartialProducts) {
  // The first try has correct partial products and a sum one too high. The second leaves both
  // partial rows empty and gives the right sum, which is enough to be correct: the sum alone
  // decides.
  DrillSession session;
  session.type("1\r" + longHandKeys(a, b, a * b + 1) + "\r\r" + testing::handKeys(a * b, 5) +
               "y\r");
  ASSERT_TRUE(session.run(runLevel2Drill));

  ASSERT_EQ(pauseCounts(session.h.device), (std::vector<long>{2500, 2500}));
  // The units digit of b gives the first row and the tens digit the second. For 16 x 19 these are
  // 144 and 16, above the wrong sum 305.
  expectScreen(session.h.device.pauses()[0].rows(),
               problemWith(a * (b % 10), a * (b / 10), a * b + 1).put(20, 20, kTryAgain));
  expectScreen(session.h.device.pauses()[1].rows(), ExpectedScreen{}.put(10, 25, kRightMessage));
  EXPECT_EQ(session.next, Step::MainMenu);
  expectOnlyCount(session.state.tally, 2, 2);
}

TEST_F(Level2DrillTest, WrongThreeTimesShowsTheProductUnderTheProblem) {
  DrillSession session;
  // Eleven Enters: one ends the number of problems, nine leave three rows empty in each of three
  // tries, and the last answers the practice-again question with nothing, which leads to the
  // results.
  session.type("1\r\r\r\r\r\r\r\r\r\r\r");
  ASSERT_TRUE(session.run(runLevel2Drill));

  ASSERT_EQ(pauseCounts(session.h.device), (std::vector<long>{2500, 2500, 2500}));
  const ExpectedScreen tryAgain = problemWith(kNone, kNone, kNone).put(20, 20, kTryAgain);
  expectScreen(session.h.device.pauses()[0].rows(), tryAgain);
  expectScreen(session.h.device.pauses()[1].rows(), tryAgain);
  ExpectedScreen told =
      problemWith(kNone, kNone, kNone).put(20, 20, "The correct answer is " + printed(a * b));
  expectScreen(session.h.device.pauses()[2].rows(), told);
  // Unlike after a right answer, the problem and its product stay in view while the question is
  // asked.
  expectScreen(session.rows(), told.put(18, 13, kQuestion));
  EXPECT_EQ(session.next, Step::Results);
  expectOnlyCount(session.state.tally, 2, TallyTable::kWrongColumn);
}

}  // namespace
}  // namespace twq
