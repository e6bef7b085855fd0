// SPDX-License-Identifier: MIT
// The factors of the three levels: their ranges at the extremes of
// randomUnit and over many draws, and the order in which each level draws.
#include "drills/factor_draws.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "drill_session.h"
#include "drills/level1_drill.h"
#include "drills/level2_drill.h"
#include "drills/level3_drill.h"

namespace twq {
namespace {

using testing::DrillSession;

// Feeds chosen and random units to each level's draw function and compares the factors with the
// table kLevels, which pairs inclusive ranges with a draw function and a drill. Three tests call
// the draw functions directly, at the ends of the unit range and many times over. The last test
// runs the drills themselves and compares their first problem with one drawn from a second
// session's units, which works only while two fresh sessions yield the same units.
constexpr float kLowestUnit = 0.0F;
constexpr float kHighestUnit = 0x1.fffffep-1F;  // the largest float below 1

std::set<int> wholeNumbers(int from, int to) {
  std::set<int> numbers;
  for (int n = from; n <= to; ++n) {
    numbers.insert(n);
  }
  return numbers;
}

struct Level {
  const char* name;
  Factors (*draw)(float, float);  // the units in the order the level draws them
  int firstLowest, firstHighest, secondLowest, secondHighest;
  std::function<void(ScreenServices&, RunState&)> drill;
};

const Level kLevels[] = {
    {"level 1", drawLevel1Factors, 1, 8, 1, 8, runLevel1Drill},
    {"level 2", drawLevel2Factors, 10, 19, 10, 19,
     [](ScreenServices& s, RunState& r) { runLevel2Drill(s, r); }},
    {"level 3", drawLevel3Factors, 1, 100, 1, 9, runLevel3Drill},
};

TEST(FactorDrawsTest, TheExtremesOfRandomUnitGiveTheEndsOfTheRanges) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.name);
    const Factors lowest = level.draw(kLowestUnit, kLowestUnit);
    const Factors highest = level.draw(kHighestUnit, kHighestUnit);
    EXPECT_EQ(lowest.first, static_cast<float>(level.firstLowest));
    EXPECT_EQ(lowest.second, static_cast<float>(level.secondLowest));
    EXPECT_EQ(highest.first, static_cast<float>(level.firstHighest));
    EXPECT_EQ(highest.second, static_cast<float>(level.secondHighest));
  }
}

TEST(FactorDrawsTest, LevelThreeDrawsTheSecondFactorFirst) {
  // The first unit goes to the second factor: the highest gives 9, then the lowest gives 1 for the
  // first factor. Drawn the other way round, they would be 100 and 1.
  const Factors factors = drawLevel3Factors(kHighestUnit, kLowestUnit);
  EXPECT_EQ(factors.second, 9.0F);
  EXPECT_EQ(factors.first, 1.0F);
}

TEST(FactorDrawsTest, ManyDrawsGiveEveryWholeNumberOfTheRangeAndNothingElse) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.name);
    DrillSession session;
    std::set<int> firsts;
    std::set<int> seconds;
    for (int i = 0; i < 20'000; ++i) {
      // Two statements, because C++ does not fix the order in which the arguments of one call are
      // evaluated.
      const float unit1 = session.h.screen.randomUnit();
      const float unit2 = session.h.screen.randomUnit();
      const Factors factors = level.draw(unit1, unit2);
      // The cast for the set cuts off a fraction, so 3.5 would pass as 3 without this check.
      EXPECT_EQ(factors.first, static_cast<float>(static_cast<int>(factors.first)));
      firsts.insert(static_cast<int>(factors.first));
      seconds.insert(static_cast<int>(factors.second));
    }
    EXPECT_EQ(firsts, wholeNumbers(level.firstLowest, level.firstHighest));
    EXPECT_EQ(seconds, wholeNumbers(level.secondLowest, level.secondHighest));
  }
}

TEST(FactorDrawsTest, EachDrillDrawsItsProblemFromTheNextTwoUnitsInItsOrder) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.name);
    DrillSession twin;
    const float unit1 = twin.h.screen.randomUnit();
    const float unit2 = twin.h.screen.randomUnit();
    const Factors expected = level.draw(unit1, unit2);

    DrillSession session;
    // One problem is asked for and no answer follows, so the run stops with the first problem
    // still in the state.
    session.type("1\r");
    ASSERT_FALSE(session.run(level.drill));
    EXPECT_EQ(session.state.problem.firstFactor, expected.first);
    EXPECT_EQ(session.state.problem.secondFactor, expected.second);
  }
}

}  // namespace
}  // namespace twq
