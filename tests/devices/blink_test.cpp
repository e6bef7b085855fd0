// SPDX-License-Identifier: MIT
#include "devices/picture/blink.h"

#include <gtest/gtest.h>

#include "devices/picture/shown_picture.h"

namespace twq {
namespace {

// Checks when blinking text and a blinking cursor are lit and when they change next.
// blinkingContentOf finds what blinks in a ScreenModel; blinkPhaseAt and nextBlinkChange turn that
// and a time into a phase and the moment of the next change. ShownPicture answers the same
// questions for a model it has taken, and can be held steady. Text and cursor share one clock, lit
// at zero and turning over at each kBlinkHalfPeriod.
constexpr BlinkingContent kNothing{false, false};
constexpr BlinkingContent kText{true, false};
constexpr BlinkingContent kCursor{false, true};
constexpr BlinkingContent kBoth{true, true};

TEST(BlinkTest, WhatDoesNotBlinkKeepsOnePhase) {
  for (const Milliseconds time : {Milliseconds{0}, Milliseconds{200}, Milliseconds{300}}) {
    // The pair is text first, cursor second: text that does not blink is shown, and a cursor that
    // is not there is not lit.
    EXPECT_EQ(blinkPhaseAt(time, kNothing), (BlinkPhase{true, false}));
  }
  EXPECT_FALSE(nextBlinkChange(Milliseconds{100}, kNothing).has_value());
}

TEST(BlinkTest, TextAndCursorAlternateTogether) {
  EXPECT_EQ(blinkPhaseAt(Milliseconds{0}, kBoth), (BlinkPhase{true, true}));
  // The last millisecond of the first half is still lit; the change falls on the boundary itself.
  EXPECT_EQ(blinkPhaseAt(kBlinkHalfPeriod - Milliseconds{1}, kBoth), (BlinkPhase{true, true}));
  EXPECT_EQ(blinkPhaseAt(kBlinkHalfPeriod, kBoth), (BlinkPhase{false, false}));
  EXPECT_EQ(blinkPhaseAt(2 * kBlinkHalfPeriod, kBoth), (BlinkPhase{true, true}));
  // Only what blinks changes.
  EXPECT_EQ(blinkPhaseAt(kBlinkHalfPeriod, kText), (BlinkPhase{false, false}));
  EXPECT_EQ(blinkPhaseAt(kBlinkHalfPeriod, kCursor), (BlinkPhase{true, false}));
  EXPECT_EQ(blinkPhaseAt(2 * kBlinkHalfPeriod, kCursor), (BlinkPhase{true, true}));
}

TEST(BlinkTest, NextChangeIsTheNextHalfPeriodWhenAnythingBlinks) {
  EXPECT_EQ(nextBlinkChange(Milliseconds{100}, kText), kBlinkHalfPeriod);
  EXPECT_EQ(nextBlinkChange(Milliseconds{100}, kCursor), kBlinkHalfPeriod);
  // Asked exactly on a change, the answer is the following one, so a device that wakes on time
  // does not wake again at once.
  EXPECT_EQ(nextBlinkChange(kBlinkHalfPeriod, kBoth), 2 * kBlinkHalfPeriod);
}

TEST(BlinkTest, OnlyTextModeCellsBlinkAndTheCursorOnlyWhileVisible) {
  ScreenModel model;
  EXPECT_FALSE(blinkingContentOf(model).any());
  model.cell(3, 4).blink = true;
  EXPECT_TRUE(blinkingContentOf(model).text);
  model.mode = DisplayMode::EgaVga;
  // The cell's blink flag is still set; the graphics mode alone makes it count for nothing.
  EXPECT_FALSE(blinkingContentOf(model).text);
  model.cursorVisible = true;
  EXPECT_TRUE(blinkingContentOf(model).cursor);
}

// Held steady, for a learner who asked for less motion, the cursor stands
// lit and blinking characters show, at every moment, and nothing wakes the
// device; let go, the blink comes back where the clock is.
TEST(BlinkTest, AModelHeldSteadyNeverChangesByItself) {
  ScreenModel model;
  model.cell(1, 1).blink = true;
  model.cursorVisible = true;
  model.revision = 1;
  ShownPicture shown;
  shown.take(model);
  shown.holdSteady(true);
  // Without the hold, the second and third of these moments would fall in a dark half.
  for (const Milliseconds time : {Milliseconds{0}, kBlinkHalfPeriod, 3 * kBlinkHalfPeriod}) {
    EXPECT_EQ(shown.phaseAt(time), (BlinkPhase{true, true})) << time.count();
    EXPECT_FALSE(shown.nextChangeAfter(time).has_value()) << time.count();
  }
  model.cursorVisible = false;
  model.revision = 2;
  shown.take(model);
  // Holding steady does not light a cursor the model no longer shows.
  EXPECT_EQ(shown.phaseAt(kBlinkHalfPeriod), (BlinkPhase{true, false}));
  shown.holdSteady(false);
  EXPECT_EQ(shown.phaseAt(kBlinkHalfPeriod), (BlinkPhase{false, false}));
  EXPECT_EQ(shown.nextChangeAfter(Milliseconds{100}), kBlinkHalfPeriod);
}

}  // namespace
}  // namespace twq
