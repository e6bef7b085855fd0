// SPDX-License-Identifier: MIT
// The line of the results log is written once at the end of every run that
// posed a problem, however the run ends. A run that goes on to its own end
// writes it there; one that the process's end cuts off (a device's handler
// for a request to end, which ends the process at once) has it written by
// that handler, from the results kept here as the run went on.
#pragma once

#include <signal.h>

#include "base/local_time.h"
#include "files/file_system.h"
#include "records/results_log.h"

namespace twq {

// The results so far, in place of those kept before, for the handler to
// write should the process end now.
void keepResultsForSuddenEnd(FileSystem& files, const RunResults& results);
// Nothing is written on a sudden end from now on.
void forgetResultsForSuddenEnd();

// For the devices' handlers of a request to end at once: appends the line
// of the results kept, ended now, unless no problem was posed or the line
// is written already. Safe in a signal handler.
void writeResultsOnSuddenEnd() noexcept;

// The run's own end: appends the line of these results, ended at the time
// given, unless no problem was posed; the results kept are forgotten, so
// the line is written once whatever comes. 0, or the errno of the failure.
int writeResultsAtEnd(FileSystem& files, const LocalTime& end, const RunResults& results);

// Holds off the signals of this thread while it lives, so that a request
// to end cannot come in the middle of a write to a log (nor between the
// results being forgotten and their line written).
class SignalsHeldOff {
 public:
  SignalsHeldOff();
  ~SignalsHeldOff();
  SignalsHeldOff(const SignalsHeldOff&) = delete;
  SignalsHeldOff& operator=(const SignalsHeldOff&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace twq
