// SPDX-License-Identifier: MIT
#include "devices/headless/headless_device.h"

#include <algorithm>
#include <utility>

namespace twq {

HeadlessDevice::HeadlessDevice() {
  screen_.printed.fill(true);
}

void HeadlessDevice::add(ScriptStep step) {
  script_.push_back(std::move(step));
}

void HeadlessDevice::type(std::string_view characters) {
  for (const char c : characters) {
    press(KeyText(1, c));
  }
}

void HeadlessDevice::typeAhead(std::string_view characters) {
  for (const char c : characters) {
    add({{DeviceEvent::Kind::Key, KeyText(1, c)}, Milliseconds{0}, true});
  }
}

void HeadlessDevice::press(const KeyText& key) {
  add({{DeviceEvent::Kind::Key, key}, Milliseconds{0}, false});
}

void HeadlessDevice::requestQuit() {
  add({{DeviceEvent::Kind::Quit, {}}, Milliseconds{0}, false});
}

LocalTime HeadlessDevice::localTime() const {
  return {localTimeAtStart_.secondsSinceEpoch +
              std::chrono::duration_cast<std::chrono::seconds>(clock_).count(),
          localTimeAtStart_.utcOffsetMinutes};
}

bool HeadlessDevice::canShow(DisplayMode mode) const {
  return showable_.contains(mode);
}

bool HeadlessDevice::keepsLastScreen(DisplayMode mode) const {
  return keptAfterEnd_.contains(mode);
}

void HeadlessDevice::present(const ScreenModel& model) {
  if (model.revision != screen_.revision || model.mode != screen_.mode) {
    screen_ = model;
    if (watcher_) {
      watcher_(screen_);
    }
  }
}

// The whole screen at the start of a pause, or of a key wait that follows
// a change. A deadline already reached only collects the keys pressed so
// far: no pause of its own.
void HeadlessDevice::beginWait(Milliseconds deadline, WaitReason reason) {
  const bool newPause =
      reason == WaitReason::Pause && deadline > clock_ && deadline != lastPauseDeadline_;
  const bool newKeyWait = reason == WaitReason::KeyPoll &&
                          (waits_.empty() || waits_.back().screen.revision != screen_.revision);
  if (newPause) {
    lastPauseDeadline_ = deadline;
  }
  if (!keepsWaits_ || !(newPause || newKeyWait)) {
    return;
  }
  waits_.push_back({reason, newPause ? deadline - clock_ : Milliseconds{0}, screen_});
  if (newPause) {
    pauses_.push_back(waits_.back());
  }
}

// A step pressed while the program was busy reaches any wait; the others
// only a key wait. Either comes no earlier than its time.
bool HeadlessDevice::nextStepReaches(Milliseconds deadline, WaitReason reason) const {
  if (script_.empty()) {
    return false;
  }
  const ScriptStep& next = script_.front();
  return (next.ahead || reason == WaitReason::KeyPoll) && lastTakenAt_ + next.after <= deadline;
}

std::optional<DeviceEvent> HeadlessDevice::takeEvent() {
  return std::exchange(taken_, std::nullopt);
}

void HeadlessDevice::awaitInput(const InputSleep& sleep) {
  if (nextStepReaches(sleep.until, sleep.reason)) {
    ScriptStep step = std::move(script_.front());
    script_.pop_front();
    clock_ = std::max(clock_, lastTakenAt_ + step.after);
    lastTakenAt_ = clock_;
    ++stepsTaken_;
    taken_ = std::move(step.event);
    return;
  }
  // The program would sleep for a key that never comes: the test has
  // driven it as far as it wanted.
  if (sleep.until == kNoDeadline) {
    throw ScriptExhausted{};
  }
  clock_ = std::max(clock_, sleep.until);
}

std::vector<std::string> HeadlessDevice::WaitRecord::rows() const {
  return screenRows(screen);
}

std::string HeadlessDevice::row(int row) const {
  return screenRows(screen_)[static_cast<std::size_t>(row - 1)];
}

std::vector<std::string> HeadlessDevice::rows() const {
  return screenRows(screen_);
}

}  // namespace twq
