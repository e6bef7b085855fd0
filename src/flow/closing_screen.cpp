// SPDX-License-Identifier: MIT
#include "flow/closing_screen.h"

#include <string>
#include <string_view>

#include "flow/box_drawing.h"
#include "flow/credits_text.h"
#include "flow/screen_printing.h"

namespace twq {

void showClosingScreen(ScreenServices& screen, const RunState& state) {
  screen.clearScreen();
  printLineAt(screen, 9, 10, "THANK YOU FOR USING ..........");
  screen.pause(1500);

  const std::string side = box::kVertical + std::string(31, ' ') + box::kVertical;
  printLineAt(screen, 12, 24, box::edge(box::kTopLeft, 31, box::kTopRight));
  printLineAt(screen, 13, 24, side);
  printLineAt(screen, 14, 24, side);
  printLineAt(screen, 15, 24, box::edge(box::kBottomLeft, 31, box::kBottomRight));
  // The thanks and the box keep the colours in force; only the names that
  // follow are drawn in green.
  if (state.adapter == AdapterKind::EgaVga) {
    screen.setColor(10, 1);
  }
  printLineAt(screen, 13, 29, "Tablewright-Quickstep");
  screen.pause(1500);

  printLineAt(screen, 14, 26, credits::kNoticeLine);
  screen.pause(3500);
}

}  // namespace twq
