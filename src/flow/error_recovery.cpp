// SPDX-License-Identifier: MIT
#include "flow/error_recovery.h"

#include <string>

#include "base/errors.h"
#include "base/program_name.h"
#include "flow/configuration.h"

namespace twq {
namespace {

// A window or a terminal's alternate screen closes with the program and
// takes the report with it, so the report also goes to standard error.
std::string errorLineOf(int code, ErrorLocation location) {
  return std::string(kProgramName) + ": error " + std::to_string(code) + " (" +
         std::string(errorMessage(code)) + ") at " + std::to_string(locationNumber(location));
}

// Ends the run with the code as its exit status: a report is never a success.
void endWithReport(const ProgramError& error, RunOutcome& outcome) {
  outcome.exitStatus = error.code;
  outcome.errorLine = errorLineOf(error.code, error.location);
}

bool isRepairable(int code) {
  return code == error_code::kFileNotFound || code == error_code::kInputPastEndOfFile;
}

// Waits for a key; closing the window answers like a key, and the run
// still ends with the error's status. The close is caught here and in
// keepReportInView, and the run goes on to its end; that a report can
// never sleep for a key after a close rests on every device answering
// every wait after its first Quit with Quit again (screen/device.h).
void awaitKeyOrClose(ScreenServices& screen) {
  try {
    screen.waitForKey();
  } catch (const ProgramEnd&) {
  }
}

// An error of the recovery itself is not recovered from again: its message,
// where it arose, and a key before the end.
void reportRecoveryFailure(ScreenServices& screen, const ProgramError& error) {
  screen.printText(std::string(errorMessage(error.code)) + " at", PrintEnding::Stay);
  screen.printNumber(static_cast<float>(locationNumber(error.location)), PrintEnding::EndLine);
  screen.printText("Hit any key to return to system", PrintEnding::EndLine);
  awaitKeyOrClose(screen);
}

// The report must be read before it goes: a window closes with the program
// and a terminal blanks a graphics screen, so there it stays until a key
// pressed after it appeared. A text screen left behind keeps it anyway.
void keepReportInView(ScreenServices& screen) {
  if (screen.screenStaysAfterEnd()) {
    return;
  }
  try {
    screen.discardTypedKeys();
  } catch (const ProgramEnd&) {
    return;  // the window was closed already
  }
  awaitKeyOrClose(screen);
}

}  // namespace

Recovery recoverFromError(ScreenServices& screen, RunState& state, const ProgramError& error,
                          RunOutcome& outcome, bool mayRepair) {
  if (mayRepair && isRepairable(error.code)) {
    try {
      atStep(ErrorLocation::WriteDefaultConfiguration, [&] {
        // A file that ended too early is still open from the reading.
        screen.closeFile();
        state.adapter = AdapterKind::NotChosen;
        saveConfiguration(screen, 0);
      });
      return Recovery::RepeatConfiguration;
    } catch (const ProgramError& failure) {
      endWithReport(failure, outcome);
      reportRecoveryFailure(screen, failure);
      return Recovery::EndProgram;
    }
  }
  screen.printNumber(static_cast<float>(error.code), PrintEnding::NextZone);
  screen.printNumber(static_cast<float>(locationNumber(error.location)), PrintEnding::EndLine);
  endWithReport(error, outcome);
  keepReportInView(screen);
  return Recovery::EndProgram;
}

}  // namespace twq
