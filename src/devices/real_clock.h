// SPDX-License-Identifier: MIT
// The clocks of the devices that run in real time: a monotonic clock from
// the device's start, and the local time of day that seeds the random
// numbers.
#pragma once

#include <cstdint>
#include <ctime>

#include "screen/device.h"

namespace twq {

// Read through clock_gettime, not std::chrono's clocks: theirs throw a
// std::system_error where the system clock fails, which brings printf's
// whole formatting into the page to word it.
class RealClock {
 public:
  [[nodiscard]] Milliseconds sinceStart() const {
    return Milliseconds((nanosecondsOf(CLOCK_MONOTONIC) - start_) / kNanosecondsPerMillisecond);
  }

  [[nodiscard]] static long hundredthsSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t seconds = now.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    return ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L +
           static_cast<long>(now.tv_nsec / (kNanosecondsPerMillisecond * 10));
  }

 private:
  static constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;

  static std::int64_t nanosecondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
  }

  std::int64_t start_ = nanosecondsOf(CLOCK_MONOTONIC);
};

}  // namespace twq
