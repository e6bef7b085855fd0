// SPDX-License-Identifier: MIT
// The part of the Device contract that every device keeps in the same way,
// written once so that no device can keep it differently: the wait's loop
// (a deadline already past still looks at the input once, a Timeout never
// comes before the deadline), the sleep until the deadline or the device's
// own next piece of work (a blink's change), whichever comes first, the
// Quit that stays, and the beeps merged at kBeepLength.
//
// A device derives from ContractDevice and writes only what is its own:
// how it sleeps until input or a time, which event that input brought, the
// work it does by itself on time, and how a beep sounds.
#pragma once

#include <algorithm>
#include <optional>
#include <utility>

#include "devices/merged_beeps.h"
#include "devices/sleep_length.h"
#include "screen/device.h"

namespace twq {

// One sleep of a wait: from the time it begins until input comes or the
// wake-up time has come.
struct InputSleep {
  Milliseconds from;
  Milliseconds until;  // kNoDeadline for a sleep that only input ends
  WaitReason reason;

  // The sleep in the form of poll, SDL_WaitEventTimeout and the page's
  // timer.
  [[nodiscard]] int milliseconds() const { return sleepMilliseconds(from, until); }
};

class ContractDevice : public Device {
 public:
  DeviceEvent waitForEvent(Milliseconds deadline, WaitReason reason) final {
    // A closed window stays closed, and a terminal that has gone stays
    // gone.
    if (quit_) {
      return {DeviceEvent::Kind::Quit, {}};
    }
    beginWait(deadline, reason);
    for (bool first = true;; first = false) {
      catchUp(now());
      if (std::optional<DeviceEvent> event = takeEvent()) {
        quit_ = event->kind == DeviceEvent::Kind::Quit;
        return std::move(*event);
      }
      const Milliseconds time = now();
      if (!first && time >= deadline) {
        return {DeviceEvent::Kind::Timeout, {}};
      }
      const std::optional<Milliseconds> work = nextWork(time);
      awaitInput({time, work ? std::min(deadline, *work) : deadline, reason});
    }
  }

  void beep() final {
    ++beepsAsked_;
    if (beeps_.sounds(now())) {
      sound();
    }
  }

 protected:
  // At the start of every wait but one after Quit.
  virtual void beginWait(Milliseconds /*deadline*/, WaitReason /*reason*/) {}
  // Does the work of the device's own that is due by the time (draws a
  // blink's change).
  virtual void catchUp(Milliseconds /*time*/) {}
  // When the device next has work of its own to do after the time, if
  // ever; the wait wakes for it without returning.
  [[nodiscard]] virtual std::optional<Milliseconds> nextWork(Milliseconds /*time*/) const {
    return std::nullopt;
  }
  // The next key or quit request that input has brought, if any.
  virtual std::optional<DeviceEvent> takeEvent() = 0;
  // Sleeps until input comes or the sleep's time is up, and takes in what
  // input there is; a sleep of no length only takes in what is pending.
  virtual void awaitInput(const InputSleep& sleep) = 0;
  // A beep that is not merged with one still sounding.
  virtual void sound() = 0;

  // Every beep asked for, merged or not.
  [[nodiscard]] int beepsAsked() const { return beepsAsked_; }

 private:
  bool quit_ = false;  // a wait has returned Quit
  MergedBeeps beeps_;
  int beepsAsked_ = 0;
};

}  // namespace twq
