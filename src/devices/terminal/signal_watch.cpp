/*
 * Turns asynchronous signals into flags and a byte in a pipe, so that a poll loop can handle them
 * outside the handler. The handler sets endRequest or resized and then writes to the pipe; the
 * loop wakes on wakeFd, calls drain, and reads the flags. The state is global because a signal
 * handler gets no object, which is why one watch at a time is allowed. Draining must come before
 * reading the flags, or a signal between the two would lose its wake-up.
 */
#include "devices/terminal/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "devices/terminal/tty_session.h"

namespace twq {
namespace {

std::array<int, 2> wakePipe{-1, -1};
volatile std::sig_atomic_t endRequest = 0;
volatile std::sig_atomic_t resized = 0;

void wake() {
  const char byte = '!';
  // A full pipe already wakes the wait.
  [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
}

extern "C" void onSignal(int number) {
  // write may change errno under the code that was interrupted, so it is put back at the end.
  const int savedErrno = errno;
  if (number == SIGWINCH) {
    resized = 1;
  } else if (endRequest != 0) {
    // Asked again: the program did not end, so it ends now, the terminal
    // given back first.
    giveBackTerminalNow();
    ::signal(number, SIG_DFL);
    ::raise(number);
  } else {
    endRequest = 1;
  }
  wake();
  errno = savedErrno;
}

}  // namespace

SignalWatch::SignalWatch() {
  if (wakePipe[0] >= 0) {
    throw std::system_error(std::make_error_code(std::errc::device_or_resource_busy),
                            "the terminal's signals are already watched");
  }
  if (::pipe2(wakePipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
    wakePipe = {-1, -1};
    throw std::system_error(errno, std::generic_category(), "cannot make the signal pipe");
  }
  endRequest = 0;
  resized = 0;
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  // Handlers go in only once the pipe exists and the flags are cleared.
  for (std::size_t slot = 0; slot < kWatched.size(); ++slot) {
    ::sigaction(kWatched[slot], &action, &previous_[slot]);
  }
}

SignalWatch::~SignalWatch() {
  // The old handlers return before the pipe closes, so onSignal cannot write to a closed
  // descriptor.
  for (std::size_t slot = 0; slot < kWatched.size(); ++slot) {
    ::sigaction(kWatched[slot], &previous_[slot], nullptr);
  }
  ::close(wakePipe[0]);
  ::close(wakePipe[1]);
  wakePipe = {-1, -1};
}

int SignalWatch::wakeFd() const {
  return wakePipe[0];
}

void SignalWatch::drain() const {
  char bytes[64];
  // The pipe is non-blocking: once empty, read fails and ends the loop.
  while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

bool SignalWatch::endRequested() const {
  return endRequest != 0;
}

bool SignalWatch::takeResize() {
  if (resized == 0) {
    return false;
  }
  resized = 0;
  return true;
}

}  // namespace twq
