// The one seam below the screen services: something that presents the
// screen model, delivers the learner's keys and tells the time. The window,
// the terminal and the headless test harness each implement it.
#pragma once

#include <chrono>
#include <string>

#include "screen/screen_model.h"

namespace twq {

using Milliseconds = std::chrono::milliseconds;

// The deadline of a wait that ends only with a key or a quit request.
inline constexpr Milliseconds kNoDeadline = Milliseconds::max();

// A key as the screen services hand it on: one character for a key that has
// one (Enter 13, Escape 27, Backspace 8, Ctrl+C 3), or character 0 followed
// by the PC scan code for a key without one (see screen/keys.h).
using KeyText = std::string;

struct DeviceEvent {
  enum class Kind {
    Timeout,  // the deadline passed
    Key,      // the learner pressed a key
    Quit,     // the learner closed the window, or the process was asked to end
  };
  Kind kind = Kind::Timeout;
  KeyText key;
};

// Why the services wait, so that a device can tell a pause from a key wait.
enum class WaitReason {
  Pause,    // a timed delay; keys arriving meanwhile are queued
  KeyPoll,  // the program waits for the learner to press something
};

class Device {
 public:
  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  virtual ~Device() = default;

  // Whether this device can show the display mode at all.
  [[nodiscard]] virtual bool canShow(DisplayMode mode) const = 0;

  // Makes the screen show the model. Cheap when nothing changed since the
  // last call (compare ScreenModel::revision).
  virtual void present(const ScreenModel& model) = 0;

  // Sleeps until the next key or quit request, at most until the deadline
  // (a value of now(), or kNoDeadline). Returns a Timeout event when the
  // deadline passes first. A deadline already past still takes in what
  // input is pending, without sleeping.
  //
  // The sleep is a true one: the process is not woken by any timer of its
  // own except where the picture changes by itself (a blinking cursor or
  // blinking characters that the device draws), and then only at the
  // blink's changes, which the device handles inside the wait without
  // returning. A tutor left at its menu thus costs no processor time.
  virtual DeviceEvent waitForEvent(Milliseconds deadline, WaitReason reason) = 0;

  // Monotonic time since the device started.
  [[nodiscard]] virtual Milliseconds now() const = 0;

  // The time of day in hundredths of a second since midnight.
  [[nodiscard]] virtual long hundredthsSinceMidnight() const = 0;

  // A short warning sound; never fails.
  virtual void beep() = 0;

  // Whether the screen last presented in this mode stays in view after the
  // program ends, as a terminal leaves its text screen behind. A window
  // closes with the program and takes its screen along.
  [[nodiscard]] virtual bool keepsLastScreen(DisplayMode /*mode*/) const { return false; }
};

}  // namespace twq
