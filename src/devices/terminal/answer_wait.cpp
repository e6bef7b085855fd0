// SPDX-License-Identifier: MIT
#include "devices/terminal/answer_wait.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "devices/terminal/text/cursor_colour.h"

namespace twq {
namespace {

constexpr std::string_view kAttributesQuery = "\x1b[c";
constexpr std::chrono::milliseconds kLongestLateAnswerWait{200};
constexpr std::chrono::milliseconds kAnswersGivenUpAfter{1000};

}  // namespace

std::string queriesAtStart(const PictureSettings& pictures, bool cursorColour) {
  const std::string pictureQueries = twq::pictureQueries(pictures);
  if (!cursorColour) {
    return pictureQueries;
  }
  // awaitAnswers stops at the attributes answer, so the colour query goes first, and with no
  // picture queries an attributes query follows it to end the wait.
  return std::string(kCursorColourQuery) +
         (pictureQueries.empty() ? std::string(kAttributesQuery) : pictureQueries);
}

std::chrono::milliseconds lateAnswerWait(std::chrono::milliseconds sinceAsked) {
  // Asked 300 ms ago, 700 would remain but 200 is the cap; asked 900 ms ago, 100 remains; from
  // 1000 ms on, nothing.
  return std::clamp(kAnswersGivenUpAfter - sinceAsked, std::chrono::milliseconds{0},
                    kLongestLateAnswerWait);
}

void awaitAnswers(int input, InputDecoder& decoder, std::vector<KeyText>& keys,
                  std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + wait;
  while (!decoder.answers().attributesArrived) {
    // Rounded up: with 0.4 ms left, poll gets 1 ms, where rounding down would give 0 and end the
    // wait early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      return;
    }
    pollfd readable{input, POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) {
      continue;  // a resize or a stop and continue: the wait goes on
    }
    if (ready <= 0 || (readable.revents & POLLIN) == 0) {
      return;
    }
    std::array<char, 512> chunk{};
    const ssize_t count = ::read(input, chunk.data(), chunk.size());
    // At the end of input read gives 0; going on could spin until the deadline, as poll can keep
    // reporting it readable.
    if (count <= 0) {
      if (count < 0 && errno == EINTR) {
        continue;
      }
      return;
    }
    // Keys typed during the wait go to the caller through `keys`.
    decoder.feed(std::string_view(chunk.data(), static_cast<std::size_t>(count)), keys);
  }
}

}  // namespace twq
