// SPDX-License-Identifier: MIT
// What every device must do (screen/device.h), checked alike on each device
// that a test can build: the same table of checks runs against every entry
// of kDevices. A device joins the table with a way to make it and a way to
// press a key and to close it from outside, as the learner would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "devices/headless/headless_device.h"
#include "screen/device.h"

namespace twq {
namespace {

// A device under test and the learner's hands on it.
struct DeviceAtHand {
  std::unique_ptr<Device> device;
  std::function<void(const KeyText&)> press;  // the key is pending at once
  std::function<void()> close;                // the window is closed at once
};

struct DeviceEntry {
  const char* name;
  std::function<DeviceAtHand()> make;
};

DeviceAtHand headless() {
  auto device = std::make_unique<HeadlessDevice>();
  HeadlessDevice* script = device.get();
  return {std::move(device),
          [script](const KeyText& key) {
            script->add({{DeviceEvent::Kind::Key, key}, Milliseconds{0}, true});
          },
          [script] {
            script->add({{DeviceEvent::Kind::Quit, {}}, Milliseconds{0}, true});
          }};
}

const DeviceEntry kDevices[] = {
    {"headless", headless},
};

class DeviceContractTest : public testing::TestWithParam<DeviceEntry> {
 protected:
  DeviceAtHand at = GetParam().make();
  Device& device = *at.device;
};

TEST_P(DeviceContractTest, AWaitWhoseDeadlineHasPassedStillTakesThePendingKey) {
  for (const WaitReason reason : {WaitReason::Pause, WaitReason::KeyPoll}) {
    at.press("7");
    const DeviceEvent event = device.waitForEvent(device.now(), reason);
    EXPECT_EQ(event.kind, DeviceEvent::Kind::Key);
    EXPECT_EQ(event.key, "7");
  }
}

TEST_P(DeviceContractTest, ATimeoutComesOnlyOnceTheDeadlineHasPassed) {
  for (const WaitReason reason : {WaitReason::Pause, WaitReason::KeyPoll}) {
    for (const Milliseconds wait : {Milliseconds{0}, Milliseconds{30}}) {
      const Milliseconds deadline = device.now() + wait;
      EXPECT_EQ(device.waitForEvent(deadline, reason).kind, DeviceEvent::Kind::Timeout);
      EXPECT_GE(device.now(), deadline);
    }
  }
}

TEST_P(DeviceContractTest, KeysComeInTheOrderPressedOnePerWait) {
  at.press("1");
  at.press("2");
  at.press(KeyText{'\0', 'H'});
  for (const KeyText& expected : {KeyText("1"), KeyText("2"), KeyText{'\0', 'H'}}) {
    const DeviceEvent event = device.waitForEvent(device.now(), WaitReason::KeyPoll);
    EXPECT_EQ(event.kind, DeviceEvent::Kind::Key);
    EXPECT_EQ(event.key, expected);
  }
}

// The error report catches the end of the program and waits for a key
// once more: a closed device must answer that wait at once, and every one
// after it.
TEST_P(DeviceContractTest, OnceAWaitHasReturnedQuitEveryLaterWaitReturnsQuit) {
  at.close();
  ASSERT_EQ(device.waitForEvent(kNoDeadline, WaitReason::KeyPoll).kind, DeviceEvent::Kind::Quit);
  at.press("k");
  for (const Milliseconds deadline : {Milliseconds{0}, device.now(), kNoDeadline}) {
    for (const WaitReason reason : {WaitReason::Pause, WaitReason::KeyPoll}) {
      EXPECT_EQ(device.waitForEvent(deadline, reason).kind, DeviceEvent::Kind::Quit);
    }
  }
}

TEST_P(DeviceContractTest, TheClockNeverGoesBackAndTheTimeOfDayIsADay) {
  Milliseconds before = device.now();
  for (int i = 0; i < 3; ++i) {
    (void)device.waitForEvent(before + Milliseconds{5}, WaitReason::Pause);
    EXPECT_GE(device.now(), before);
    before = device.now();
  }
  EXPECT_GE(device.hundredthsSinceMidnight(), 0);
  EXPECT_LT(device.hundredthsSinceMidnight(), 24L * 60 * 60 * 100);
}

TEST_P(DeviceContractTest, ShowsEveryModeAndBeepsWithoutFailing) {
  for (const DisplayMode mode : {DisplayMode::Text, DisplayMode::Cga, DisplayMode::EgaVga}) {
    EXPECT_TRUE(device.canShow(mode));
  }
  EXPECT_NO_THROW(device.beep());
  EXPECT_NO_THROW(device.beep());  // during the first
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
