#include "drills/digit_entry.h"

#include "screen/keys.h"

namespace twq {
namespace {

bool isDigit(const KeyText& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

// Reads keys until the row ends and gives back the value of its digits.
// Keys other than digits and Enter do nothing; a digit shown stays.
float readDigitRow(ScreenServices& screen, const DigitRow& digitRow) {
  float value = 0;
  float placeValue = digitRow.placeValue;
  for (int column = digitRow.firstColumn; column != digitRow.fullColumn;) {
    const KeyText key = screen.waitForKey();
    if (key == keys::characterKey(keys::kEnter)) {
      break;
    }
    if (!isDigit(key)) {
      continue;
    }
    value += static_cast<float>(key[0] - '0') * placeValue;
    screen.locate(digitRow.row, column);
    screen.printText(key, PrintEnding::EndLine);
    --column;
    placeValue *= 10;
  }
  return value;
}

}  // namespace

void enterAnswerByDigits(ScreenServices& screen, RunState& state) {
  state.answer = 0;
  const float firstRow = readDigitRow(screen, kFirstPartialProductRow);
  if (state.problem.secondFactor < 10) {
    state.answer = firstRow;
    return;
  }
  // The partial products are only written down, never judged: the sum
  // alone is the answer.
  readDigitRow(screen, kSecondPartialProductRow);
  screen.locate(14, 39);
  screen.printText("+", PrintEnding::EndLine);
  screen.locate(15, 40);
  screen.printText("------", PrintEnding::EndLine);
  state.answer = readDigitRow(screen, kSumRow);
  screen.locate(20, 20);
}

}  // namespace twq
