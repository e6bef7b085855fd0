// SPDX-License-Identifier: MIT
// A terminal too small for the screen is asked, centred, to grow.
#include "devices/terminal/tty/size_guard.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace twq {
namespace {

TEST(TerminalSizeGuardTest, TheScreenNeedsEightyByTwentyFive) {
  EXPECT_TRUE(holdsScreen({80, 25}));
  EXPECT_TRUE(holdsScreen({132, 50}));
  // One short in either dimension is enough to fail: 79 columns with enough rows, or 24 rows with
  // enough columns.
  EXPECT_FALSE(holdsScreen({79, 25}));
  EXPECT_FALSE(holdsScreen({80, 24}));
}

TEST(TerminalSizeGuardTest, TheRequestStandsCentredOnACleanScreen) {
  const std::string request = enlargeRequest({60, 20});
  // Attributes are reset before the erase, since many terminals fill erased cells with the current
  // background colour.
  EXPECT_TRUE(request.starts_with("\x1b[0m\x1b[?25l\x1b[2J"));
  // Rows and columns count from 1. The text is 28 wide, so (60 - 28) / 2 = 16 blanks put it in
  // column 17; three lines in 20 rows leave 8 above, hence row 9.
  EXPECT_NE(request.find("\x1b[9;17HPlease enlarge this terminal"), std::string::npos) << request;
  EXPECT_NE(request.find("\x1b[11;24H(now 60 x 20)"), std::string::npos) << request;
}

TEST(TerminalSizeGuardTest, ATinyTerminalGetsWhatFits) {
  const std::string request = enlargeRequest({10, 1});
  // With one row there is room for the first wrapped line alone: "Please" is 6 wide, so 2 blanks
  // precede it, and nothing may be placed on row 2.
  EXPECT_NE(request.find("\x1b[1;3HPlease"), std::string::npos) << request;
  EXPECT_EQ(request.find("\x1b[2;"), std::string::npos) << request;
}

// Each line the request writes: where it starts and what it says.
struct PlacedLine {
  int row = 0;
  int column = 0;
  std::string text;

  // Lets EXPECT_EQ compare whole vectors of lines, position and text together.
  friend bool operator==(const PlacedLine&, const PlacedLine&) = default;
};

std::vector<PlacedLine> placedLines(const std::string& request) {
  // Matches cursor moves only, so the reset, hide and erase sequences are skipped; the text runs
  // up to the next escape.
  static const std::regex kPlaced("\x1b\\[([0-9]+);([0-9]+)H([^\x1b]*)");
  std::vector<PlacedLine> lines;
  for (auto match = std::sregex_iterator(request.begin(), request.end(), kPlaced);
       match != std::sregex_iterator(); ++match) {
    lines.push_back({std::stoi((*match)[1]), std::stoi((*match)[2]), (*match)[3]});
  }
  return lines;
}

// A narrow terminal gets the whole request, in lines that fit it, broken
// between words, each line centred, the block of lines in the middle.
TEST(TerminalSizeGuardTest, ANarrowTerminalGetsTheWholeRequestWrapped) {
  struct Case {
    TerminalSize size;
    std::vector<PlacedLine> lines;
  };
  // Odd leftovers round down: 13 characters in 20 columns leave 7, so 3 blanks and column 4.
  const std::vector<Case> cases{
      {{20, 25},
       {{11, 1, "Please enlarge this"},
        {12, 7, "terminal"},
        {13, 1, "to at least 80 x 25"},
        {14, 5, "characters."},
        {15, 4, "(now 20 x 25)"}}},
      {{30, 24},
       {{11, 2, "Please enlarge this terminal"},
        {12, 6, "to at least 80 x 25"},
        {13, 10, "characters."},
        {14, 9, "(now 30 x 24)"}}},
      {{40, 10},
       {{4, 7, "Please enlarge this terminal"},
        {5, 5, "to at least 80 x 25 characters."},
        {6, 14, "(now 40 x 10)"}}},
  };
  for (const Case& c : cases) {
    const std::string request = enlargeRequest(c.size);
    EXPECT_EQ(placedLines(request), c.lines) << c.size.columns << " columns: " << request;
  }
}

TEST(TerminalSizeGuardTest, WordsLongerThanALineAreCut) {
  // "enlargement" starts on a fresh line and is cut every 4 characters; "ent b" would be 5 wide,
  // so "b" moves down.
  EXPECT_EQ(wrapWords("a enlargement b", 4),
            (std::vector<std::string>{"a", "enla", "rgem", "ent", "b"}));
  // The unbreakable space holds "80 x" together and comes out as a plain space; the line breaks at
  // the ordinary one.
  EXPECT_EQ(wrapWords(std::string("80") + kUnbreakableSpace + "x 25", 4),
            (std::vector<std::string>{"80 x", "25"}));
}

}  // namespace
}  // namespace twq
