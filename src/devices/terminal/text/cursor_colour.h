// SPDX-License-Identifier: MIT
// The cursor's colour in terminals that take OSC 12: set while the tutor
// runs, asked at start so that the colour the learner had is set back at
// the end. Every string ends with ST: a string ended by BEL makes some
// terminals (mlterm) drop what follows it.
#pragma once

#include <string>
#include <string_view>

namespace twq {

// Asks for the cursor's colour; the answer is OSC 12 ; colour.
inline constexpr std::string_view kCursorColourQuery = "\x1b]12;?\x1b\\";

// Sets the cursor's colour, in any form the terminal reads (#rrggbb,
// rgb:rrrr/gggg/bbbb); #ffffff goes as #fefefe, which xterm takes even
// where white is its background.
std::string cursorColourSetting(std::string_view colour);

// Gives the cursor back the colour the terminal answered at start, or,
// where it answered none, the colour of its own profile.
std::string cursorColourBack(std::string_view answered);

}  // namespace twq
