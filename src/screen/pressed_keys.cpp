// SPDX-License-Identifier: MIT
// Which keys count as an answer: those pressed once the question could be
// seen, not those typed while the screen before it still stood.
#include "screen/screen_services.h"

namespace twq {

void ScreenServices::collectPressedKeys() {
  // A wait whose deadline has come hands over what the device already
  // holds and nothing that is still to be pressed.
  for (std::size_t before = keys_.size() + 1; before != keys_.size();) {
    before = keys_.size();
    pumpEvent(device_.now(), WaitReason::Pause);
  }
}

void ScreenServices::discardTypedKeys() {
  collectPressedKeys();
  keys_.clear();
}

bool ScreenServices::takeKeyIfWaiting(const KeyText& key) {
  collectPressedKeys();
  if (keys_.empty() || keys_.front() != key) {
    return false;
  }
  keys_.pop_front();
  return true;
}

}  // namespace twq
