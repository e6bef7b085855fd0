// SPDX-License-Identifier: MIT
// The device of the tests: keys from a script, a virtual clock on which
// pauses cost no time, and the screen kept as the services last presented it.
//
// The script is the learner at the keyboard. A key typed with type() or
// press() is pressed once the program waits for a key, one key per wait, as
// by someone who watches the screen; a key typed with typeAhead() has been
// pressed already, while the program was busy, and reaches whatever the
// program does next, a pause included. A step of the script may also come
// a while after the one before it (add()), on the virtual clock: the wait
// that takes it ends at that time, and one whose deadline comes first ends
// with a Timeout.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "devices/contract_device.h"
#include "screen/device.h"
#include "screen/screen_model.h"
#include "screen/screen_text.h"

namespace twq {

// Thrown when the program waits for a key and the script has none left: the
// test has driven the program as far as it wanted.
struct ScriptExhausted {};

class HeadlessDevice final : public ContractDevice {
 public:
  // The whole screen at the start of a pause, or of a key wait that
  // follows a change, so that a test can look at screens the run has left.
  struct WaitRecord {
    WaitReason reason = WaitReason::Pause;
    Milliseconds length{};  // of a pause
    ScreenModel screen;

    [[nodiscard]] std::vector<std::string> rows() const;
  };

  // One step of the script: a key, or the request to end (Quit).
  struct ScriptStep {
    DeviceEvent event;
    // After the step before it was taken (or the start), on the virtual
    // clock.
    Milliseconds after{0};
    // Pressed while the program was busy: it reaches a pause too, not only
    // a key wait.
    bool ahead = false;
  };

  HeadlessDevice();

  void add(ScriptStep step);

  // Keys pressed when the program waits for them: each character one key
  // (so "12\r" is three).
  void type(std::string_view characters);
  // Keys pressed right after the script's keys before them, without waiting
  // for the program: they reach a pause as well as a key wait.
  void typeAhead(std::string_view characters);
  // One key text as it is (for two-character extended keys), pressed when
  // the program waits for a key.
  void press(const KeyText& key);
  // Asks the program to end, as closing a window does, once the keys typed
  // before it have been read and the program waits for a key. Every wait
  // from then on returns Quit, as a closed window's do.
  void requestQuit();
  void setShowableModes(std::set<DisplayMode> modes) { showable_ = std::move(modes); }
  // The modes whose last screen stays in view after the program ends; all
  // of them unless told (the test reads the screen afterwards). A window
  // keeps none, a terminal only the text mode.
  void setModesKeptAfterEnd(std::set<DisplayMode> modes) { keptAfterEnd_ = std::move(modes); }
  void setTimeOfDay(long hundredths) { timeOfDay_ = hundredths; }
  // The local time at the start of the virtual clock; it moves on with it.
  void setLocalTime(LocalTime atStart) { localTimeAtStart_ = atStart; }
  // Called with every model presented that differs from the one before.
  void watchScreens(std::function<void(const ScreenModel&)> watcher) {
    watcher_ = std::move(watcher);
  }
  // For runs of any length: no screens are kept at the waits.
  void keepNoWaits() { keepsWaits_ = false; }

  [[nodiscard]] bool canShow(DisplayMode mode) const override;
  void present(const ScreenModel& model) override;
  [[nodiscard]] Milliseconds now() const override { return clock_; }
  [[nodiscard]] long hundredthsSinceMidnight() const override { return timeOfDay_; }
  [[nodiscard]] LocalTime localTime() const override;
  [[nodiscard]] bool keepsLastScreen(DisplayMode mode) const override;

  // The screen as last presented.
  [[nodiscard]] const ScreenModel& screen() const { return screen_; }
  // Row 1-25 as UTF-8 text (code page 437 mapped to Unicode), trailing
  // blanks kept, so columns line up with the screens' layouts.
  [[nodiscard]] std::string row(int row) const;
  [[nodiscard]] std::vector<std::string> rows() const;
  [[nodiscard]] const std::vector<WaitRecord>& waits() const { return waits_; }
  [[nodiscard]] const std::vector<WaitRecord>& pauses() const { return pauses_; }
  // The beeps that sounded: those asked for while one sounded merged.
  [[nodiscard]] int beeps() const { return sounded_; }
  // Every beep asked for, merged or not.
  using ContractDevice::beepsAsked;
  [[nodiscard]] std::size_t keysLeft() const { return script_.size(); }
  // The steps of the script taken so far, a quit request included.
  [[nodiscard]] std::size_t stepsTaken() const { return stepsTaken_; }

 private:
  // Keeps the screen of a new pause or key wait.
  void beginWait(Milliseconds deadline, WaitReason reason) override;
  std::optional<DeviceEvent> takeEvent() override;
  // Takes the next step of the script if it reaches the sleep, or else
  // moves the virtual clock on to the sleep's end.
  void awaitInput(const InputSleep& sleep) override;
  void sound() override { ++sounded_; }

  [[nodiscard]] bool nextStepReaches(Milliseconds deadline, WaitReason reason) const;

  std::deque<ScriptStep> script_;
  std::function<void(const ScreenModel&)> watcher_;
  bool keepsWaits_ = true;
  std::optional<DeviceEvent> taken_;  // the step the last sleep took
  std::size_t stepsTaken_ = 0;
  Milliseconds lastTakenAt_{0};
  ScreenModel screen_;
  std::set<DisplayMode> showable_{DisplayMode::Text, DisplayMode::Cga, DisplayMode::EgaVga};
  std::set<DisplayMode> keptAfterEnd_{showable_};
  std::vector<WaitRecord> waits_;
  std::vector<WaitRecord> pauses_;
  Milliseconds lastPauseDeadline_{-1};
  Milliseconds clock_{0};
  long timeOfDay_ = 0;
  // 2024-03-04T09:00:00+01:00, a Monday morning.
  LocalTime localTimeAtStart_{1709539200, 60};
  int sounded_ = 0;
};

}  // namespace twq
