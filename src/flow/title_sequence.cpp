// SPDX-License-Identifier: MIT
#include "flow/title_sequence.h"

#include <string>
#include <string_view>
#include <variant>

#include "flow/box_drawing.h"
#include "flow/credits_text.h"
#include "flow/screen_printing.h"

namespace twq {
namespace {

// Shows the opening screens in a fixed order: title, credits, the question about instructions and,
// unless it is declined, the instructions page. showTitleSequence picks a drawn or a text version
// of the title and of the credits frame by state.adapter, while the credits text and the
// instructions page are shared by both. The shared text therefore has to fit inside either frame.
// The title and the credits go away after a pause, the instructions page only after Enter.
constexpr int kTitlePause = 3500;
constexpr int kCreditsPause = 6500;

// The left and right edges of a text frame on one row.
void frameSides(ScreenServices& screen, int row, int leftColumn, int rightColumn) {
  screen.locate(row, leftColumn);
  screen.printText(std::string(1, box::kVertical), PrintEnding::Stay);
  screen.tabTo(rightColumn);
  screen.printText(std::string(1, box::kVertical), PrintEnding::Stay);
}

// Monochrome and Cga: on the screen the start-up has just cleared.
void showTextTitle(ScreenServices& screen) {
  // Columns 25 to 55 lie between the sides at 24 and 56, which is the 31 given to box::edge. The
  // title is 29 characters long and starts at 26, so one blank stays free on each side.
  printLineAt(screen, 8, 24, box::edge(box::kTopLeft, 31, box::kTopRight));
  frameSides(screen, 9, 24, 56);
  frameSides(screen, 10, 24, 56);
  printLineAt(screen, 11, 24, box::edge(box::kBottomLeft, 31, box::kBottomRight));
  printLineAt(screen, 9, 26, ">>> Tablewright-Quickstep <<<");
  printLineAt(screen, 10, 26, credits::kNoticeLine);
}

void showSplash(ScreenServices& screen) {
  screen.clearScreen();
  screen.drawBox(180, 80, 444, 160);
  screen.drawBox(170, 70, 454, 170);
  screen.drawBox(160, 60, 464, 180);
  // The shadow closes an L-shaped band with the outer box's bottom and right.
  screen.drawLine(175, 180, 175, 195);
  // The shadow is the outer box moved by 15 both ways: 160 to 175, 464 to 479, 60 to 75 and 180 to
  // 195. Move the box and these lines together.
  screen.drawLine(175, 195, 479, 195);
  screen.drawLine(479, 195, 479, 75);
  screen.drawLine(479, 75, 464, 75);
  // The fills come after all the lines, which bound them. Each starts one pixel inside its area:
  // between the outer and middle box, between the middle and inner box, and in the shadow band
  // below the outer box.
  screen.floodFill(161, 61, 6, 15);
  screen.floodFill(171, 71, 2, 15);
  screen.floodFill(176, 181, 8, 15);

  screen.locate(7, 26);
  printIn(screen, 10, ">");
  printIn(screen, 14, ">");
  printIn(screen, 4, ">");
  printIn(screen, 13, " Bright-Loom Presents ");
  printIn(screen, 4, "<");
  printIn(screen, 14, "<");
  printIn(screen, 10, "<");
  // The coloured pieces were printed with Stay; this empty print ends their row.
  screen.printText("", PrintEnding::EndLine);
  screen.locate(9, 29);
  screen.setColor(15);
  screen.printText("Tablewright-Quickstep", PrintEnding::EndLine);
  screen.locate(11, 26);
  screen.setColor(11);
  screen.printText(credits::kNoticeLine, PrintEnding::EndLine);
  // The credits screen sets no foreground of its own, so its text relies on this one.
  screen.setColor(15);
}

void showTextCreditsFrame(ScreenServices& screen) {
  screen.clearScreen();
  printLineAt(screen, 5, 10, box::edge(box::kTopLeft, 59, box::kTopRight));
  // Rows 6 to 11 are the ones showCreditsText writes in; the bottom edge follows on row 12.
  for (int row = 6; row <= 11; ++row) {
    frameSides(screen, row, 10, 70);
  }
  screen.locate(12, 10);
  screen.printText(box::edge(box::kBottomLeft, 59, box::kBottomRight), PrintEnding::Stay);
}

void showGraphicsCreditsFrame(ScreenServices& screen) {
  screen.clearScreen();
  screen.drawBox(83, 63, 552, 173);
  screen.drawBox(65, 43, 572, 197);
  // Just outside the outer box: everything around the frame.
  screen.floodFill(64, 44, 8, 15);
  // One pixel inside the outer box, so this fills the band between the two boxes and leaves the
  // area behind the credits alone.
  screen.floodFill(66, 44, 6, 15);
}

void showCreditsText(ScreenServices& screen) {
  printLineAt(screen, 6, 35, "CREDITS:");
  // Seven characters, so the rule runs under the word and stops before the colon.
  printLineAt(screen, 7, 35, std::string(7, box::kSingleHorizontal));
  printLineAt(screen, 9, 25, "PROGRAMMING");
  printLineAt(screen, 9, 38, credits::kProgrammer);
  printLineAt(screen, 10, 13, "DEBUGGING:");
  printLineAt(screen, 10, 24, credits::kProgrammer);
  printLineAt(screen, 11, 13, credits::kBetaTesters);
}

// The answer; the typed line stands right after the question (Monochrome,
// Cga) or on the row below it (EgaVga).
std::string askForInstructions(ScreenServices& screen, AdapterKind adapter) {
  screen.locate(12, 4);
  if (adapter == AdapterKind::EgaVga) {
    printIn(screen, 3, "WOULD YOU LIKE INSTRUCTIONS");
    printIn(screen, 11, "[");
    printIn(screen, 7, "Y");
    printIn(screen, 5, "/");
    printIn(screen, 7, "N");
    printIn(screen, 11, "]");
    screen.printText("", PrintEnding::EndLine);
  } else {
    screen.printText("WOULD YOU LIKE INSTRUCTIONS [Y/N]", PrintEnding::Stay);
  }
  // std::get throws if the variant holds no string, so the kind asked for has to stay Text.
  return std::get<std::string>(screen.promptInput("", InputKind::Text));
}

void showInstructions(ScreenServices& screen) {
  screen.clearScreen();
  printLineAt(screen, 1, 29, "*** INSTRUCTIONS ***");
  printLineAt(screen, 3, 1, "1. There are three choices from the main menu. Choose one>");
  printLineAt(screen, 5, 1, "2. Choose the number of problems you want to do.");
  printLineAt(screen, 7, 1,
              "3. Return to the main mneu for another catagory or to end the tutorial");
  printLineAt(screen, 15, 1, "PRESS THE  ENTER KEY FOR THE MAIN MENU.");
  screen.waitForEnter();
}

}  // namespace

void showTitleSequence(ScreenServices& screen, const RunState& state) {
  const bool egaVga = state.adapter == AdapterKind::EgaVga;
  if (egaVga) {
    showSplash(screen);
  } else {
    showTextTitle(screen);
  }
  screen.pause(kTitlePause);
  if (egaVga) {
    showGraphicsCreditsFrame(screen);
  } else {
    showTextCreditsFrame(screen);
  }
  showCreditsText(screen);
  screen.pause(kCreditsPause);
  screen.clearScreen();
  const std::string answer = askForInstructions(screen, state.adapter);
  // Only a bare N or n skips the page; an empty line, "no" or anything else shows it.
  if (answer == "N" || answer == "n") {
    return;
  }
  showInstructions(screen);
}

}  // namespace twq
