// SPDX-License-Identifier: MIT
// The questions the drills ask around their problems: how many problems,
// and whether to practise again.
#pragma once

#include <string_view>

#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {

// The number of problems an entry asks for: the entry rounded down, then
// its sign dropped (2.9 gives 2, -2.5 gives 3, 0.7 none).
float problemCount(float entry);

// Clears the screen and asks on row 2 for the number of problems.
float askProblemCount(ScreenServices& screen, std::string_view prompt);

// Where an answer to the practice-again question leads: MainMenu for
// exactly "Y" or "y", Results for anything else.
Step stepAfterPracticeAnswer(std::string_view answer);

// Asks at the cursor whether to practise again and gives back where the
// answer leads.
Step askPracticeQuestion(ScreenServices& screen);

}  // namespace twq
