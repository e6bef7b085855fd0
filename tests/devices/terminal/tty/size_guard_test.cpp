// SPDX-License-Identifier: MIT
// A terminal too small for the screen is asked, centred, to grow.
#include "devices/terminal/tty/size_guard.h"

#include <gtest/gtest.h>

namespace twq {
namespace {

// Checks both limits one below and at the bound, then looks for exact escape sequences in the
// request text; a size is columns first, then rows.
TEST(TerminalSizeGuardTest, TheScreenNeedsEightyByTwentyFive) {
  EXPECT_TRUE(holdsScreen({80, 25}));
  EXPECT_TRUE(holdsScreen({132, 50}));
  EXPECT_FALSE(holdsScreen({79, 25}));
  EXPECT_FALSE(holdsScreen({80, 24}));
}

TEST(TerminalSizeGuardTest, TheRequestStandsCentredOnACleanScreen) {
  const std::string request = enlargeRequest({60, 20});
  EXPECT_TRUE(request.starts_with("\x1b[0m\x1b[?25l\x1b[2J"));
  // Cursor positions count from 1: the 28 characters leave 32 of 60 columns, so 16 stay free on
  // the left and the text starts at 17.
  EXPECT_NE(request.find("\x1b[9;17HPlease enlarge this terminal"), std::string::npos) << request;
  EXPECT_NE(request.find("\x1b[11;24H(now 60 x 20)"), std::string::npos) << request;
}

TEST(TerminalSizeGuardTest, ATinyTerminalGetsWhatFits) {
  const std::string request = enlargeRequest({10, 1});
  EXPECT_NE(request.find("\x1b[1;1HPlease enl"), std::string::npos) << request;
  EXPECT_EQ(request.find("\x1b[2;"), std::string::npos) << request;
}

}  // namespace
}  // namespace twq
