// SPDX-License-Identifier: MIT
// Level 1: two factors from 1 to 8 answered as a typed line; the feedback
// after every answer, the counts of the three outcomes, and answers that
// read as numbers or not.
#include "drills/level1_drill.h"

#include <gtest/gtest.h>

#include <string>

#include "drill_session.h"

namespace twq {
namespace {

using testing::DrillSession;
using testing::ExpectedScreen;
using testing::expectOnlyCount;
using testing::expectScreen;
using testing::pauseCounts;
using testing::printed;
using testing::ProbedProblem;
using testing::probeFirstProblem;

// Plays level 1 with scripted keys and checks the screens recorded at each pause, the screen left
// at the end and the tally. The fixture first runs a probe session to learn the factors of the
// first problem, and the tests then type answers built from them into fresh sessions. This relies
// on a fresh session drawing the same first problem as the probe, whatever its adapter. A run that
// returns true has finished the drill; false means it still waits for keys.
const ExpectedScreen kRightFeedback = ExpectedScreen{}.put(12, 15, " You got it correct! ");
const ExpectedScreen kWrongFeedback = ExpectedScreen{}.put(12, 25, " You got it wrong! ");

class Level1DrillTest : public ::testing::Test {
 protected:
  [[nodiscard]] ExpectedScreen problem() const {
    return ExpectedScreen{}
        .put(5, 34, "PROBLEM #" + printed(1))
        .put(10, 32, "What is   " + printed(a))
        .put(11, 41, "x" + printed(b))
        .put(12, 41, "----");
  }

  // Members are initialised in the order they are declared, so the probe must stay first: the
  // factors are read from it and the product from the factors.
  const ProbedProblem probed = probeFirstProblem(runLevel1Drill, "35");
  const int a = probed.first;
  const int b = probed.second;
  const std::string product = std::to_string(a * b);
};

TEST_F(Level1DrillTest, TheFactorsStandUnderEachOtherAndTheAnswerIsTypedBelow) {
  EXPECT_GE(a, 1);
  EXPECT_LE(a, 8);
  EXPECT_GE(b, 1);
  EXPECT_LE(b, 8);
  expectScreen(probed.screen, problem().put(13, 42, "35"));
}

TEST_F(Level1DrillTest, RightAtTheFirstTry) {
  DrillSession session;
  session.type("1\r" + product + "\r");
  ASSERT_TRUE(session.run(runLevel1Drill));

  ASSERT_EQ(pauseCounts(session.h.device), std::vector<long>{4500});
  expectScreen(session.h.device.pauses()[0].rows(), kRightFeedback);
  // Cleared for the practice-again question's pause.
  expectScreen(session.rows(), ExpectedScreen{});
  expectOnlyCount(session.state.tally, 1, 1);
}

TEST_F(Level1DrillTest, RightAtTheSecondTryShowsTheSameProblemAgain) {
  DrillSession secondTry;
  // The first Enter ends the number of problems, the second gives an empty answer, which counts as
  // wrong. The run then waits at the second try, still under problem 1.
  secondTry.type("1\r\r");
  ASSERT_FALSE(secondTry.run(runLevel1Drill));
  expectScreen(secondTry.rows(), problem());

  DrillSession session;
  session.type("1\r\r" + product + "\r");
  ASSERT_TRUE(session.run(runLevel1Drill));
  ASSERT_EQ(pauseCounts(session.h.device), (std::vector<long>{4500, 4500}));
  expectScreen(session.h.device.pauses()[0].rows(), kWrongFeedback);
  expectScreen(session.h.device.pauses()[1].rows(), kRightFeedback);
  expectOnlyCount(session.state.tally, 1, 2);
}

// The three lines fail in different ways: 1e39 lies beyond the largest float, about 3.4e38, abc
// holds no number, and the last is half too much. Together they add one to the wrong column, not
// three.
TEST_F(Level1DrillTest, WrongThreeTimesCountsOnceAndKeepsTheColours) {
  DrillSession session;
  // A number far too large for single precision is just another wrong answer.
  session.type("1\r1e39\rabc\r" + product + ".5\r");
  ASSERT_TRUE(session.run(runLevel1Drill));

  ASSERT_EQ(pauseCounts(session.h.device), (std::vector<long>{4500, 4500, 4500}));
  for (const auto& pause : session.h.device.pauses()) {
    expectScreen(pause.rows(), kWrongFeedback);
  }
  expectOnlyCount(session.state.tally, 1, TallyTable::kWrongColumn);
  EXPECT_EQ(session.h.screen.foreground(), 7);
  EXPECT_EQ(session.h.screen.background(), 0);
}

TEST_F(Level1DrillTest, TheAnswerIsTheNumberAtTheStartOfTheLine) {
  // Blanks between the digits must not end the number: a product of 12 is typed as "1 2 " and
  // still reads as 12.
  std::string spaced;
  for (const char digit : product) {
    spaced += std::string(1, digit) + " ";
  }
  struct Case {
    std::string typed;
    bool right;
  };
  // With a product of 12, "12abc" is right because reading stops at the letters, while "12.5" is
  // wrong because the fraction belongs to the number.
  for (const Case& c : {Case{product, true}, Case{"0" + product, true}, Case{"  " + product, true},
                        Case{spaced, true}, Case{product + ".0", true}, Case{product + "abc", true},
                        Case{product + ".5", false}, Case{"-" + product, false}, Case{"", false},
                        Case{"abc", false}, Case{"1e39", false}}) {
    SCOPED_TRACE('"' + c.typed + '"');
    DrillSession session;
    session.type("1\r" + c.typed + "\r");
    // A right answer ends the only problem; a wrong one waits at the next try.
    EXPECT_EQ(session.run(runLevel1Drill), c.right);
    // Column 1 counts problems solved at the first try, so it stays 0 after a wrong answer.
    EXPECT_EQ(session.state.tally.count(1, 1), c.right ? 1.0F : 0.0F);
  }
}

TEST_F(Level1DrillTest, EgaVgaTellsTheProductAfterTheThirdWrongTry) {
  DrillSession session(AdapterKind::EgaVga);
  session.type("1\r\r\r\r");
  ASSERT_TRUE(session.run(runLevel1Drill));

  ASSERT_EQ(pauseCounts(session.h.device), (std::vector<long>{5550, 5550, 5550}));
  const auto& third = session.h.device.pauses()[2].rows();
  EXPECT_EQ(third[5], testing::padded("The correct answer is " + printed(a * b)));
  expectOnlyCount(session.state.tally, 1, TallyTable::kWrongColumn);
}

TEST_F(Level1DrillTest, TheFeedbackColourStaysForTheNextProblemScreens) {
  DrillSession session(AdapterKind::EgaVga);
  session.type("1\r\r");
  ASSERT_FALSE(session.run(runLevel1Drill));
  // Row 5, column 34 is the first letter of the problem heading, drawn anew for the second try
  // after the feedback.
  EXPECT_EQ(session.h.screen.model().cell(5, 34).foreground, 3);
  EXPECT_EQ(session.h.screen.model().egaBackground, 0);
}

}  // namespace
}  // namespace twq
