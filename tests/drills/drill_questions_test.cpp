// SPDX-License-Identifier: MIT
// The questions around the problems: how many problems each level poses for
// an entry, and where the two practice-again questions lead.
#include "drills/drill_questions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "drill_session.h"
#include "drills/level1_drill.h"
#include "drills/level2_drill.h"
#include "drills/level3_drill.h"
#include "drills/practice_again.h"

namespace twq {
namespace {

using testing::DrillSession;
using testing::ExpectedScreen;
using testing::expectScreen;
using testing::pauseCounts;

struct Level {
  int number;
  // Returns nothing, so run leaves the session's next unset here; the step that level 2 gives back
  // is dropped by its lambda.
  std::function<void(ScreenServices&, RunState&)> drill;
  const char* prompt;
  const char* wrongTry;  // keys that answer one try wrongly
  // Level 2 asks its practice-again question itself and needs an answer before it returns; for the
  // other levels that question is a separate routine.
  const char* afterLastProblem;
};

const Level kLevels[] = {
    {1, runLevel1Drill, " HOW MANY PROBLEMS DO YOU WANT TO DO", "\r", ""},
    {2, [](ScreenServices& screen, RunState& state) { runLevel2Drill(screen, state); },
     " How many problems do you want to do", "\r\r\r", "n\r"},
    {3, runLevel3Drill, " How many problems do you want to do", "\r", ""},
};

TEST(ProblemCountTest, EachLevelPosesTheEntryRoundedDownWithoutItsSign) {
  struct Case {
    const char* entry;
    int problems;
  };
  for (const Level& level : kLevels) {
    // Rounding down comes before the sign is dropped: -0.5 becomes -1 and poses one problem, -2.5
    // becomes -3 and poses three, while 2.9 poses two. "abc" is refused, and the 2 typed after it
    // counts.
    for (const Case& c : {Case{"", 0}, Case{"0", 0}, Case{"0.7", 0}, Case{"2.9", 2},
                          Case{"-0.5", 1}, Case{"-2.5", 3}, Case{"-3", 3}, Case{"abc\r2", 2}}) {
      SCOPED_TRACE("level " + std::to_string(level.number) + ", entry \"" + c.entry + '"');
      DrillSession session;
      session.type(std::string(c.entry) + "\r");
      // Three wrong tries use up a problem, so the entry 2.9 needs six. A drill that posed more
      // problems than expected would run out of keys, and run would give false.
      for (int i = 0; i < 3 * c.problems; ++i) {
        session.type(level.wrongTry);
      }
      session.type(level.afterLastProblem);
      ASSERT_TRUE(session.run(level.drill));
      // Every problem posed ends wrong after three tries, so the wrong
      // count is the number of problems.
      EXPECT_EQ(session.state.tally.count(level.number, TallyTable::kWrongColumn),
                static_cast<float>(c.problems));
    }
  }
}

TEST(ProblemCountTest, AskedOnRowTwoOfAClearedScreenAndAskedAgainWhenNoNumber) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE("level " + std::to_string(level.number));
    DrillSession session;
    // Something for the drill to clear away; if it stayed, the comparison of the whole screen
    // would fail.
    session.h.screen.printText("left by the menu", PrintEnding::EndLine);
    session.type("abc\r");
    // The refused entry brings the question up again with no keys left, so the run stops at that
    // second prompt.
    ASSERT_FALSE(session.run(level.drill));
    const std::string prompt = std::string(level.prompt) + "? ";
    expectScreen(
        session.rows(),
        ExpectedScreen{}.put(2, 1, prompt + "abc").put(4, 1, "Redo from start").put(5, 1, prompt));
  }
}

TEST(PracticeAgainTest, OnlyASingleYLeadsBackToTheMenu) {
  struct Case {
    const char* typed;
    Step next;
  };
  // Case and surrounding blanks do not matter, but the rest must be one letter: " y " leads to the
  // menu, "yes" to the results.
  for (const Case& c :
       {Case{"Y", Step::MainMenu}, Case{"y", Step::MainMenu}, Case{" y ", Step::MainMenu},
        Case{"yes", Step::Results}, Case{"N", Step::Results}, Case{"", Step::Results}}) {
    SCOPED_TRACE(std::string("answer \"") + c.typed + '"');
    const std::string question = std::string("Do you want to practice again? ") + c.typed;

    DrillSession afterLevels1And3;
    // Puts a text where the question will not be, to show that it is still there during the pause
    // and gone once the question is asked.
    afterLevels1And3.h.screen.locate(13, 42);
    afterLevels1And3.h.screen.printText("the drill's last screen", PrintEnding::EndLine);
    afterLevels1And3.type(std::string(c.typed) + "\r");
    ASSERT_TRUE(afterLevels1And3.run(askPracticeAgain));
    EXPECT_EQ(afterLevels1And3.next, c.next);
    expectScreen(afterLevels1And3.rows(), ExpectedScreen{}.put(10, 15, question));
    // The drill's screen stays during the pause before the question.
    ASSERT_EQ(pauseCounts(afterLevels1And3.h.device), std::vector<long>{2450});
    expectScreen(afterLevels1And3.h.device.pauses()[0].rows(),
                 ExpectedScreen{}.put(13, 42, "the drill's last screen"));

    // Level 2 asks on the screen it leaves, here the count question's.
    DrillSession level2;
    // Asking for 0 problems takes level 2 straight to its closing question. The count question
    // stays on row 2, as the screen is not cleared, and no pause comes before the closing
    // question.
    level2.type(std::string("0\r") + c.typed + "\r");
    ASSERT_TRUE(level2.run(runLevel2Drill));
    EXPECT_EQ(level2.next, c.next);
    expectScreen(level2.rows(), ExpectedScreen{}
                                    .put(2, 1, " How many problems do you want to do? 0")
                                    .put(18, 13, question));
    EXPECT_TRUE(level2.h.device.pauses().empty());
  }
}

TEST(PracticeAgainTest, OnlyEgaVgaSetsItsColoursForTheQuestion) {
  struct Case {
    AdapterKind adapter;
    int foreground;
    int background;
  };
  // Monochrome and Cga must still have the colours they started with; EgaVga must end with 15 on
  // 1.
  for (const Case& c : {Case{AdapterKind::Monochrome, 7, 0}, Case{AdapterKind::Cga, 1, 0},
                        Case{AdapterKind::EgaVga, 15, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.adapter));
    DrillSession session(c.adapter);
    session.type("n\r");
    // Cga has no colours to set: a try would end the run with code 5.
    ASSERT_TRUE(session.run(askPracticeAgain));
    EXPECT_EQ(session.h.screen.foreground(), c.foreground);
    EXPECT_EQ(session.h.screen.background(), c.background);
    // Row 10, column 15 is the question's first letter, so this shows that the colour was set
    // before the question was printed and not after.
    EXPECT_EQ(session.h.screen.model().cell(10, 15).foreground, c.foreground);
  }
}

}  // namespace
}  // namespace twq
