// SPDX-License-Identifier: MIT
// The terminal must hold the whole 80x25 screen; a smaller one asks to be
// enlarged instead of showing a cut-off screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
// 80x25, in lines no wider than the terminal.
std::string enlargeRequest(TerminalSize size);

// Binds two words of a text for wrapWords, which gives it back as a blank.
inline constexpr char kUnbreakableSpace = '\x1f';

// The text in lines of at most `width` characters, broken at blanks, each
// word whole where it fits on a line at all.
std::vector<std::string> wrapWords(std::string_view text, int width);

}  // namespace twq
