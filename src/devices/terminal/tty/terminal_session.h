// SPDX-License-Identifier: MIT
// Owns the terminal while the tutor runs: raw keys, the alternate screen,
// the keypad in application mode, the hidden cursor. Gives the terminal
// back exactly as it was on every way out: the end of the session, exit(),
// std::terminate, fatal and terminating signals, and while stopped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace twq {

class TerminalSession {
 public:
  // Takes the terminal over, `modesOn` switching on what the device wants
  // for its time (the keypad's application mode) and `modesOff` switching
  // it off again.
  // Throws std::system_error,
  // having changed nothing, when its settings cannot be read or changed;
  // only one session can hold the terminal at a time.
  TerminalSession(int input, int output, std::string_view modesOn, std::string_view modesOff);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Writes all the bytes (a frame) at once; a terminal that has gone away
  // is not an error.
  void write(std::string_view bytes) const;

  // Bytes written on every way out before the session's own, also before
  // a stop, and kept for the next way out after the continue: what undoes
  // what the device set up beyond it (images shown, their modes, the
  // cursor's colour). At most kFarewellLimit bytes; longer ones are cut.
  static constexpr std::size_t kFarewellLimit = 128;
  void setFarewell(std::string_view bytes) const noexcept;

  // Gives the terminal back now; `afterwards` is then written on the normal
  // screen, where it stays.
  void giveBack(std::string_view afterwards) noexcept;
};

// Gives the terminal back, if a session holds it, discarding output the
// terminal has not taken yet and waiting at most a moment for it; safe in a
// signal handler.
void giveBackTerminalNow() noexcept;

// For a stop and the continue after it: gives the terminal back (as
// giveBackTerminalNow) and takes it again, as the session did at its start.
// Safe in a signal handler.
void suspendTerminal() noexcept;
void resumeTerminal() noexcept;

}  // namespace twq
