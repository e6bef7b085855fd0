// SPDX-License-Identifier: MIT
// The signals that concern the terminal device. A request to end (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT) that comes while the device waits for a key
// ends the wait; at any other moment (a file operation, a write to a
// terminal that takes no output) it writes the run's line of the results
// log, gives the terminal back and ends the process at once, with status 0.
// A stop (SIGTSTP) gives the terminal back first and takes it again on
// continuing; a change of the terminal's size (SIGWINCH) or a continue
// (SIGCONT) asks for the screen to be drawn anew.
// SIGPIPE and SIGXFSZ are ignored, so that the write that caused them fails
// with its error instead. After the watch, a request to end that the
// process would have died of ends it with status 0 to the last.
#pragma once

#include <array>
#include <csignal>

namespace twq {

class SignalWatch {
 public:
  // Installs the handlers; throws std::system_error when the pipe that
  // wakes the wait cannot be made. Only one watch at a time.
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Becomes readable when a signal has come.
  [[nodiscard]] int wakeFd() const;
  // Empties the wake-up pipe.
  void drain() const;

  // Around the device's wait for input: only then does a request to end
  // wait for the device to see it.
  void beginWait();
  void endWait();

  [[nodiscard]] bool endRequested() const;
  // Whether the terminal needs drawing anew (resized, or continued after a
  // stop) since the last call.
  [[nodiscard]] bool takeRedraw();

  // Stops the process as Ctrl+Z does where the terminal handles it.
  static void suspend();

 private:
  static constexpr std::array<int, 9> kWatched{SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGWINCH,
                                               SIGTSTP, SIGCONT, SIGPIPE, SIGXFSZ};
  std::array<struct sigaction, kWatched.size()> previous_{};
};

}  // namespace twq
