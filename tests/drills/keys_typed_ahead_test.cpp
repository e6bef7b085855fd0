// SPDX-License-Identifier: MIT
// Keys a learner presses while the program is still busy with the answer
// before: the Enter that follows a digit row which ended by itself, and a
// key too many during a message. None of them may answer a question the
// learner has not seen yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drill_session.h"
#include "drills/level1_drill.h"
#include "drills/level2_drill.h"
#include "drills/level3_drill.h"
#include "drills/practice_again.h"

namespace twq {
namespace {

using testing::DrillSession;
using testing::ExpectedScreen;
using testing::expectOnlyCount;
using testing::expectScreen;
using testing::handKeys;
using testing::pauseCounts;
using testing::printed;

// Times of day whose seeds draw these first problems.
constexpr long kSeedFor98Times2 = 1878;  // level 3
constexpr long kSeedFor16Times19 = 30;   // level 2

// The screen of a problem that waits for its answer with nothing typed.
ExpectedScreen unansweredProblem(int number, const std::string& label, int labelColumn,
                                 const std::string& times, int first, int second) {
  return ExpectedScreen{}
      .put(5, 34, "PROBLEM #" + printed(number))
      .put(10, labelColumn, label + printed(first))
      .put(11, 41, times + printed(second))
      .put(12, 41, "----");
}

TEST(KeysTypedAheadTest, AnEnterAfterAFullAnswerRowLeavesTheNextProblemUnanswered) {
  DrillSession session(AdapterKind::Monochrome, kSeedFor98Times2);
  session.type("2\r691");
  // Pressed a moment after the last digit, while "correct" already shows.
  session.h.device.typeAhead("\r");
  ASSERT_FALSE(session.run(runLevel3Drill));

  ASSERT_EQ(session.state.problem.number, 2);
  EXPECT_EQ(pauseCounts(session.h.device), std::vector<long>{2500});
  expectScreen(session.h.device.pauses()[0].rows(),
               ExpectedScreen{}.put(10, 25, "Y o u  a r e  c o r r e c t ! !"));
  expectScreen(session.rows(),
               unansweredProblem(2, "What is   ", 32, "x ", session.first(), session.second()));
  expectOnlyCount(session.state.tally, 3, 1);
}

TEST(KeysTypedAheadTest, AnEnterAfterTheLastFullAnswerRowLeavesThePracticeQuestionOpen) {
  DrillSession session(AdapterKind::Monochrome, kSeedFor98Times2);
  session.type("1\r691");
  session.h.device.typeAhead("\r");
  ASSERT_TRUE(session.run(runLevel3Drill));
  ASSERT_FALSE(session.run(askPracticeAgain));
  EXPECT_EQ(session.h.row(10).substr(14, 31), "Do you want to practice again? ");
}

TEST(KeysTypedAheadTest, AnEnterAfterAFullPartialProductClosesThatRow) {
  DrillSession session(AdapterKind::Monochrome, kSeedFor16Times19);
  // 16 x 9 = 144 fills the first row; the Enter after it must not leave the
  // second row empty and push its 16 into the sum.
  session.type("1\r441\r61\r403\r");
  ASSERT_FALSE(session.run(runLevel2Drill));

  ASSERT_EQ(session.first(), 16);
  ASSERT_EQ(session.second(), 19);
  EXPECT_EQ(pauseCounts(session.h.device), std::vector<long>{2500});
  expectScreen(session.h.device.pauses()[0].rows(),
               ExpectedScreen{}.put(10, 25, "Y o u  a r e  c o r r e c t ! ! "));
  expectOnlyCount(session.state.tally, 2, 1);
}

TEST(KeysTypedAheadTest, ADoubleEnterAfterALevel1AnswerLeavesTheNextOneOpen) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "wrong");
    DrillSession probe;
    probe.type("2\r");
    ASSERT_FALSE(probe.run(runLevel1Drill));
    const int first = probe.first();
    const int second = probe.second();

    DrillSession session;
    session.type("2\r" + (right ? std::to_string(first * second) : std::string("0")) + "\r");
    session.h.device.typeAhead("\r");
    ASSERT_FALSE(session.run(runLevel1Drill));

    EXPECT_EQ(pauseCounts(session.h.device), std::vector<long>{4500});
    // The next problem after a right answer, the same one again after a
    // wrong one, waiting for its answer.
    expectScreen(session.rows(), unansweredProblem(right ? 2 : 1, "What is   ", 32, "x",
                                                   session.first(), session.second()));
    EXPECT_EQ(session.state.problem.tryNumber, right ? 1 : 2);
    EXPECT_EQ(session.h.cursorRow(), 13);
    EXPECT_EQ(session.h.cursorColumn(), 42);
  }
}

TEST(KeysTypedAheadTest, KeysTypedWhileTheMessageStandsAreDroppedAndLaterOnesAnswer) {
  DrillSession probe(AdapterKind::Monochrome, kSeedFor98Times2);
  probe.type("2\r691");
  ASSERT_FALSE(probe.run(runLevel3Drill));
  const int product = probe.product();

  DrillSession session(AdapterKind::Monochrome, kSeedFor98Times2);
  session.type("2\r691");
  session.h.device.typeAhead("55");
  session.type(handKeys(product, 3));
  ASSERT_TRUE(session.run(runLevel3Drill));
  EXPECT_EQ(session.state.answer, static_cast<float>(product));
  EXPECT_EQ(session.state.tally.count(3, 1), 2.0F);
}

}  // namespace
}  // namespace twq
