// SPDX-License-Identifier: MIT
#include "drills/level1_drill.h"

#include "drills/answer_feedback.h"
#include "drills/drill_pass.h"
#include "drills/problem_screen.h"
#include "screen/numbers.h"

namespace twq {
namespace {

// Three blanks after "is" put the first factor's digit under the second's.
constexpr ProblemLayout kLayout{32, "What is   ", "x"};

Factors drawFactors(ScreenServices& screen) {
  const float first = screen.randomUnit();
  const float second = screen.randomUnit();
  return drawLevel1Factors(first, second);
}

// Any typed text is an answer. A number too large for single precision
// reads as an infinity, which no product equals: a wrong answer, not a
// failure that would end the run and lose the counts.
float readAnswerLine(ScreenServices& screen, TryInProgress& made) {
  screen.locate(13, 42);
  made.typed = screen.lineInput("");
  made.answeredAt = screen.now();
  return static_cast<float>(scanNumber(made.typed).value);
}

bool tryProblem(ScreenServices& screen, RunState& state) {
  const Problem& problem = state.problem;
  showProblemScreen(screen, state, kLayout);
  state.answer = readAnswerLine(screen, state.currentTry);
  const float product = problem.firstFactor * problem.secondFactor;
  const bool right = state.answer == product;
  showAnswerFeedback(screen, state.adapter, right, static_cast<int>(problem.tryNumber), product);
  return right;
}

constexpr DrillLevel kLevel1{1, " HOW MANY PROBLEMS DO YOU WANT TO DO", drawFactors, tryProblem};

}  // namespace

void runLevel1Drill(ScreenServices& screen, RunState& state) {
  runDrillPass(screen, state, kLevel1);
  screen.clearScreen();
}

}  // namespace twq
