// SPDX-License-Identifier: MIT
// The line editor's warning on the page: an 800 Hz tone of 200 ms through
// Web Audio, silent until the learner has pressed a key on the page.
#pragma once

namespace twq {

class BrowserBeep {
 public:
  // Called on a key press: only then may a page start its sound.
  void allow();
  void play();

 private:
  bool allowed_ = false;
};

}  // namespace twq
