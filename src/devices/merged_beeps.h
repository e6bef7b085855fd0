// SPDX-License-Identifier: MIT
// A beep asked for while one still sounds merges with it, on every device
// alike: a paste of many characters into a full line rings once, not once
// a refused character. The window's and the page's tone lasts this long,
// and a terminal's bell, whose length is the terminal's, is counted as
// lasting as long.
#pragma once

#include <optional>

#include "screen/device.h"

namespace twq {

inline constexpr Milliseconds kBeepLength{200};

class MergedBeeps {
 public:
  // Whether a beep asked for at the time sounds: not while the last one
  // that sounded still does.
  [[nodiscard]] bool sounds(Milliseconds now) {
    if (lastStart_ && now < *lastStart_ + kBeepLength) {
      return false;
    }
    lastStart_ = now;
    return true;
  }

 private:
  std::optional<Milliseconds> lastStart_;
};

}  // namespace twq
