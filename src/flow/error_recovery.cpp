#include "flow/error_recovery.h"

namespace twq {

// Placeholder until the full error routine: report and end.
Recovery recoverFromError(ScreenServices& screen, RunState&, const ProgramError& error,
                          RunOutcome& outcome) {
  screen.printNumber(static_cast<float>(error.code), PrintEnding::NextZone);
  screen.printNumber(static_cast<float>(locationNumber(error.location)), PrintEnding::EndLine);
  outcome.exitStatus = error.code;
  return Recovery::EndProgram;
}

}  // namespace twq
