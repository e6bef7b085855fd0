// SPDX-License-Identifier: MIT
// The screen's text for a screen reader: a hidden part of the page that
// announces itself politely, holding the rows that have something on them.
// It is given a screen once the screen stands (screen_reading.h decides
// when), a moment later, so that screens passed at once make no sound.
#pragma once

#include "devices/browser/screen_reading.h"

namespace twq {

class ScreenReaderText {
 public:
  // A standing screen, put in place of the last one after a moment; a
  // screen that waits for a key gives way to a key pressed in that moment,
  // a timed pause does not.
  void offer(const StandingScreen& screen, bool keyWait);
  // A key was pressed: what a key wait offered has passed unread.
  void keyPressed();

 private:
  bool keyWaitPending_ = false;
};

}  // namespace twq
