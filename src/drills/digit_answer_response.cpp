// SPDX-License-Identifier: MIT
#include "drills/digit_answer_response.h"

#include "screen/keys.h"

namespace twq {
namespace {

constexpr int kMessagePause = 2500;
constexpr float kLastTry = 3;

}  // namespace

bool respondToDigitAnswer(ScreenServices& screen, const RunState& state,
                          std::string_view rightMessage, RowEnd answerRowEnd) {
  const Problem& problem = state.problem;
  const float product = problem.firstFactor * problem.secondFactor;
  const bool right = state.answer == product;
  if (right) {
    screen.clearScreen();
    screen.locate(10, 25);
    screen.printText(rightMessage, PrintEnding::EndLine);
  } else if (problem.tryNumber == kLastTry) {
    screen.printText("The correct answer is ", PrintEnding::Stay);
    screen.printNumber(product, PrintEnding::EndLine);
  } else {
    screen.printText("Sorry, You were wrong! Try Again", PrintEnding::EndLine);
  }
  screen.pause(kMessagePause);
  // The Enter a learner presses after the row ended by itself usually comes
  // during the message; it would otherwise answer whatever is asked next.
  if (answerRowEnd == RowEnd::Full) {
    screen.takeKeyIfWaiting(keys::characterKey(keys::kEnter));
  }
  return right;
}

}  // namespace twq
