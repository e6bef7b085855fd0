// SPDX-License-Identifier: MIT
// When the page's screen reader text follows the screen: once a screen
// stands, which is when the tutor waits, for a timed pause or for a key,
// and then only if the learner's reader has not just been given it. So each
// screen is read once: the feedback of a pause, the correct answer, the
// results, a question; a problem posed again for its next try is read
// again, since other screens stood in between; neither a blink, a second
// look for a key, nor the echo of a typed key is read. Plain C++, so that
// every build tests it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screen/device.h"
#include "screen/screen_model.h"

namespace twq {

// A screen that stands, for the reader.
struct StandingScreen {
  // The 25 rows, trailing blanks trimmed, one line each.
  std::string rows;
  // The same rows as read last, shown again after other screens: to be
  // read whole once more, not only where they changed.
  bool again = false;

  friend bool operator==(const StandingScreen&, const StandingScreen&) = default;
};

class ScreenReading {
 public:
  // The device shows this model, a new revision of the screen.
  void shown(const ScreenModel& model);
  // A key went on to the program.
  void keyTaken() { keysSinceRead_ = true; }
  // A wait begins at the model shown last: the screen to read out when it
  // now stands as one not read yet. A key wait with keys typed ahead
  // stands for no time, and a blank screen has nothing to read.
  std::optional<StandingScreen> waitBegins(const ScreenModel& model, WaitReason reason,
                                           bool keysAhead);

 private:
  std::vector<std::string> read_;  // the rows read out last
  bool awaySinceRead_ = false;     // another screen was shown since
  bool keysSinceRead_ = false;
};

}  // namespace twq
