// SPDX-License-Identifier: MIT
#include "drills/problem_screen.h"

namespace twq {

void showProblemScreen(ScreenServices& screen, RunState& state, const ProblemLayout& layout) {
  const Problem& problem = state.problem;
  screen.clearScreen();
  screen.locate(5, 34);
  screen.printText("PROBLEM #", PrintEnding::Stay);
  screen.printNumber(problem.number, PrintEnding::EndLine);
  screen.locate(10, layout.labelColumn);
  screen.printText(layout.label, PrintEnding::Stay);
  screen.printNumber(problem.firstFactor, PrintEnding::EndLine);
  screen.locate(11, 41);
  screen.printText(layout.times, PrintEnding::Stay);
  screen.printNumber(problem.secondFactor, PrintEnding::EndLine);
  screen.locate(12, 41);
  screen.printText("----", PrintEnding::EndLine);
  // Keys typed while the message of the last try stood (a second Enter, a
  // digit too many) are no answer to a problem not yet seen.
  screen.discardTypedKeys();
  state.currentTry = {screen.now(), screen.now(), ""};
}

}  // namespace twq
