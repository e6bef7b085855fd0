/*
 * Checks the blink timing by passing times in as values, so no test waits on a clock.
 * blinkingContentOf reads from a ScreenModel whether text or the cursor blinks. With that,
 * blinkPhaseAt tells what is shown at a time and nextBlinkChange when that next alters, or nothing
 * if neither blinks.
 */
#include "devices/window/window_blink.h"

#include <gtest/gtest.h>

namespace twq {
namespace {

constexpr BlinkingContent kNothing{false, false};
constexpr BlinkingContent kText{true, false};
constexpr BlinkingContent kCursor{false, true};
constexpr BlinkingContent kBoth{true, true};

TEST(WindowBlinkTest, WhatDoesNotBlinkKeepsOnePhase) {
  for (const Milliseconds time : {Milliseconds{0}, Milliseconds{200}, Milliseconds{300}}) {
    EXPECT_EQ(blinkPhaseAt(time, kNothing), (BlinkPhase{true, false}));
  }
  EXPECT_FALSE(nextBlinkChange(Milliseconds{100}, kNothing).has_value());
}

TEST(WindowBlinkTest, TextAndCursorAlternateAtTheirOwnRates) {
  EXPECT_TRUE(blinkPhaseAt(Milliseconds{0}, kText).textShown);
  EXPECT_FALSE(blinkPhaseAt(kTextBlinkHalfPeriod, kText).textShown);
  EXPECT_TRUE(blinkPhaseAt(2 * kTextBlinkHalfPeriod, kText).textShown);

  EXPECT_TRUE(blinkPhaseAt(Milliseconds{0}, kCursor).cursorShown);
  EXPECT_FALSE(blinkPhaseAt(kCursorBlinkHalfPeriod, kCursor).cursorShown);
  EXPECT_TRUE(blinkPhaseAt(2 * kCursorBlinkHalfPeriod, kCursor).cursorShown);
}

TEST(WindowBlinkTest, NextChangeIsTheEarliestOfWhatBlinks) {
  EXPECT_EQ(nextBlinkChange(Milliseconds{100}, kText), kTextBlinkHalfPeriod);
  // The cursor's change comes first here, so of the two half periods the cursor's is the shorter.
  EXPECT_EQ(nextBlinkChange(Milliseconds{100}, kBoth), kCursorBlinkHalfPeriod);
  // A time right on a change yields the following one, not the same time again.
  EXPECT_EQ(nextBlinkChange(kTextBlinkHalfPeriod, kText), 2 * kTextBlinkHalfPeriod);
}

TEST(WindowBlinkTest, OnlyTextModeCellsBlinkAndTheCursorOnlyWhileVisible) {
  ScreenModel model;
  EXPECT_FALSE(blinkingContentOf(model).any());
  model.cell(3, 4).blink = true;
  EXPECT_TRUE(blinkingContentOf(model).text);
  // The cell's blink flag stays set; the change of mode alone stops the text from blinking.
  model.mode = DisplayMode::EgaVga;
  EXPECT_FALSE(blinkingContentOf(model).text);
  model.cursorVisible = true;
  EXPECT_TRUE(blinkingContentOf(model).cursor);
}

}  // namespace
}  // namespace twq
