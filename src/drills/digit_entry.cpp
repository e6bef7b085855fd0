// SPDX-License-Identifier: MIT
#include "drills/digit_entry.h"

#include <utility>

#include "screen/keys.h"

namespace twq {
namespace {

bool isDigit(const KeyText& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

struct RowValue {
  float value = 0;
  RowEnd end = RowEnd::Enter;
  std::string shown;  // the digits as they stand, left to right
};

// Reads keys until the row ends and gives back the value of its digits.
// Keys other than digits and Enter do nothing; a digit shown stays. After
// a full row, an Enter as the very next key closes that row, not this one.
RowValue readDigitRow(ScreenServices& screen, const DigitRow& digitRow, RowEnd before) {
  float value = 0;
  float placeValue = digitRow.placeValue;
  bool nextKeyMayCloseRowBefore = before == RowEnd::Full;
  int column = digitRow.firstColumn;
  std::string shown;
  while (column != digitRow.fullColumn) {
    const KeyText key = screen.waitForKey();
    const bool closesRowBefore = std::exchange(nextKeyMayCloseRowBefore, false);
    if (key == keys::characterKey(keys::kEnter)) {
      if (closesRowBefore) {
        continue;
      }
      break;
    }
    if (!isDigit(key)) {
      continue;
    }
    value += static_cast<float>(key[0] - '0') * placeValue;
    shown.insert(shown.begin(), key[0]);
    screen.locate(digitRow.row, column);
    screen.printText(key, PrintEnding::EndLine);
    --column;
    placeValue *= 10;
  }
  return {value, column == digitRow.fullColumn ? RowEnd::Full : RowEnd::Enter, std::move(shown)};
}

}  // namespace

RowEnd enterAnswerByDigits(ScreenServices& screen, RunState& state) {
  state.answer = 0;
  const RowValue firstRow = readDigitRow(screen, kFirstPartialProductRow, RowEnd::Enter);
  if (state.problem.secondFactor < 10) {
    state.answer = firstRow.value;
    state.currentTry.typed = firstRow.shown;
    state.currentTry.answeredAt = screen.now();
    return firstRow.end;
  }
  // The partial products are only written down, never judged: the sum
  // alone is the answer.
  const RowValue secondRow = readDigitRow(screen, kSecondPartialProductRow, firstRow.end);
  screen.locate(14, 39);
  screen.printText("+", PrintEnding::EndLine);
  screen.locate(15, 40);
  screen.printText("------", PrintEnding::EndLine);
  const RowValue sum = readDigitRow(screen, kSumRow, secondRow.end);
  state.answer = sum.value;
  state.currentTry.typed = firstRow.shown + "/" + secondRow.shown + "/" + sum.shown;
  state.currentTry.answeredAt = screen.now();
  screen.locate(20, 20);
  return sum.end;
}

}  // namespace twq
