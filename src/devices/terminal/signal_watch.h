// The signals that concern the terminal device, turned into something its
// wait can poll: a request to end (SIGTERM, SIGHUP, SIGINT, SIGQUIT) and a
// change of the terminal's size (SIGWINCH).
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

  [[nodiscard]] bool endRequested() const;
  // Whether the size changed since the last call.
  [[nodiscard]] bool takeResize();

 private:
  static constexpr std::array<int, 5> kWatched{SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH};
  std::array<struct sigaction, kWatched.size()> previous_{};
};

}  // namespace twq
