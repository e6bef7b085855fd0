#include "flow/error_recovery.h"

#include <string>

#include "flow/configuration.h"
#include "screen/errors.h"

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

// An error of the recovery itself is not recovered from again: its message,
// where it arose, and a key before the end.
void reportRecoveryFailure(ScreenServices& screen, const ProgramError& error) {
  screen.printText(std::string(errorMessage(error.code)) + " at", PrintEnding::Stay);
  screen.printNumber(static_cast<float>(locationNumber(error.location)), PrintEnding::EndLine);
  screen.printText("Hit any key to return to system", PrintEnding::EndLine);
  try {
    screen.waitForKey();
  } catch (const ProgramEnd&) {
    // Closing the window answers the prompt like a key; the run still ends
    // with the error's status.
  }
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
  return Recovery::EndProgram;
}

}  // namespace twq
