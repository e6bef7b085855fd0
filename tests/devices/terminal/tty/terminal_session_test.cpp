// SPDX-License-Identifier: MIT
// The terminal's settings while the session holds it and after, and the
// bytes that undo the pictures, which go out on every way the terminal is
// given back, also before a stop, and again on the way out after the
// continue.
#include "devices/terminal/tty/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>

namespace twq {
namespace {

constexpr std::string_view kFarewell = "\x1b_Ga=d\x1b\\";

class TerminalSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
  }

  void TearDown() override {
    ::close(slave_);
    ::close(master_);
  }

  // What the session wrote to the terminal so far.
  [[nodiscard]] std::string written() const {
    std::string bytes;
    std::array<char, 4096> chunk{};
    pollfd readable{master_, POLLIN, 0};
    while (::poll(&readable, 1, 50) > 0) {
      const ssize_t count = ::read(master_, chunk.data(), chunk.size());
      if (count <= 0) {
        break;
      }
      bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
    return bytes;
  }

  int master_ = -1;
  int slave_ = -1;
};

// Ctrl+C and Ctrl+Backslash are keys from the first raw setting on: no signal can
// come of them while the terminal is half taken.
TEST_F(TerminalSessionTest, TakesTheTerminalRawWithoutSignalsAndGivesItBackAsItWas) {
  termios before{};
  ASSERT_EQ(::tcgetattr(slave_, &before), 0);
  ASSERT_NE(before.c_lflag & ISIG, 0U);
  {
    TerminalSession session(slave_, slave_, "", "");
    termios held{};
    ASSERT_EQ(::tcgetattr(slave_, &held), 0);
    EXPECT_EQ(held.c_lflag & (ISIG | ICANON | ECHO | IEXTEN), 0U);
    EXPECT_EQ(held.c_iflag & (IXON | ICRNL), 0U);
    const std::string taken = written();
    EXPECT_EQ(taken.find("\x1b[?1049h"), 0U) << "the alternate screen first";
    session.giveBack("");
    termios after{};
    ASSERT_EQ(::tcgetattr(slave_, &after), 0);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    const std::string given = written();
    EXPECT_NE(given.find("\x1b[?1049l\x1b[?25h"), std::string::npos);
  }
}

// The cursor is shown last, after everything that could make a terminal
// drop what follows it (mlterm after a string ended by BEL).
TEST_F(TerminalSessionTest, GivesBackInOrderTheCursorShownLast) {
  TerminalSession session(slave_, slave_, "\x1b[?1h", "\x1b[?1l");
  session.setFarewell(kFarewell);
  (void)written();
  session.giveBack("last screen");
  EXPECT_EQ(written(), std::string(kFarewell) +
                           "\x1b[0m\x1b[2J\x1b[H"  // the alternate screen cleared
                           "\x1b[?1l"              // the device's modes off
                           "\x1b[?1049l\x1b[?25h"  // the normal screen, then the cursor
                           "last screen");
}

TEST_F(TerminalSessionTest, SaysFarewellBeforeEveryGivingBack) {
  TerminalSession session(slave_, slave_, "", "");
  session.setFarewell(kFarewell);
  (void)written();

  suspendTerminal();
  const std::string stopped = written();
  EXPECT_NE(stopped.find(kFarewell), std::string::npos) << "before the stop";
  EXPECT_LT(stopped.find(kFarewell), stopped.find("\x1b[?1049l"));

  resumeTerminal();
  const std::string continued = written();
  EXPECT_NE(continued.find("\x1b[?1049h"), std::string::npos);
  EXPECT_EQ(continued.find(kFarewell), std::string::npos);

  session.giveBack("");
  const std::string ended = written();
  EXPECT_NE(ended.find(kFarewell), std::string::npos) << "at the end, after the continue";
  EXPECT_LT(ended.find(kFarewell), ended.find("\x1b[?1049l"));
}

TEST_F(TerminalSessionTest, ANewSessionHasNoFarewellOfTheLast) {
  {
    TerminalSession first(slave_, slave_, "", "");
    first.setFarewell(kFarewell);
  }
  (void)written();
  { const TerminalSession second(slave_, slave_, "", ""); }
  EXPECT_EQ(written().find(kFarewell), std::string::npos);
}

}  // namespace
}  // namespace twq
