// SPDX-License-Identifier: MIT
// The screen's text for a screen reader: a hidden part of the page that
// announces itself politely, holding the rows that have something on them.
// It follows the screen once the screen stands (the tutor waits for a key
// and the learner has stopped typing for a moment), not on every key or
// blink, so that a reader speaks each question once.
#pragma once

#include <string>

#include "screen/screen_model.h"

namespace twq {

// The rows of the screen as a reader takes them: trailing blanks trimmed,
// empty rows left out, one line each.
std::string readableText(const ScreenModel& model);

class ScreenReaderText {
 public:
  // The tutor waits for a key at this screen; shown to the reader after a
  // moment without keys, if it differs from what the reader has.
  void standing(const ScreenModel& model);
  // A key was pressed: what was offered is no longer the standing screen.
  void moveOn();

 private:
  std::string offered_;
};

}  // namespace twq
