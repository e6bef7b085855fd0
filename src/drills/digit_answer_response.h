// SPDX-License-Identifier: MIT
// How levels 2 and 3 answer a digit-entry answer: in words, with a pause.
#pragma once

#include <string_view>

#include "drills/digit_entry.h"
#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// Compares state.answer with the product. A right answer clears the screen
// for the right-answer message at row 10, column 25. A wrong one leaves the
// problem and the learner's digits standing and prints, at the cursor the
// entry left, a try-again message or, on the third try, the correct
// product. Then a pause, after which an Enter that followed a full answer
// row is taken along with it. True when the answer was right.
bool respondToDigitAnswer(ScreenServices& screen, const RunState& state,
                          std::string_view rightMessage, RowEnd answerRowEnd);

}  // namespace twq
