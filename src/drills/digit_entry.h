// SPDX-License-Identifier: MIT
// The answer written the way a product is written by hand: one digit at a
// time from the units leftwards, for a two-digit second factor first both
// partial products and then their sum.
#pragma once

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// One row of digits under the problem. Each digit shows one column left of
// the one before and is worth ten times as much; the row ends on Enter or
// once its full column is reached, after its last allowed digit.
struct DigitRow {
  int row = 0;
  int firstColumn = 0;   // where the units digit goes
  int fullColumn = 0;    // reaching it ends the row
  float placeValue = 0;  // what the first digit is worth
};

// The first partial product; for a one-digit second factor, the answer.
inline constexpr DigitRow kFirstPartialProductRow{13, 44, 41, 1};
// Typed without its trailing zero, as it stands in the written layout.
inline constexpr DigitRow kSecondPartialProductRow{14, 43, 40, 10};
inline constexpr DigitRow kSumRow{16, 45, 40, 1};

// How a row ended: on Enter, or by itself after its last allowed digit. An
// Enter pressed directly after a full row still belongs to that row: it is
// the learner's own end of the row, not an empty next one.
enum class RowEnd { Enter, Full };

// Reads one answer for state.problem into state.answer, and the rows as they
// stand (parted by "/") and the moment the answer ended into
// state.currentTry: one row for a second factor below 10, both partial
// products and the sum otherwise.
// After the sum the cursor stands at row 20, column 20; after a single row
// at the start of row 14 once a digit was shown, else where it was. Gives
// back how the answer's row ended.
RowEnd enterAnswerByDigits(ScreenServices& screen, RunState& state);

}  // namespace twq
