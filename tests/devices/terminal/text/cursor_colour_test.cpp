// SPDX-License-Identifier: MIT
// The cursor's colour given back at the end: as the terminal answered it
// at start, or the profile's own; every string ended by ST.
#include "devices/terminal/text/cursor_colour.h"

#include <gtest/gtest.h>

namespace twq {
namespace {

TEST(CursorColourTest, GivesBackTheAnsweredColourOrTheProfilesOwn) {
  EXPECT_EQ(cursorColourBack("rgb:ffff/0000/0000"), "\x1b]12;rgb:ffff/0000/0000\x1b\\");
  EXPECT_EQ(cursorColourBack(""), "\x1b]112\x1b\\");
  EXPECT_EQ(cursorColourSetting("#aa00aa"), "\x1b]12;#aa00aa\x1b\\");
}

// xterm ignores a cursor colour equal to its default background, white.
TEST(CursorColourTest, SetsWhiteAsAWhiteXtermTellsFromItsBackground) {
  EXPECT_EQ(cursorColourSetting("#ffffff"), "\x1b]12;#fefefe\x1b\\");
  EXPECT_EQ(cursorColourSetting("#aaaaaa"), "\x1b]12;#aaaaaa\x1b\\");
}

}  // namespace
}  // namespace twq
