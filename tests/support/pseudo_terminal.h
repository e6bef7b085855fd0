// SPDX-License-Identifier: MIT
// A pseudo-terminal pair for a test of the terminal device: the program's
// side for the device, and on the other side the test as the terminal
// emulator, which takes in whatever the device writes (so that no write
// ever blocks on a full buffer), answers the device-attributes query as a
// terminal without pictures does, types the learner's keys and, at the
// end, closes its window.
#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace twq {

class PseudoTerminal {
 public:
  explicit PseudoTerminal(unsigned short columns = 80, unsigned short rows = 25) {
    winsize size{rows, columns, 0, 0};
    if (::openpty(&emulator_, &program_, nullptr, nullptr, &size) != 0 || ::pipe(stop_) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    reader_ = std::thread([this] { takeOutput(); });
  }

  ~PseudoTerminal() {
    hangUp();
    ::close(program_);
    ::close(stop_[0]);
    ::close(stop_[1]);
  }

  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The side the program reads its keys from and writes its screen to.
  [[nodiscard]] int programSide() const { return program_; }

  // Types the bytes and returns once the program's side can read them: the
  // kernel passes them on a moment after the write.
  void type(std::string_view bytes) {
    if (hungUp_) {
      return;  // nobody is left to type
    }
    const int before = readable();
    (void)!::write(emulator_, bytes.data(), bytes.size());
    const int wanted = before + static_cast<int>(bytes.size());
    while (readable() < wanted) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Closes the emulator's side, as closing its window does: the program's
  // side is hung up.
  void hangUp() {
    if (hungUp_) {
      return;
    }
    hungUp_ = true;
    (void)!::write(stop_[1], "x", 1);
    reader_.join();
    ::close(emulator_);
  }

  // Everything the program has written so far.
  [[nodiscard]] std::string output() const {
    const std::lock_guard lock(mutex_);
    return output_;
  }

  // What the program wrote up to the text, once the text has come: the
  // kernel passes the program's writes on a moment later.
  [[nodiscard]] std::string outputUpTo(std::string_view text) const {
    for (;;) {
      const std::string written = output();
      if (const std::size_t at = written.find(text); at != std::string::npos) {
        return written.substr(0, at);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

 private:
  [[nodiscard]] int readable() const {
    int count = 0;
    ::ioctl(program_, FIONREAD, &count);
    return count;
  }

  void takeOutput() {
    constexpr std::string_view kAttributesQuery = "\x1b[c";
    // A VT220 with no sixels among its attributes.
    constexpr std::string_view kAttributes = "\x1b[?62;22c";
    std::size_t answeredUpTo = 0;
    for (;;) {
      std::array<pollfd, 2> watched{{{emulator_, POLLIN, 0}, {stop_[0], POLLIN, 0}}};
      if (::poll(watched.data(), watched.size(), -1) < 0 || watched[1].revents != 0) {
        return;
      }
      std::array<char, 4096> bytes{};
      const ssize_t count = ::read(emulator_, bytes.data(), bytes.size());
      if (count <= 0) {
        return;
      }
      const std::lock_guard lock(mutex_);
      output_.append(bytes.data(), static_cast<std::size_t>(count));
      const std::size_t query = output_.find(kAttributesQuery, answeredUpTo);
      if (query != std::string::npos) {
        answeredUpTo = query + kAttributesQuery.size();
        (void)!::write(emulator_, kAttributes.data(), kAttributes.size());
      }
    }
  }

  int emulator_ = -1;
  int program_ = -1;
  int stop_[2] = {-1, -1};
  bool hungUp_ = false;
  mutable std::mutex mutex_;
  std::string output_;
  std::thread reader_;
};

}  // namespace twq
