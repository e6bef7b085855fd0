#include "devices/terminal/tty_session.h"

#include <poll.h>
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

constexpr std::string_view kTakeOver = "\x1b[?1049h\x1b[?25l";
constexpr std::string_view kGiveBack = "\x1b[0m\x1b[?25h\x1b[?1049l";
// How long a write waits for a terminal that takes no output.
constexpr int kWriteStallMilliseconds = 1000;

constexpr std::array<int, 5> kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The state that signal handlers and exit handlers need, so it lives
// outside the session object.
std::atomic<bool> holding{false};
int heldInput = -1;
int heldOutput = -1;
termios savedSettings{};
std::array<struct sigaction, kFatalSignals.size()> previousFatalActions{};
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

void restore(std::string_view afterwards) noexcept {
  if (!holding.exchange(false)) {
    return;
  }
  writeAll(heldOutput, std::string_view(farewell.data(), farewellLength));
  farewellLength = 0;
  writeAll(heldOutput, kGiveBack);
  writeAll(heldOutput, afterwards);
  ::tcsetattr(heldInput, TCSADRAIN, &savedSettings);
}

void onTerminate() {
  restore({});
  if (previousTerminate != nullptr) {
    previousTerminate();
  }
  std::abort();
}

extern "C" void onFatalSignal(int number, siginfo_t* info, void* /*context*/) {
  restore({});
  // Whoever had the signal before (the default: end the process, or a
  // sanitizer's report) gets it next: a fault repeats when the handler
  // returns, a signal that was sent is sent again.
  for (std::size_t slot = 0; slot < kFatalSignals.size(); ++slot) {
    if (kFatalSignals[slot] == number) {
      ::sigaction(number, &previousFatalActions[slot], nullptr);
    }
  }
  if (info == nullptr || info->si_code <= 0) {
    ::raise(number);
  }
}

void installHandlers() {
  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (std::size_t slot = 0; slot < kFatalSignals.size(); ++slot) {
    ::sigaction(kFatalSignals[slot], &action, &previousFatalActions[slot]);
  }
  previousTerminate = std::set_terminate(onTerminate);
  if (!exitHandlerRegistered) {
    // exit() skips the destructors of main's locals.
    std::atexit([] { restore({}); });
    exitHandlerRegistered = true;
  }
}

void removeHandlers() {
  for (std::size_t slot = 0; slot < kFatalSignals.size(); ++slot) {
    ::sigaction(kFatalSignals[slot], &previousFatalActions[slot], nullptr);
  }
  std::set_terminate(previousTerminate);
}

void makeRaw(termios& settings) {
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // Without ISIG, Ctrl+C arrives as a key: the break of a typed line.
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
}

}  // namespace

TerminalSession::TerminalSession(int input, int output) : output_(output) {
  if (holding) {
    throw std::system_error(std::make_error_code(std::errc::device_or_resource_busy),
                            "the terminal is already taken over");
  }
  termios settings{};
  if (::tcgetattr(input, &settings) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot read the terminal's settings");
  }
  heldInput = input;
  heldOutput = output;
  savedSettings = settings;
  installHandlers();
  holding = true;
  termios raw = settings;
  makeRaw(raw);
  // TCSADRAIN, not TCSAFLUSH: keys typed before the start are kept.
  if (::tcsetattr(input, TCSADRAIN, &raw) != 0) {
    const int failure = errno;
    holding = false;
    ::tcsetattr(input, TCSADRAIN, &savedSettings);
    removeHandlers();
    throw std::system_error(failure, std::generic_category(),
                            "cannot switch the terminal to raw input");
  }
  writeAll(output_, kTakeOver);
}

TerminalSession::~TerminalSession() {
  restore({});
  removeHandlers();
}

void TerminalSession::write(std::string_view bytes) const {
  writeAll(output_, bytes);
}

void TerminalSession::setFarewell(std::string_view bytes) const noexcept {
  farewellLength = 0;
  const std::size_t length = std::min(bytes.size(), farewell.size());
  std::copy_n(bytes.begin(), length, farewell.begin());
  farewellLength = length;
}

void TerminalSession::giveBack(std::string_view afterwards) noexcept {
  restore(afterwards);
}

void giveBackTerminalNow() noexcept {
  restore({});
}

}  // namespace twq
