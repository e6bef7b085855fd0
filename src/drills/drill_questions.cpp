// SPDX-License-Identifier: MIT
#include "drills/drill_questions.h"

#include <cmath>
#include <string>
#include <variant>

namespace twq {

// Turns typed replies into a problem count or a next step, keeping each conversion rule in a
// function that needs no screen.
float problemCount(float entry) {
  return std::fabs(std::floor(entry));
}

float askProblemCount(ScreenServices& screen, std::string_view prompt) {
  screen.clearScreen();
  screen.printText("", PrintEnding::EndLine);
  // The kind asked for must match the type std::get names, which throws on a mismatch.
  return problemCount(std::get<float>(screen.promptInput(prompt, InputKind::Number)));
}

Step stepAfterPracticeAnswer(std::string_view answer) {
  // The whole text is compared, so "yes" or " y" leads to Results.
  return answer == "Y" || answer == "y" ? Step::MainMenu : Step::Results;
}

Step askPracticeQuestion(ScreenServices& screen) {
  const InputValue answer = screen.promptInput("Do you want to practice again", InputKind::Text);
  return stepAfterPracticeAnswer(std::get<std::string>(answer));
}

}  // namespace twq
