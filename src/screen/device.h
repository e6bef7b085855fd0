// SPDX-License-Identifier: MIT
// The one seam below the screen services: something that presents the
// screen model, delivers the learner's keys and tells the time. The window,
// the terminal, the web page and the headless test device each implement
// it, and each keeps the whole contract written at Device below.
#pragma once

#include <chrono>
#include <string>

#include "base/local_time.h"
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

// Why the services wait. The real devices sleep alike for both, queueing
// keys either way. The scripted test device tells them apart: it records
// the pauses, and a key that its script presses only once the program
// waits for one reaches a key wait, never a pause.
enum class WaitReason {
  Pause,    // a timed delay; keys arriving meanwhile are queued
  KeyPoll,  // the program waits for the learner to press something
};

// What every device must do. The screen services rely on each point; the
// contract test (tests/devices/device_contract_test.cpp) checks them on
// every device that can be built in a test. The waits, the Quit that stays
// and the merged beeps are written once, in devices/contract_device.h, which
// every device derives from.
class Device {
 public:
  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  virtual ~Device() = default;

  // Whether this device can show the display mode at all. The real devices
  // show all three; a test device may lack one, to try the fallbacks.
  [[nodiscard]] virtual bool canShow(DisplayMode /*mode*/) const { return true; }

  // Makes the screen show the model. Cheap when nothing changed since the
  // last call (the same ScreenModel::revision): nothing is drawn at all.
  // After a change only what changed is drawn again, so that a typed key
  // costs about one cell, and a blink of the cursor (below) changes one
  // cell and costs one cell, in every device.
  virtual void present(const ScreenModel& model) = 0;

  // Sleeps until the next key or quit request, at most until the deadline
  // (a value of now(), or kNoDeadline for a wait that only a key or a quit
  // ends). Returns the key or the quit request, or a Timeout event once
  // the deadline has passed; never Timeout before it, unless it is
  // kNoDeadline, never at all. A deadline already past still takes in
  // what input is pending, without sleeping: a key pressed before the wait
  // began comes back, not a Timeout.
  //
  // The sleep is a true one: the process is not woken by any timer of its
  // own except where the picture changes by itself (a blinking cursor or
  // blinking characters that the device draws), and then only at the
  // blink's changes, which the device draws inside the wait without
  // returning. A tutor left at its menu thus costs no processor time.
  //
  // Once a wait has returned Quit, every later wait returns Quit too, at
  // once and whatever its deadline: a closed window or a terminal that has
  // gone never brings a key again, and code that catches the end of the
  // program to finish a report must not then wait for ever.
  virtual DeviceEvent waitForEvent(Milliseconds deadline, WaitReason reason) = 0;

  // Monotonic time since the device started; it never goes back, and a
  // Timeout of waitForEvent means it has reached the deadline.
  [[nodiscard]] virtual Milliseconds now() const = 0;

  // The time of day in hundredths of a second since midnight (0 to
  // 8'639'999), which seeds the random numbers.
  [[nodiscard]] virtual long hundredthsSinceMidnight() const = 0;

  // The date and time the learner's clock shows, for the end of a run in
  // the results log. The system's clock unless a device keeps its own (the
  // test device's moves with its virtual clock).
  [[nodiscard]] virtual LocalTime localTime() const { return systemLocalTime(); }

  // A short warning sound, 200 ms long. Never fails and never waits:
  // without sound it is silent. A beep asked for while one still sounds
  // (within 200 ms of the start of the last one that sounded, on this
  // device's clock) is merged with it: nothing more sounds, and nothing
  // queues behind it, so that a paste into a full line rings at most once
  // every 200 ms. A terminal's bell, whose length is the terminal's own,
  // counts as 200 ms; the test device counts only the beeps that sounded.
  virtual void beep() = 0;

  // Whether the screen last presented in this mode stays in view after the
  // program ends, as a terminal leaves its text screen behind. A window
  // closes with the program and takes its screen along.
  [[nodiscard]] virtual bool keepsLastScreen(DisplayMode /*mode*/) const { return false; }
};

}  // namespace twq
