// SPDX-License-Identifier: MIT
// The terminal must hold the whole 80x25 screen; a smaller one asks to be
// enlarged instead of showing a cut-off screen.
#pragma once

#include <string>

namespace twq {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// The terminal's size now; 80x25 when it cannot tell (a serial line).
TerminalSize terminalSize(int fd);

[[nodiscard]] bool holdsScreen(TerminalSize size);

// Where the screen sits in a larger terminal: in the middle, with these
// many rows above it and columns to its left.
struct ScreenPlace {
  int top = 0;
  int left = 0;
};
[[nodiscard]] ScreenPlace placeOfScreen(TerminalSize size);

// Clears the terminal, hides the cursor and asks, centred, for at least
// 80x25.
std::string enlargeRequest(TerminalSize size);

}  // namespace twq
