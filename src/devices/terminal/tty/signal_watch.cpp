// SPDX-License-Identifier: MIT
#include "devices/terminal/tty/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "devices/terminal/tty/terminal_session.h"
#include "records/results_on_end.h"

namespace twq {
namespace {

std::array<int, 2> wakePipe{-1, -1};
volatile std::sig_atomic_t endRequest = 0;
volatile std::sig_atomic_t redraw = 0;
volatile std::sig_atomic_t waiting = 0;

void wake() {
  const char byte = '!';
  // A full pipe already wakes the wait.
  [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
}

void stopUntilContinued(int number) {
  suspendTerminal();
  struct sigaction ours {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(number, &stop, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(number);
  // Continued.
  ::sigaction(number, &ours, nullptr);
  resumeTerminal();
}

extern "C" void onSignal(int number) {
  const int savedErrno = errno;
  switch (number) {
    case SIGWINCH:
    case SIGCONT: redraw = 1; break;
    case SIGTSTP:
      stopUntilContinued(number);
      redraw = 1;
      break;
    default:
      if (waiting == 0) {
        writeResultsOnSuddenEnd();
        giveBackTerminalNow();
        ::_exit(0);
      }
      endRequest = 1;
      break;
  }
  wake();
  errno = savedErrno;
}

// Once the terminal has been given back, a request to end still ends the
// tutor as it would have a moment before: at once, with status 0.
extern "C" void onLateQuit(int /*number*/) {
  ::_exit(0);
}

bool isQuitRequest(int number) {
  return number == SIGTERM || number == SIGHUP || number == SIGINT || number == SIGQUIT;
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
  redraw = 0;
  waiting = 0;
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  // A stop in the middle of a request to end, or the other way round, would
  // give the terminal back and take it again in a muddle.
  for (const int number : kWatched) {
    sigaddset(&action.sa_mask, number);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (std::size_t slot = 0; slot < kWatched.size(); ++slot) {
    const bool ignored = kWatched[slot] == SIGPIPE || kWatched[slot] == SIGXFSZ;
    ::sigaction(kWatched[slot], ignored ? &ignore : &action, &previous_[slot]);
  }
}

SignalWatch::~SignalWatch() {
  struct sigaction lateQuit {};
  lateQuit.sa_handler = onLateQuit;
  sigemptyset(&lateQuit.sa_mask);
  for (std::size_t slot = 0; slot < kWatched.size(); ++slot) {
    const bool wasDefault =
        (previous_[slot].sa_flags & SA_SIGINFO) == 0 && previous_[slot].sa_handler == SIG_DFL;
    const bool ends = isQuitRequest(kWatched[slot]) && wasDefault;
    ::sigaction(kWatched[slot], ends ? &lateQuit : &previous_[slot], nullptr);
  }
  ::close(wakePipe[0]);
  ::close(wakePipe[1]);
  wakePipe = {-1, -1};
}

int SignalWatch::wakeFd() const {
  return wakePipe[0];
}

void SignalWatch::drain() const {
  std::array<char, 64> bytes{};
  while (::read(wakePipe[0], bytes.data(), bytes.size()) > 0) {
  }
}

void SignalWatch::beginWait() {
  waiting = 1;
}

void SignalWatch::endWait() {
  waiting = 0;
}

bool SignalWatch::endRequested() const {
  return endRequest != 0;
}

bool SignalWatch::takeRedraw() {
  if (redraw == 0) {
    return false;
  }
  redraw = 0;
  return true;
}

void SignalWatch::suspend() {
  // The whole process group, as the terminal stops it for Ctrl+Z.
  ::kill(0, SIGTSTP);
}

}  // namespace twq
