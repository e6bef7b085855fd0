// SPDX-License-Identifier: MIT
// How long a device's wait sleeps, in the one form that the sleeps of all
// three real devices take (poll, SDL_WaitEventTimeout, the page's timer):
// whole milliseconds, or -1 for a sleep that only input ends.
#pragma once

#include <algorithm>
#include <limits>

#include "screen/device.h"

namespace twq {

inline constexpr int kSleepWithoutEnd = -1;

// The sleep from now until the wake-up time: none when that has passed,
// kSleepWithoutEnd for a wait without a deadline (kNoDeadline) and for one
// longer than an int counts, so that no timer of the process's own wakes
// it.
[[nodiscard]] inline int sleepMilliseconds(Milliseconds now, Milliseconds wakeAt) {
  if (wakeAt == kNoDeadline || wakeAt - now > Milliseconds{std::numeric_limits<int>::max()}) {
    return kSleepWithoutEnd;
  }
  return static_cast<int>(std::max(wakeAt - now, Milliseconds{0}).count());
}

}  // namespace twq
