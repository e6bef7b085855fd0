// SPDX-License-Identifier: MIT
// The black around and under the screen, in the colour form the cells are
// written in: the black the cells show, where a profile may show the
// standard black (SGR 40) of another form as a grey.
#pragma once

#include <optional>
#include <string>

#include "devices/terminal/text/terminal_colours.h"
#include "devices/terminal/tty/size_guard.h"

namespace twq {

struct CellGround {
  ColourDepth colours = ColourDepth::Sixteen;
  // Whether a clear fills the cells with the background colour in force
  // (terminfo's bce); elsewhere it leaves the terminal's own background.
  bool clearsInBackground = false;

  friend bool operator==(const CellGround&, const CellGround&) = default;
};

// Blanks the whole terminal in black: one clear where the terminal clears
// in the background colour, else a clear and a blank written in every cell,
// less the screen's 80x25 cells in its middle when `keepScreen` (the caller
// writes those next). Leaves the black blank's attributes in force.
void appendBlackTerminal(std::string& out, const CellGround& ground, TerminalSize size,
                         bool keepScreen, std::optional<Attributes>& inForce);

}  // namespace twq
