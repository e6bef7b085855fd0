// SPDX-License-Identifier: MIT
#include "flow/program.h"

#include <optional>

#include "drills/level1_drill.h"
#include "drills/level2_drill.h"
#include "drills/level3_drill.h"
#include "drills/practice_again.h"
#include "flow/closing_screen.h"
#include "flow/configuration.h"
#include "flow/error_recovery.h"
#include "flow/main_menu.h"
#include "flow/program_error.h"
#include "flow/results_logging.h"
#include "flow/title_sequence.h"
#include "results/results_table.h"
#include "run/run_results.h"
#include "run/run_state.h"

namespace twq {
namespace {

// Drives one run from start-up to its end. runProgram gets the display kind from the file or the
// learner, sets the display up, then lets each screen name its successor until the closing screen
// names none. The steps share one RunState, whose adapter must be settled before the display is
// set up. A failed service leaves atStep as a ProgramError carrying its step and goes to the error
// routine, while a ProgramEnd travels up to runProgram, which still logs the run.
void configure(ScreenServices& screen, RunState& state) {
  const bool found =
      atStep(ErrorLocation::LoadConfiguration, [&] { return loadConfiguration(screen, state); });
  if (!found) {
    atStep(ErrorLocation::AskAdapter, [&] { askAdapter(screen, state); });
  }
}

// Configuration, repeated once after the error routine replaced a missing
// or empty file. False when the run ended through the error report.
bool configureWithRecovery(ScreenServices& screen, RunState& state, RunOutcome& outcome) {
  // Allows one repair. After error 53 the routine writes a file holding 0 and the loop tries
  // again; 0 stands for no adapter, so loadConfiguration returns false and the learner is asked. A
  // second failure finds this true and ends the run instead of looping.
  bool repaired = false;
  for (;;) {
    try {
      configure(screen, state);
      return true;
    } catch (const ProgramError& error) {
      if (recoverFromError(screen, state, error, outcome, !repaired) == Recovery::EndProgram) {
        return false;
      }
      repaired = true;
    }
  }
}

void setUpDisplay(ScreenServices& screen, RunState& state) {
  atStep(ErrorLocation::ApplyAdapter, [&] { applyAdapter(screen, state.adapter); });
  // Only after the new mode is set, so a mode the display lacks is never stored.
  if (state.adapterAsked) {
    atStep(ErrorLocation::SaveConfiguration,
           [&] { saveConfiguration(screen, static_cast<float>(state.adapter)); });
  }
  state.tally.clear();
  atStep(ErrorLocation::StartScreen, [&] { screen.clearScreen(); });
}

// Takes 1 to 4, the range runMainMenu lets through: 4 falls to the default and goes to the closing
// screen without a results table.
Step afterMenuChoice(int choice) {
  switch (choice) {
    case 1: return Step::Level1Drill;
    case 2: return Step::Level2Drill;
    case 3: return Step::Level3Drill;
    default: return Step::Closing;
  }
}

// Runs one step and gives back the next; nothing once the program ends.
std::optional<Step> runStep(Step current, ScreenServices& screen, RunState& state) {
  switch (current) {
    case Step::MainMenu:
      return afterMenuChoice(
          atStep(ErrorLocation::MainMenu, [&] { return runMainMenu(screen, state); }));
    case Step::Level1Drill:
      atStep(ErrorLocation::Level1Drill, [&] { runLevel1Drill(screen, state); });
      return Step::PracticeAgain;
    case Step::Level2Drill:
      return atStep(ErrorLocation::Level2Drill, [&] { return runLevel2Drill(screen, state); });
    case Step::Level3Drill:
      atStep(ErrorLocation::Level3Drill, [&] { runLevel3Drill(screen, state); });
      return Step::PracticeAgain;
    case Step::PracticeAgain:
      return atStep(ErrorLocation::PracticeAgain, [&] { return askPracticeAgain(screen, state); });
    case Step::Results:
      // Set before the table is drawn, so that a window closed while it is still up is logged as
      // Results, not as Quit.
      state.resultsShown = true;
      keepResultsSoFar(state);
      atStep(ErrorLocation::Results, [&] { showResults(screen, state); });
      // Final now: the closing screen may be cut off by a page reloaded or
      // a window closed, which leaves no time to write.
      writeFinalResults(screen, state);
      return Step::Closing;
    case Step::Closing:
      atStep(ErrorLocation::Closing, [&] { showClosingScreen(screen, state); });
      return std::nullopt;
  }
  return std::nullopt;
}

void runSteps(ScreenServices& screen, RunState& state) {
  atStep(ErrorLocation::TitleSequence, [&] { showTitleSequence(screen, state); });
  std::optional<Step> current = Step::MainMenu;
  while (current) {
    current = runStep(*current, screen, state);
  }
}

}  // namespace

RunOutcome runProgram(ScreenServices& screen, RunRecords& records) {
  RunState state;
  // Borrowed: the caller's records outlive this local state.
  state.records = &records;
  records.begin(screen.localTime());
  RunOutcome outcome;
  std::optional<RunEnding> cutShort;
  try {
    screen.seedFromClock();
    state.adapterAsked = false;
    if (configureWithRecovery(screen, state, outcome)) {
      try {
        setUpDisplay(screen, state);
        runSteps(screen, state);
      } catch (const ProgramError& error) {
        recoverFromError(screen, state, error, outcome);
      }
    }
  } catch (const ProgramEnd& end) {
    outcome.exitStatus = end.status;
    cutShort = end.status == kBreakStatus ? RunEnding::Break : RunEnding::Quit;
  }
  // Normal ends, error reports and quits all meet here, after outcome and cutShort are settled,
  // because the log line is worked out from both.
  screen.closeFilesQuietly();
  logRunResults(screen, state, outcome, cutShort);
  screen.presentNow();
  return outcome;
}

}  // namespace twq
