#include "drills/digit_answer_response.h"

namespace twq {
namespace {

constexpr int kMessagePause = 2500;
constexpr float kLastTry = 3;

}  // namespace

bool respondToDigitAnswer(ScreenServices& screen, const RunState& state,
                          std::string_view rightMessage) {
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
  return right;
}

}  // namespace twq
