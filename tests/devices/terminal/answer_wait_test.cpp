// SPDX-License-Identifier: MIT
// The wait at start for the terminal's answers, on a pipe in place of the
// terminal: answers at once, late, never, and keys typed meanwhile.
#include "devices/terminal/answer_wait.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "screen/keys.h"

namespace twq {
namespace {

using namespace std::chrono_literals;

// Feeds awaitAnswers from a pipe and checks what it decodes and when it returns. The tests write
// terminal bytes to input_[1], in one case from a second thread, while the call reads input_[0]
// and passes the bytes through decoder_, which keeps the answers, into keys_, which collects the
// keys typed.
class AnswerWaitTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(input_.data()), 0); }

  // Both ends are closed here, so a test that closes one itself must put another open descriptor
  // in its place.
  void TearDown() override {
    ::close(input_[0]);
    ::close(input_[1]);
  }

  void answer(std::string_view bytes) const {
    ASSERT_EQ(::write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Non-blocking mode makes an empty pipe give "" instead of hanging. The mode stays set, so
  // awaitAnswers should not be called afterwards.
  std::string unread() const {
    ::fcntl(input_[0], F_SETFL, O_NONBLOCK);
    std::array<char, 256> bytes{};
    const ssize_t count = ::read(input_[0], bytes.data(), bytes.size());
    return count > 0 ? std::string(bytes.data(), static_cast<std::size_t>(count)) : "";
  }

  std::array<int, 2> input_{};
  InputDecoder decoder_;
  std::vector<KeyText> keys_;
};

TEST_F(AnswerWaitTest, TakesTheAnswersAndKeepsTheKeys) {
  // The size report gives height before width, 17 then 8, while CellPixels takes the width first.
  answer("1\x1b[6;17;8t\x1b[?63;1;2;4c");
  awaitAnswers(input_[0], decoder_, keys_);
  EXPECT_TRUE(decoder_.answers().sixel);
  EXPECT_EQ(decoder_.answers().cell, (CellPixels{8, 17}));
  EXPECT_EQ(keys_, std::vector<KeyText>{keys::characterKey('1')});
}

TEST_F(AnswerWaitTest, WaitsForAnswersThatComeSoon) {
  std::thread terminal([this] {
    std::this_thread::sleep_for(20ms);
    // The first write stops inside the number 18, so the wait must carry a half-read sequence over
    // to the next read.
    answer("\x1b_Gi=31;OK\x1b\\\x1b[6;1");
    std::this_thread::sleep_for(20ms);
    answer("8;9t\x1b[?62;22c");
  });
  awaitAnswers(input_[0], decoder_, keys_);
  // The thread must be joined before it goes out of scope, as destroying a joinable std::thread
  // ends the program.
  terminal.join();
  EXPECT_TRUE(decoder_.answers().kitty);
  EXPECT_TRUE(decoder_.answers().attributesArrived);
  EXPECT_EQ(decoder_.answers().cell, (CellPixels{9, 18}));
  EXPECT_TRUE(keys_.empty());
}

TEST_F(AnswerWaitTest, GivesUpOnATerminalThatSaysNothing) {
  const auto start = std::chrono::steady_clock::now();
  awaitAnswers(input_[0], decoder_, keys_, 50ms);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
  EXPECT_EQ(decoder_.answers(), QueryAnswers{});
}

TEST_F(AnswerWaitTest, StopsReadingAtTheAttributes) {
  answer("\x1b[?6c");
  awaitAnswers(input_[0], decoder_, keys_, 10s);
  EXPECT_TRUE(decoder_.answers().attributesArrived);
  // What comes after the last answer is the device's to read.
  answer("x");
  EXPECT_EQ(unread(), "x");
}

TEST_F(AnswerWaitTest, EndsWhenTheInputCloses) {
  ::close(input_[1]);
  // The descriptor closed above was the last writer, so the reader meets end of file. This one
  // gives TearDown something valid to close.
  input_[1] = ::open("/dev/null", O_WRONLY);
  const auto start = std::chrono::steady_clock::now();
  awaitAnswers(input_[0], decoder_, keys_, 10s);
  // Half the limit of 10 s leaves room for a slow machine, yet fails if the wait runs its full
  // time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// At the end, answers owed are awaited briefly, and not at all once a
// second has shown that they are not coming.
TEST(LateAnswerWaitTest, WaitsBrieflyAndOnlyForAnswersThatMayStillCome) {
  const std::vector<std::pair<std::chrono::milliseconds, std::chrono::milliseconds>> cases{
      {0ms, 200ms}, {150ms, 200ms}, {800ms, 200ms}, {900ms, 100ms}, {1000ms, 0ms}, {60s, 0ms}};
  for (const auto& [sinceAsked, wait] : cases) {
    EXPECT_EQ(lateAnswerWait(sinceAsked), wait) << sinceAsked.count() << " ms after the queries";
  }
}

// The cursor's colour is asked before the device attributes, whose answer
// says that every other answer is in, also when no picture is asked about.
TEST(QueriesAtStartTest, AskTheCursorColourBeforeTheAttributes) {
  PictureSettings pictures;
  EXPECT_EQ(queriesAtStart(pictures, false), pictureQueries(pictures));
  EXPECT_EQ(queriesAtStart(pictures, true), "\x1b]12;?\x1b\\" + pictureQueries(pictures));
  pictures.graphics = "blocks";
  EXPECT_EQ(queriesAtStart(pictures, false), "");
  EXPECT_EQ(queriesAtStart(pictures, true), "\x1b]12;?\x1b\\\x1b[c");
}

}  // namespace
}  // namespace twq
