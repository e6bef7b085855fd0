// SPDX-License-Identifier: MIT
// What every device must do (screen/device.h), checked alike on each device
// that a test can build: the same table of checks runs against every entry
// of kDevices. A device joins the table with a way to make it and a way to
// press a key and to close it from outside, as the learner would: the
// headless device by its script, the terminal device over a pseudo-terminal
// whose other side the test plays, the window device on SDL's dummy
// driver, and, in the page's build under Node, the browser device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "devices/headless/headless_device.h"
#include "screen/device.h"
#include "screen/keys.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "devices/browser/browser_device.h"
#else
#include <SDL.h>

#include "devices/terminal/terminal_device.h"
#include "devices/window/window_device.h"
#include "support/pseudo_terminal.h"
#include "support/stall_limit.h"
#endif

namespace twq {

// The kinds by name in a failure's message.
static void PrintTo(DeviceEvent::Kind kind, std::ostream* out) {
  switch (kind) {
    case DeviceEvent::Kind::Timeout: *out << "Timeout"; break;
    case DeviceEvent::Kind::Key: *out << "Key"; break;
    case DeviceEvent::Kind::Quit: *out << "Quit"; break;
  }
}

namespace {

const KeyText kUp = keys::extendedKey(keys::Up);

// A device under test and the learner's hands on it. The table's checks
// press only digits, letters and the Up arrow.
struct DeviceAtHand {
  // What the device stands on (a pseudo-terminal), kept until the device
  // has gone.
  std::shared_ptr<void> ground;
  std::unique_ptr<Device> device;
  std::function<void(const KeyText&)> press;  // the key is pending at once
  // The window is closed at once; none for a device that cannot be closed
  // from outside.
  std::function<void()> close;
  // The beeps that have sounded so far, where a test can hear them.
  std::function<int()> beepsHeard;
  std::string whyNone;  // when there is no device: why the checks are skipped
};

struct DeviceEntry {
  const char* name;
  std::function<DeviceAtHand()> make;
};

// The entry by its name in the names of the tests.
void PrintTo(const DeviceEntry& entry, std::ostream* out) {
  *out << entry.name;
}

DeviceAtHand headless() {
  auto device = std::make_unique<HeadlessDevice>();
  HeadlessDevice* script = device.get();
  return {nullptr,
          std::move(device),
          [script](const KeyText& key) {
            script->add({{DeviceEvent::Kind::Key, key}, Milliseconds{0}, true});
          },
          [script] {
            script->add({{DeviceEvent::Kind::Quit, {}}, Milliseconds{0}, true});
          },
          [script] { return script->beeps(); },
          {}};
}

#ifdef __EMSCRIPTEN__

// clang-format off
// Node has no page: a window without the page's scripts and a document
// without its elements, where the device finds no canvas, no region for
// the screen reader and no keys typed early, as on a page that lacks them.
// Its keydown listener is taken and never called: the test hands the keys
// to the device as the listener would. Its sound is a count of the tones
// begun.
EM_JS(void, standInForThePage, (), {
  const listensToNothing = {addEventListener() {}, removeEventListener() {}};
  const node = () => ({frequency: {}, gain: {}, connect: (next) => next, start() {}, stop() {}});
  Module.twqTonesBegun = 0;
  class CountedAudio {
    suspend() {}
    resume() {}
    get currentTime() { return 0; }
    createOscillator() {
      Module.twqTonesBegun += 1;
      return node();
    }
    createGain() { return node(); }
  }
  globalThis.window = globalThis.window || listensToNothing;
  globalThis.window.AudioContext = CountedAudio;
  globalThis.document = globalThis.document ||
      {getElementById: () => null, querySelector: () => listensToNothing};
});

EM_JS(int, tonesBegun, (), { return Module.twqTonesBegun; });
// clang-format on

// The page's device, given keys as its keydown handler gives them. Nothing
// closes it from inside the page: closing the tab ends the program too.
DeviceAtHand browser() {
  standInForThePage();
  auto device = std::make_unique<BrowserDevice>();
  BrowserDevice* page = device.get();
  const auto press = [page](const std::string& key) {
    return page->keyDown(key.c_str(), key.c_str(), false, false, false);
  };
  // A page may sound only once the learner has pressed a key on it; this
  // one the tutor cannot show, so it takes it and drops it.
  press("\u20ac");
  return {nullptr,
          std::move(device),
          [press](const KeyText& key) {
            const std::string name = key == kUp ? "ArrowUp" : key;
            if (!press(name)) {
              ADD_FAILURE() << "the page's device did not take " << name;
            }
          },
          nullptr,
          [] { return tonesBegun(); },
          {}};
}

#else

// The terminal's bells so far, counted up to a screen shown after them:
// what the device wrote before that screen has then all come. Each mark
// differs from the last in every cell, so that the device writes it whole,
// and no two cells of it alike, so that it writes no repeat for them.
int bellsBeforeMark(const PseudoTerminal& pty, Device& device) {
  static std::uint64_t marks = 0;
  ++marks;
  ScreenModel screen;
  screen.revision = marks;
  std::string mark;
  for (std::size_t i = 0; i < 8; ++i) {
    mark += static_cast<char>('A' + (marks + i) % 26);
    screen.cells[i].code = static_cast<std::uint8_t>(mark.back());
  }
  device.present(screen);
  const std::string written = pty.outputUpTo(mark);
  return static_cast<int>(std::count(written.begin(), written.end(), '\a'));
}

// The terminal as xterm's terminfo entry describes it, asked about
// pictures at start (the other side answers as a terminal without any), with
// nothing of the developer's own settings.
DeviceAtHand terminal() {
  ::setenv("TERM", "xterm-256color", 1);
  for (const char* setting : {"TWQ_GRAPHICS", "TWQ_COLORS", "TWQ_CHARSET", "TMUX", "STY"}) {
    ::unsetenv(setting);
  }
  auto pty = std::make_shared<PseudoTerminal>();
  std::string whyNot;
  std::unique_ptr<Device> device =
      openTerminalDevice(whyNot, pty->programSide(), pty->programSide());
  if (!device) {
    ADD_FAILURE() << "the terminal device did not start on a pseudo-terminal: " << whyNot;
    return {};
  }
  Device* shown = device.get();
  return {pty,
          std::move(device),
          [pty](const KeyText& key) {
            // xterm's keypad in application mode, as the device sets it.
            pty->type(key == kUp ? std::string("\x1bOA") : key);
          },
          [pty] { pty->hangUp(); },
          [pty, shown] { return bellsBeforeMark(*pty, *shown); },
          {}};
}

void pushEvent(SDL_Event event) {
  if (SDL_PushEvent(&event) != 1) {
    ADD_FAILURE() << "SDL took no event: " << SDL_GetError();
  }
}

// The window on SDL's dummy driver, which draws into memory and needs no display;
// silent.
DeviceAtHand window() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string whyNot;
  // A request to end the test's process has no run's results to write.
  std::unique_ptr<Device> device = openWindowDevice(whyNot, []() noexcept {});
  if (!device) {
    return {nullptr, nullptr, nullptr,
            nullptr, nullptr, "SDL has no window in memory here: " + whyNot};
  }
  return {nullptr,
          std::move(device),
          [](const KeyText& key) {
            SDL_Event event{};
            if (key == kUp) {
              event.type = SDL_KEYDOWN;
              event.key.keysym.sym = SDLK_UP;
              event.key.keysym.scancode = SDL_SCANCODE_UP;
            } else {
              event.type = SDL_TEXTINPUT;
              key.copy(event.text.text, sizeof event.text.text - 1);
            }
            pushEvent(event);
          },
          [] {
            SDL_Event event{};
            event.type = SDL_QUIT;
            pushEvent(event);
          },
          nullptr,
          {}};
}

#endif

const DeviceEntry kDevices[] = {
    {"headless", headless},
#ifdef __EMSCRIPTEN__
    {"browser", browser},
#else
    {"terminal", terminal},
    {"window", window},
#endif
};

class DeviceContractTest : public testing::TestWithParam<DeviceEntry> {
 protected:
  void SetUp() override {
    at = GetParam().make();
    if (!at.device) {
      GTEST_SKIP() << at.whyNone;
    }
  }

  void TearDown() override {
    // The device first, then what it stands on.
    at.device.reset();
  }

  DeviceEvent wait(Milliseconds deadline, WaitReason reason) {
    return at.device->waitForEvent(deadline, reason);
  }

#ifndef __EMSCRIPTEN__
  // A real device that never wakes, or a key the kernel never passes on,
  // fails the run instead of hanging it.
  StallLimit limit_{std::string("the ") + GetParam().name +
                        " device to end a wait or to take a key (DeviceContractTest)",
                    60};
#endif
  DeviceAtHand at;
};

TEST_P(DeviceContractTest, AWaitWhoseDeadlineHasPassedStillTakesThePendingKey) {
  for (const WaitReason reason : {WaitReason::Pause, WaitReason::KeyPoll}) {
    at.press("7");
    const DeviceEvent event = wait(at.device->now(), reason);
    EXPECT_EQ(event.kind, DeviceEvent::Kind::Key);
    EXPECT_EQ(event.key, "7");
  }
}

TEST_P(DeviceContractTest, ATimeoutComesOnlyOnceTheDeadlineHasPassed) {
  for (const WaitReason reason : {WaitReason::Pause, WaitReason::KeyPoll}) {
    for (const Milliseconds length : {Milliseconds{0}, Milliseconds{30}}) {
      const Milliseconds deadline = at.device->now() + length;
      EXPECT_EQ(wait(deadline, reason).kind, DeviceEvent::Kind::Timeout);
      EXPECT_GE(at.device->now(), deadline);
    }
  }
}

TEST_P(DeviceContractTest, KeysComeInTheOrderPressedOnePerWait) {
  at.press("1");
  at.press("2");
  at.press(kUp);
  for (const KeyText& expected : {KeyText("1"), KeyText("2"), kUp}) {
    const DeviceEvent event = wait(at.device->now(), WaitReason::KeyPoll);
    EXPECT_EQ(event.kind, DeviceEvent::Kind::Key);
    EXPECT_EQ(event.key, expected);
  }
}

// A key pressed while the device sleeps ends the sleep, long before the
// deadline.
TEST_P(DeviceContractTest, AKeyEndsAWaitWithoutDeadline) {
  at.press("5");
  const DeviceEvent event = wait(kNoDeadline, WaitReason::KeyPoll);
  EXPECT_EQ(event.kind, DeviceEvent::Kind::Key);
  EXPECT_EQ(event.key, "5");
}

// The error report catches the end of the program and waits for a key
// once more: a closed device must answer that wait at once, and every one
// after it.
TEST_P(DeviceContractTest, OnceAWaitHasReturnedQuitEveryLaterWaitReturnsQuit) {
  if (!at.close) {
    GTEST_SKIP() << "nothing closes this device from outside while the program runs (the "
                    "page's ends with its tab)";
  }
  at.close();
  ASSERT_EQ(wait(kNoDeadline, WaitReason::KeyPoll).kind, DeviceEvent::Kind::Quit);
  at.press("k");
  for (const Milliseconds deadline : {Milliseconds{0}, at.device->now(), kNoDeadline}) {
    for (const WaitReason reason : {WaitReason::Pause, WaitReason::KeyPoll}) {
      EXPECT_EQ(wait(deadline, reason).kind, DeviceEvent::Kind::Quit);
    }
  }
}

// A model on the screen, with a blinking cursor that the device draws in
// its waits, changes nothing of what the waits return.
TEST_P(DeviceContractTest, AShownScreenWithABlinkingCursorKeepsTheWaitsAsTheyAre) {
  struct Mode {
    DisplayMode mode;
    int rasterHeight;
  };
  ScreenModel model;
  model.cursorVisible = true;
  for (const Mode m :
       {Mode{DisplayMode::Text, 0}, Mode{DisplayMode::Cga, 200}, Mode{DisplayMode::EgaVga, 350}}) {
    model.mode = m.mode;
    model.raster.width = m.rasterHeight > 0 ? 640 : 0;
    model.raster.height = m.rasterHeight;
    model.raster.pixels.assign(static_cast<std::size_t>(model.raster.width * m.rasterHeight), 1);
    ++model.revision;
    at.device->present(model);
    const Milliseconds deadline = at.device->now() + Milliseconds{300};  // past a blink's change
    EXPECT_EQ(wait(deadline, WaitReason::KeyPoll).kind, DeviceEvent::Kind::Timeout);
    EXPECT_GE(at.device->now(), deadline);
    at.press("3");
    EXPECT_EQ(wait(kNoDeadline, WaitReason::KeyPoll).key, "3");
  }
}

// A paste into a full line rings at most once every 200 ms.
TEST_P(DeviceContractTest, ABeepWhileOneSoundsIsMergedWithIt) {
  if (!at.beepsHeard) {
    GTEST_SKIP() << "a test cannot hear this device's beeps";
  }
  const int before = at.beepsHeard();
  const Milliseconds start = at.device->now();
  at.device->beep();
  at.device->beep();
  const Milliseconds asked = at.device->now();
  if (asked - start >= Milliseconds{200}) {
    GTEST_SKIP() << "the machine held the test for 200 ms between two beeps";
  }
  EXPECT_EQ(at.beepsHeard() - before, 1);
  // Once the first has ended, the next sounds again.
  (void)wait(asked + Milliseconds{200}, WaitReason::Pause);
  at.device->beep();
  EXPECT_EQ(at.beepsHeard() - before, 2);
}

TEST_P(DeviceContractTest, TheClockNeverGoesBackAndTheTimeOfDayIsADay) {
  Milliseconds before = at.device->now();
  for (int i = 0; i < 3; ++i) {
    (void)wait(before + Milliseconds{5}, WaitReason::Pause);
    EXPECT_GE(at.device->now(), before);
    before = at.device->now();
  }
  EXPECT_GE(at.device->hundredthsSinceMidnight(), 0);
  EXPECT_LT(at.device->hundredthsSinceMidnight(), 24L * 60 * 60 * 100);
}

TEST_P(DeviceContractTest, ShowsEveryModeAndBeepsWithoutFailing) {
  for (const DisplayMode mode : {DisplayMode::Text, DisplayMode::Cga, DisplayMode::EgaVga}) {
    EXPECT_TRUE(at.device->canShow(mode));
  }
  EXPECT_NO_THROW(at.device->beep());
  EXPECT_NO_THROW(at.device->beep());  // during the first
}

INSTANTIATE_TEST_SUITE_P(EveryDevice, DeviceContractTest, testing::ValuesIn(kDevices),
                         [](const testing::TestParamInfo<DeviceEntry>& entry) {
                           return std::string(entry.param.name);
                         });

// The headless device's own script on its virtual clock: a step pressed a
// while after the one before comes at that time, never before.
TEST(HeadlessScriptTest, AStepComesAtItsTimeAndNoEarlier) {
  struct Case {
    const char* name;
    bool ahead;
    WaitReason reason;
    Milliseconds deadline;
    bool taken;  // by that wait; otherwise a Timeout at the deadline
  };
  const Case cases[] = {
      {"a key wait that ends before it", false, WaitReason::KeyPoll, Milliseconds{99}, false},
      {"a key wait that ends at it", false, WaitReason::KeyPoll, Milliseconds{100}, true},
      {"a key wait without end", false, WaitReason::KeyPoll, kNoDeadline, true},
      {"a pause, for a learner who watches", false, WaitReason::Pause, Milliseconds{500}, false},
      {"a pause, for a key typed ahead", true, WaitReason::Pause, Milliseconds{500}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessDevice device;
    device.add({{DeviceEvent::Kind::Key, "5"}, Milliseconds{100}, c.ahead});
    const DeviceEvent event = device.waitForEvent(c.deadline, c.reason);
    EXPECT_EQ(event.kind, c.taken ? DeviceEvent::Kind::Key : DeviceEvent::Kind::Timeout);
    EXPECT_EQ(device.now(), c.taken ? Milliseconds{100} : c.deadline);
    EXPECT_EQ(device.stepsTaken(), c.taken ? 1U : 0U);
  }
}

TEST(HeadlessScriptTest, DelaysCountFromTheStepTakenBefore) {
  HeadlessDevice device;
  device.add({{DeviceEvent::Kind::Key, "1"}, Milliseconds{40}, false});
  device.add({{DeviceEvent::Kind::Key, "2"}, Milliseconds{40}, false});
  // The program is busy for a while between the two keys.
  EXPECT_EQ(device.waitForEvent(kNoDeadline, WaitReason::KeyPoll).key, "1");
  EXPECT_EQ(device.waitForEvent(Milliseconds{300}, WaitReason::Pause).kind,
            DeviceEvent::Kind::Timeout);
  EXPECT_EQ(device.waitForEvent(kNoDeadline, WaitReason::KeyPoll).key, "2");
  EXPECT_EQ(device.now(), Milliseconds{300});
  EXPECT_THROW((void)device.waitForEvent(kNoDeadline, WaitReason::KeyPoll), ScriptExhausted);
}

}  // namespace
}  // namespace twq
