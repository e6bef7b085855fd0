// SPDX-License-Identifier: MIT
// The tutor on a web page (Emscripten): the picture on a canvas, keys from
// the page's keydown events, waits that sleep in the browser's event loop.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "devices/browser/browser_beep.h"
#include "devices/browser/browser_canvas.h"
#include "devices/browser/screen_reader_text.h"
#include "devices/browser/screen_reading.h"
#include "devices/contract_device.h"
#include "devices/picture/shown_picture.h"
#include "devices/real_clock.h"

namespace twq {

class BrowserDevice final : public ContractDevice {
 public:
  // Listens to the page's keys from here on, the ones typed while the page
  // loaded first. One device per page.
  BrowserDevice();
  BrowserDevice(const BrowserDevice&) = delete;
  BrowserDevice& operator=(const BrowserDevice&) = delete;
  ~BrowserDevice() override;

  void present(const ScreenModel& model) override;
  // The page keeps the last screen in view under its end line, every kind.
  [[nodiscard]] bool keepsLastScreen(DisplayMode /*mode*/) const override { return true; }
  [[nodiscard]] Milliseconds now() const override { return clock_.sinceStart(); }
  [[nodiscard]] long hundredthsSinceMidnight() const override;

  enum class NextRun {
    AsBefore,         // any key: the next run reads the stored file again
    WithoutKeptFiles  // F, or its button: what the page kept is forgotten first
  };
  // The end of a run: the last screen stays, with the end line and the
  // report's line (if any) under it, until the learner presses a key. A run
  // that failed at the stored file would fail the same way every time, so
  // there the line also offers to forget it.
  NextRun awaitNewRun(const std::string& errorLine, bool offerToForget);

  // The rows of the screen as shown, one line each, for the page's test hook.
  [[nodiscard]] std::string screenText() const;
  // The time of day the device last gave, which seeds a run's problems.
  [[nodiscard]] long lastTimeOfDay() const { return lastTimeOfDay_; }
  // Draws the picture again, to a canvas of a new size.
  void redraw();

  // A keydown of the page; whether the page takes it from the browser.
  bool keyDown(const char* key, const char* code, bool ctrl, bool alt, bool meta);

 private:
  void beginWait(Milliseconds deadline, WaitReason reason) override;
  void catchUp(Milliseconds /*time*/) override { refresh(); }
  [[nodiscard]] std::optional<Milliseconds> nextWork(Milliseconds time) const override {
    return shown_.nextChangeAfter(time);
  }
  std::optional<DeviceEvent> takeEvent() override;
  // Sleeps until a key or the sleep's end, whichever comes first: one
  // promise, resolved by a keydown or by one timer.
  void awaitInput(const InputSleep& sleep) override;
  void sound() override { beep_.play(); }

  void refresh();

  BrowserCanvas canvas_;
  BrowserBeep beep_;
  ScreenReading reading_;
  ScreenReaderText reader_;
  RealClock clock_;
  std::deque<DeviceEvent> events_;
  ShownPicture shown_;
  mutable long lastTimeOfDay_ = 0;
};

}  // namespace twq
