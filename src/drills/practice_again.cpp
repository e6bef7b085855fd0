// SPDX-License-Identifier: MIT
#include "drills/practice_again.h"

#include "drills/drill_questions.h"

namespace twq {

Step askPracticeAgain(ScreenServices& screen, const RunState& state) {
  // The drill's last screen stays a moment before the question replaces it.
  screen.pause(2450);
  screen.clearScreen();
  if (state.adapter == AdapterKind::EgaVga) {
    screen.setColor(15, 1);
  }
  screen.locate(10, 15);
  return askPracticeQuestion(screen);
}

}  // namespace twq
