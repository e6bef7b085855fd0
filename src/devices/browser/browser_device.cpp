// SPDX-License-Identifier: MIT
#include "devices/browser/browser_device.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "devices/browser/browser_keys.h"
#include "screen/screen_text.h"

// clang-format off
// Sleeps until the page calls twqWake (a key) or, unless the time is
// negative (kSleepWithoutEnd), until the time has passed. Only the one
// timer: no polling.
EM_ASYNC_JS(void, sleepUntilWoken, (int milliseconds), {
  await new Promise((resolve) => {
    let timer = null;
    Module.twqWake = () => {
      Module.twqWake = null;
      if (timer !== null) clearTimeout(timer);
      resolve();
    };
    if (milliseconds >= 0) {
      timer = setTimeout(() => Module.twqWake(), milliseconds);
    }
  });
});

EM_JS(void, wakeSleeper, (), {
  if (Module.twqWake) Module.twqWake();
});

// Whether the learner's system asks for less motion: then the cursor stands
// lit rather than blinking. A change of the setting wakes the wait, which
// draws the picture anew.
EM_JS(void, watchMotionPreference, (), {
  if (!window.matchMedia) return;
  Module.twqLessMotion = matchMedia("(prefers-reduced-motion: reduce)");
  Module.twqLessMotion.addEventListener("change", () => {
    if (Module.twqWake) Module.twqWake();
  });
});

EM_JS(bool, motionReduced, (), {
  return !!(Module.twqLessMotion && Module.twqLessMotion.matches);
});

// The page's key path (web/keys.js) kept what was typed before the program
// listened; it hands those keys on now, in order.
EM_JS(void, takeKeysTypedEarly, (), {
  if (window.tutorKeys) window.tutorKeys.start();
});

// The lines under the last screen, and the button that forgets the stored
// file, when offered; an empty text hides them.
EM_JS(void, showEnding, (const char* text, bool offerToForget), {
  const ending = document.getElementById("ending");
  if (ending) {
    ending.textContent = UTF8ToString(text);
    ending.hidden = ending.textContent.length === 0;
  }
  const forget = document.getElementById("forget");
  if (forget) forget.hidden = !offerToForget;
});
// clang-format on

namespace twq {
namespace {

BrowserDevice* pageDevice = nullptr;

EM_BOOL onKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* device) {
  return static_cast<BrowserDevice*>(device)->keyDown(event->key, event->code, event->ctrlKey != 0,
                                                      event->altKey != 0, event->metaKey != 0)
             ? EM_TRUE
             : EM_FALSE;
}

}  // namespace

BrowserDevice::BrowserDevice() {
  pageDevice = this;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyDown);
  watchMotionPreference();
  takeKeysTypedEarly();
}

BrowserDevice::~BrowserDevice() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  pageDevice = nullptr;
}

void BrowserDevice::present(const ScreenModel& model) {
  if (shown_.take(model)) {
    reading_.shown(model);
  }
  refresh();
}

// Pauses and key waits sleep alike: keys are queued either way. The screen
// a wait begins at stands, and is read out if it is new to the reader.
void BrowserDevice::beginWait(Milliseconds /*deadline*/, WaitReason reason) {
  if (shown_.known()) {
    if (const auto standing = reading_.waitBegins(shown_.model(), reason, !events_.empty())) {
      reader_.offer(*standing, reason == WaitReason::KeyPoll);
    }
  }
}

std::optional<DeviceEvent> BrowserDevice::takeEvent() {
  if (events_.empty()) {
    return std::nullopt;
  }
  DeviceEvent next = std::move(events_.front());
  events_.pop_front();
  reading_.keyTaken();
  return next;
}

// A sleep of no length (a deadline already past) takes the keys that the
// keydown handler has brought so far and gives the browser no turn: a
// timer of no length would cost its minimum delay at every look.
void BrowserDevice::awaitInput(const InputSleep& sleep) {
  if (const int milliseconds = sleep.milliseconds(); milliseconds != 0) {
    sleepUntilWoken(milliseconds);
  }
}

long BrowserDevice::hundredthsSinceMidnight() const {
  lastTimeOfDay_ = RealClock::hundredthsSinceMidnight();
  return lastTimeOfDay_;
}

BrowserDevice::NextRun BrowserDevice::awaitNewRun(const std::string& errorLine,
                                                  bool offerToForget) {
  std::string ending = "The tutor has ended. Press a key to start again.";
  if (!errorLine.empty()) {
    ending += "\n" + errorLine;
  }
  if (offerToForget) {
    ending +=
        "\nThe display kind this browser keeps could not be read or stored. Press F or the "
        "button below to forget it and choose again.";
  }
  showEnding(ending.c_str(), offerToForget);
  // Keys typed while the last screen was still up were meant for it.
  events_.clear();
  DeviceEvent event;
  while (event.kind != DeviceEvent::Kind::Key) {
    event = waitForEvent(kNoDeadline, WaitReason::KeyPoll);
  }
  showEnding("", false);
  const bool forget = offerToForget && (event.key == "F" || event.key == "f");
  return forget ? NextRun::WithoutKeptFiles : NextRun::AsBefore;
}

std::string BrowserDevice::screenText() const {
  std::string text;
  for (const std::string& row : screenRows(shown_.model())) {
    text += row;
    text += '\n';
  }
  return text;
}

void BrowserDevice::redraw() {
  shown_.showWhole();
  refresh();
}

bool BrowserDevice::keyDown(const char* key, const char* code, bool ctrl, bool alt, bool meta) {
  BrowserKey translated = translateBrowserKey({key, code, ctrl, alt, meta});
  if (!translated.taken()) {
    return false;
  }
  // A page may make sounds only once the learner has done something on it.
  beep_.allow();
  if (translated.kind == BrowserKey::Kind::Key) {
    reader_.keyPressed();
    events_.push_back({DeviceEvent::Kind::Key, std::move(translated.key)});
    wakeSleeper();
  }
  return true;
}

// Brings the canvas up to date: a new blink phase, a changed model or a
// canvas that needs its picture again.
void BrowserDevice::refresh() {
  shown_.holdSteady(motionReduced());
  if (const ShownPicture::Change change = shown_.update(now()); change.any()) {
    canvas_.show(shown_.picture(), change.area, change.whole);
  }
}

}  // namespace twq

// The page's hooks into the device.
extern "C" {

// The 25 rows of the screen as text, for tests.
EMSCRIPTEN_KEEPALIVE const char* twq_screen_text() {
  static std::string text;
  text = twq::pageDevice != nullptr ? twq::pageDevice->screenText() : std::string();
  return text.c_str();
}

// The time of day that seeded the run, so that a test can draw the same
// problems natively.
EMSCRIPTEN_KEEPALIVE long twq_time_of_day() {
  return twq::pageDevice != nullptr ? twq::pageDevice->lastTimeOfDay() : 0;
}

// The canvas changed its size.
EMSCRIPTEN_KEEPALIVE void twq_redraw() {
  if (twq::pageDevice != nullptr) {
    twq::pageDevice->redraw();
  }
}
}
