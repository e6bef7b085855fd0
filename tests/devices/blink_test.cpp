// SPDX-License-Identifier: MIT
#include "devices/picture/blink.h"

#include <gtest/gtest.h>

namespace twq {
namespace {

// Checks at chosen times what is shown of blinking text and of the cursor. blinkingContentOf finds
// out from the ScreenModel what blinks, blinkPhaseAt turns a time and that content into a phase,
// and nextBlinkChange gives the time of the next change. In both structs the first flag is for
// text and the second for the cursor.
constexpr BlinkingContent kNothing{false, false};
constexpr BlinkingContent kText{true, false};
constexpr BlinkingContent kCursor{false, true};
constexpr BlinkingContent kBoth{true, true};

TEST(BlinkTest, WhatDoesNotBlinkKeepsOnePhase) {
  for (const Milliseconds time : {Milliseconds{0}, Milliseconds{200}, Milliseconds{300}}) {
    EXPECT_EQ(blinkPhaseAt(time, kNothing), (BlinkPhase{true, false}));
  }
  EXPECT_FALSE(nextBlinkChange(Milliseconds{100}, kNothing).has_value());
}

TEST(BlinkTest, TextAndCursorAlternateTogether) {
  EXPECT_EQ(blinkPhaseAt(Milliseconds{0}, kBoth), (BlinkPhase{true, true}));
  EXPECT_EQ(blinkPhaseAt(kBlinkHalfPeriod - Milliseconds{1}, kBoth), (BlinkPhase{true, true}));
  // A half period includes its start and not its end: one millisecond earlier both are still
  // shown, at the exact value both are gone.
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
  // At a change the answer is the one after it, not the same moment again.
  EXPECT_EQ(nextBlinkChange(kBlinkHalfPeriod, kBoth), 2 * kBlinkHalfPeriod);
}

TEST(BlinkTest, OnlyTextModeCellsBlinkAndTheCursorOnlyWhileVisible) {
  ScreenModel model;
  EXPECT_FALSE(blinkingContentOf(model).any());
  model.cell(3, 4).blink = true;
  EXPECT_TRUE(blinkingContentOf(model).text);
  // The cell keeps its blink flag; the change of mode alone stops the blinking.
  model.mode = DisplayMode::EgaVga;
  EXPECT_FALSE(blinkingContentOf(model).text);
  model.cursorVisible = true;
  EXPECT_TRUE(blinkingContentOf(model).cursor);
}

}  // namespace
}  // namespace twq
