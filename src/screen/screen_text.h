// SPDX-License-Identifier: MIT
// The screen model read as text: what a learner would read off the screen,
// for the tests, the page's test hook and any device that shows text.
#pragma once

#include <string>
#include <vector>

#include "screen/screen_model.h"

namespace twq {

// Rows 1-25 as UTF-8 (code page 437 mapped to Unicode), trailing blanks
// kept, so that columns line up with the screens' layouts.
std::vector<std::string> screenRows(const ScreenModel& model);

}  // namespace twq
