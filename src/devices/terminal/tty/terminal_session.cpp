// SPDX-License-Identifier: MIT
#include "devices/terminal/tty/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <system_error>

namespace twq {
namespace {

// Clearing the alternate screen before leaving it leaves a clean terminal
// also where there is no alternate screen (GNU screen by default).
constexpr std::string_view kTakeOver = "\x1b[?1049h\x1b[?25l";
constexpr std::string_view kClear = "\x1b[0m\x1b[2J\x1b[H";
// The cursor shown last, after everything else of the give-back: a
// terminal that drops a sequence after an unusual one (mlterm after a
// string ended by BEL) must not drop that.
constexpr std::string_view kGiveBack = "\x1b[?1049l\x1b[?25h";
// How long a write waits for a terminal that takes no output.
constexpr int kWriteStallMilliseconds = 1000;

// Faults repeat when the handler returns; the others end the process only
// when sent again. Every catchable signal whose default ends the process,
// but the quit requests, which the signal watch takes.
constexpr std::array<int, 4> kFaults{SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr std::array<int, 15> kFatalSignals{SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL,  SIGABRT,
                                            SIGSYS,    SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
                                            SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};

// The state that signal handlers and exit handlers need, so it lives
// outside the session object.
std::atomic<bool> holding{false};
int heldInput = -1;
int heldOutput = -1;
termios savedSettings{};
termios rawSettings{};
std::string takeOverBytes;
std::string giveBackBytes;
std::atomic<bool> suspended{false};
// What each signal did before, by its number.
std::array<struct sigaction, _NSIG> previousActions{};
std::terminate_handler previousTerminate = nullptr;
bool exitHandlerRegistered = false;
std::array<char, TerminalSession::kFarewellLimit> farewell{};
std::atomic<std::size_t> farewellLength{0};

// Only async-signal-safe calls: this also runs inside signal handlers.
void writeAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) {
      continue;
    }
    pollfd writable{fd, POLLOUT, 0};
    if (written < 0 && errno == EAGAIN && ::poll(&writable, 1, kWriteStallMilliseconds) > 0) {
      continue;
    }
    return;
  }
}

// While the terminal is being taken or given back, the signals whose
// handlers give it back (or take it again) wait, so that none finds it
// half taken: a request to end in the middle of the give-back would end
// the process with the alternate screen still on. Faults cannot wait.
class HeldSignals {
 public:
  HeldSignals() noexcept {
    sigset_t all;
    sigfillset(&all);
    for (const int fault : kFaults) {
      sigdelset(&all, fault);
    }
    ::pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  ~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t previous_{};
};

// Writes that wait at most a moment for a terminal that stalls, so that
// signals held meanwhile are not held for long.
class BriefWrites {
 public:
  BriefWrites() noexcept : flags_(::fcntl(heldOutput, F_GETFL)) {
    if (flags_ >= 0) {
      ::fcntl(heldOutput, F_SETFL, flags_ | O_NONBLOCK);
    }
  }
  ~BriefWrites() {
    if (flags_ >= 0) {
      ::fcntl(heldOutput, F_SETFL, flags_);
    }
  }
  BriefWrites(const BriefWrites&) = delete;
  BriefWrites& operator=(const BriefWrites&) = delete;

 private:
  int flags_;
};

void restore(std::string_view afterwards) noexcept {
  const HeldSignals held;
  if (!holding) {
    return;
  }
  {
    const BriefWrites brief;
    writeAll(heldOutput, std::string_view(farewell.data(), farewellLength));
    writeAll(heldOutput, giveBackBytes);
    writeAll(heldOutput, afterwards);
  }
  // Not TCSADRAIN: a terminal that takes no output must not keep the
  // settings from being given back.
  ::tcsetattr(heldInput, TCSANOW, &savedSettings);
  holding = false;
}

// As restore, for a moment the program did not choose (a signal): the
// frame in the middle of being written is dropped.
void restoreAbruptly() noexcept {
  if (!holding) {
    return;
  }
  const int savedErrno = errno;
  ::tcflush(heldOutput, TCOFLUSH);
  restore({});
  errno = savedErrno;
}

// Whether another process group has the terminal: a job the shell runs in
// the background, or one it has stopped and continued there (bg).
bool inBackground(int fd) noexcept {
  const pid_t owner = ::tcgetpgrp(fd);
  return owner >= 0 && owner != ::getpgrp();
}

// Until the shell brings the process to the foreground, as every program
// that takes the terminal does: a background job that set the terminal
// and wrote its queries would have the answers go to the shell, which
// reads them as a command line. Setting the terminal from the background
// stops the process (SIGTTOU) and starts the setting anew on the continue;
// where nothing can stop it (SIGTTOU ignored) or the kernel refuses it (an
// orphaned group), the terminal is taken as it is.
void awaitForeground(int fd) noexcept {
  while (inBackground(fd)) {
    termios now{};
    if (::tcgetattr(fd, &now) != 0) {
      return;
    }
    const int result = ::tcsetattr(fd, TCSANOW, &now);
    if ((result == 0 && inBackground(fd)) || (result != 0 && errno != EINTR)) {
      return;
    }
  }
}

void takeOver() noexcept {
  awaitForeground(heldInput);
  const HeldSignals held;
  if (holding) {
    return;
  }
  ::tcsetattr(heldInput, TCSADRAIN, &rawSettings);
  writeAll(heldOutput, takeOverBytes);
  holding = true;
}

void onTerminate() {
  restore({});
  if (previousTerminate != nullptr) {
    previousTerminate();
  }
  std::abort();
}

// Calls the action for each signal that ends the process: the list and
// the real-time signals, which have no names.
template <typename Action>
void forEachFatalSignal(Action action) {
  for (const int number : kFatalSignals) {
    action(number);
  }
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
    action(number);
  }
}

bool isFault(int number) {
  return std::ranges::find(kFaults, number) != kFaults.end();
}

extern "C" void onFatalSignal(int number, siginfo_t* info, void* /*context*/) {
  restoreAbruptly();
  // Whoever had the signal before (the default: end the process, or a
  // sanitizer's report) gets it next: a fault repeats when the handler
  // returns, any other signal is sent again.
  ::sigaction(number, &previousActions[static_cast<std::size_t>(number)], nullptr);
  const bool repeats = isFault(number) && info != nullptr && info->si_code > 0;
  if (!repeats) {
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(number);
  }
}

void installHandlers() {
  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  forEachFatalSignal([&](int number) {
    ::sigaction(number, &action, &previousActions[static_cast<std::size_t>(number)]);
  });
  previousTerminate = std::set_terminate(onTerminate);
  if (!exitHandlerRegistered) {
    // exit() skips the destructors of main's locals.
    std::atexit([] { restore({}); });
    exitHandlerRegistered = true;
  }
}

void removeHandlers() {
  forEachFatalSignal([](int number) {
    ::sigaction(number, &previousActions[static_cast<std::size_t>(number)], nullptr);
  });
  std::set_terminate(previousTerminate);
}

void makeRaw(termios& settings) {
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // Without ISIG, Ctrl+C arrives as a key: the break of a typed line; the
  // device itself stops for Ctrl+Z.
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
}

}  // namespace

TerminalSession::TerminalSession(int input, int output, std::string_view modesOn,
                                 std::string_view modesOff) {
  if (holding) {
    throw std::system_error(std::make_error_code(std::errc::device_or_resource_busy),
                            "the terminal is already taken over");
  }
  // The settings are read once in the foreground: in the background they
  // are the shell's own for its line editing.
  awaitForeground(input);
  termios settings{};
  if (::tcgetattr(input, &settings) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot read the terminal's settings");
  }
  heldInput = input;
  heldOutput = output;
  savedSettings = settings;
  rawSettings = settings;
  makeRaw(rawSettings);
  takeOverBytes = std::string(kTakeOver) + std::string(modesOn);
  giveBackBytes = std::string(kClear) + std::string(modesOff) + std::string(kGiveBack);
  installHandlers();
  const HeldSignals held;
  // TCSADRAIN, not TCSAFLUSH: keys typed before the start are kept.
  if (::tcsetattr(input, TCSADRAIN, &rawSettings) != 0) {
    const int failure = errno;
    ::tcsetattr(input, TCSADRAIN, &savedSettings);
    removeHandlers();
    throw std::system_error(failure, std::generic_category(),
                            "cannot switch the terminal to raw input");
  }
  writeAll(heldOutput, takeOverBytes);
  holding = true;
}

TerminalSession::~TerminalSession() {
  suspended = false;
  restore({});
  removeHandlers();
  farewellLength = 0;
}

void TerminalSession::write(std::string_view bytes) const {
  if (holding) {
    writeAll(heldOutput, bytes);
  }
}

void TerminalSession::setFarewell(std::string_view bytes) const noexcept {
  farewellLength = 0;
  const std::size_t length = std::min(bytes.size(), farewell.size());
  std::copy_n(bytes.begin(), length, farewell.begin());
  farewellLength = length;
}

void TerminalSession::giveBack(std::string_view afterwards) noexcept {
  suspended = false;
  restore(afterwards);
}

void giveBackTerminalNow() noexcept {
  restoreAbruptly();
}

void suspendTerminal() noexcept {
  if (holding) {
    suspended = true;
    restoreAbruptly();
  }
}

void resumeTerminal() noexcept {
  if (suspended.exchange(false)) {
    takeOver();
  }
}

}  // namespace twq
