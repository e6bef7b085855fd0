// SPDX-License-Identifier: MIT
#include "drills/level2_drill.h"

#include "drills/digit_answer_response.h"
#include "drills/digit_entry.h"
#include "drills/drill_pass.h"
#include "drills/drill_questions.h"
#include "drills/problem_screen.h"

namespace twq {
namespace {

// One blank after "is" puts the two-digit factor under the second one.
constexpr ProblemLayout kLayout{34, "What is ", "x"};

Factors drawFactors(ScreenServices& screen) {
  const float first = screen.randomUnit();
  const float second = screen.randomUnit();
  return drawLevel2Factors(first, second);
}

bool tryProblem(ScreenServices& screen, RunState& state) {
  showProblemScreen(screen, state, kLayout);
  // The entry ends at row 20, column 20, where the wrong answers are told.
  const RowEnd answerRowEnd = enterAnswerByDigits(screen, state);
  return respondToDigitAnswer(screen, state, "Y o u  a r e  c o r r e c t ! ! ", answerRowEnd);
}

constexpr DrillLevel kLevel2{2, " How many problems do you want to do", drawFactors, tryProblem};

}  // namespace

Step runLevel2Drill(ScreenServices& screen, RunState& state) {
  runDrillPass(screen, state, kLevel2);
  // Asked on the screen the last problem left, with no pause and no clearing.
  screen.locate(18, 13);
  return askPracticeQuestion(screen);
}

}  // namespace twq
