// Owns the terminal while the tutor runs: raw keys, the alternate screen,
// the hidden cursor. Gives the terminal back exactly as it was on every way
// out: the end of the session, exit(), std::terminate and fatal signals.
#pragma once

#include <cstddef>
#include <string_view>

namespace twq {

class TerminalSession {
 public:
  // Takes the terminal over. Throws std::system_error, having changed
  // nothing, when its settings cannot be read or changed; only one session
  // can hold the terminal at a time.
  TerminalSession(int input, int output);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Writes all the bytes (a frame) at once; a terminal that has gone away
  // is not an error.
  void write(std::string_view bytes) const;

  // Bytes written on every way out before the session's own: what undoes
  // what the device set up beyond it (images shown, their modes). At most
  // kFarewellLimit bytes; longer ones are cut.
  static constexpr std::size_t kFarewellLimit = 64;
  void setFarewell(std::string_view bytes) const noexcept;

  // Gives the terminal back now; `afterwards` is then written on the normal
  // screen, where it stays.
  void giveBack(std::string_view afterwards) noexcept;

 private:
  int output_;
};

// Gives the terminal back, if a session holds it; safe in a signal handler.
void giveBackTerminalNow() noexcept;

}  // namespace twq
