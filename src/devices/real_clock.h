// SPDX-License-Identifier: MIT
// The clocks of the devices that run in real time: a monotonic clock from
// the device's start, and the local time of day that seeds the random
// numbers.
#pragma once

#include <chrono>
#include <ctime>

#include "screen/device.h"

namespace twq {

class RealClock {
 public:
  [[nodiscard]] Milliseconds sinceStart() const {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - start_);
  }

  [[nodiscard]] static long hundredthsSinceMidnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto milliseconds =
        std::chrono::duration_cast<Milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L +
           static_cast<long>(milliseconds / 10);
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace twq
