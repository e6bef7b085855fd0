// SPDX-License-Identifier: MIT
#include "flow/main_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "flow/screen_printing.h"
#include "screen/numbers.h"

namespace twq {
namespace {

struct Entry {
  int row;
  std::string_view digit;
  std::string_view text;
};

constexpr std::array<Entry, 4> kEntries{{
    {10, "1", "Multiplication-Level 1"},
    {11, "2", "Multiplication-Level 2"},
    {12, "3", "Multiplication-Level 3"},
    {13, "4", "End Program"},
}};

constexpr int kEntryColumn = 28;

// EgaVga. Only foregrounds change: the background set with the mode stays.
void drawColoured(ScreenServices& screen) {
  screen.clearScreen();
  screen.locate(6, 1);
  screen.setColor(6);
  screen.spaces(26);
  screen.printText("* ", PrintEnding::Stay);
  printIn(screen, 3, "Tablewright-Quickstep ");
  printIn(screen, 6, "*", PrintEnding::EndLine);
  for (const Entry& entry : kEntries) {
    screen.locate(entry.row, kEntryColumn);
    printIn(screen, 5, "(");
    printIn(screen, 11, entry.digit);
    printIn(screen, 5, ") ");
    printIn(screen, 15, entry.text, PrintEnding::EndLine);
  }
  screen.locate(17, 1);
  screen.spaces(27);
  printIn(screen, 11, "<");
  printIn(screen, 4, "<");
  printIn(screen, 3, "Pick a number from 1-4");
  printIn(screen, 4, ">");
  // Left in force: the next screen draws in it until it sets its own.
  printIn(screen, 11, ">", PrintEnding::EndLine);
}

// Monochrome and Cga, in the colours in force.
void drawPlain(ScreenServices& screen) {
  screen.clearScreen();
  screen.locate(6, 1);
  screen.spaces(25);
  screen.printText("* Tablewright-Quickstep *", PrintEnding::EndLine);
  for (const Entry& entry : kEntries) {
    screen.locate(entry.row, kEntryColumn);
    screen.printText("(" + std::string(entry.digit) + ") " + std::string(entry.text),
                     PrintEnding::EndLine);
  }
  screen.locate(17, 1);
  screen.spaces(27);
  screen.printText("<<Pick a number from 1-4>>", PrintEnding::EndLine);
}

}  // namespace

int runMainMenu(ScreenServices& screen, const RunState& state) {
  if (state.adapter == AdapterKind::EgaVga) {
    drawColoured(screen);
  } else {
    drawPlain(screen);
  }
  // A rejected key is taken without a sign; the menu stays as drawn.
  for (;;) {
    const float choice = textToNumber(screen.waitForKey());
    if (choice >= 1 && choice <= 4) {
      return static_cast<int>(choice);
    }
  }
}

}  // namespace twq
