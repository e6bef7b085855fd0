// SPDX-License-Identifier: MIT
#include "drills/level3_drill.h"

#include "drills/digit_answer_response.h"
#include "drills/digit_entry.h"
#include "drills/drill_pass.h"
#include "drills/problem_screen.h"

namespace twq {
namespace {

// The blank after "x" puts the one-digit second factor in the units column
// of the first factor and of the answer.
constexpr ProblemLayout kLayout{32, "What is   ", "x "};

Factors drawFactors(ScreenServices& screen) {
  const float second = screen.randomUnit();
  const float first = screen.randomUnit();
  return drawLevel3Factors(second, first);
}

bool tryProblem(ScreenServices& screen, RunState& state) {
  showProblemScreen(screen, state, kLayout);
  // Wrong answers are told at the start of row 14, under the answer row,
  // also when the entry shows no digit and leaves the cursor alone.
  screen.locate(13, 37);
  screen.printText("", PrintEnding::EndLine);
  const RowEnd answerRowEnd = enterAnswerByDigits(screen, state);
  return respondToDigitAnswer(screen, state, "Y o u  a r e  c o r r e c t ! !", answerRowEnd);
}

constexpr DrillLevel kLevel3{3, " How many problems do you want to do", drawFactors, tryProblem};

}  // namespace

void runLevel3Drill(ScreenServices& screen, RunState& state) {
  runDrillPass(screen, state, kLevel3);
}

}  // namespace twq
