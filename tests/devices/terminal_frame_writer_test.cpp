// The bytes that bring the terminal to the next frame: only what changed,
// in the colours the terminal takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "devices/terminal/frame_writer.h"
#include "devices/terminal/terminal_colours.h"

namespace twq {
namespace {

// Feeds successive frames to a FrameWriter and compares the bytes it returns. The writer remembers
// the last frame, the cursor and the colours in force, so most tests first call update to set a
// baseline and drop its output; what follows depends on the order of the calls. The helpers for
// attributes, colour depth and plain lines are tested directly, without a writer.
const Rgb kBlack{0, 0, 0};
const Rgb kBlue{0, 0, 0xAA};
const Rgb kBrown{0xAA, 0x55, 0};
const Rgb kWhite{0xFF, 0xFF, 0xFF};
const Rgb kLightRed{0xFF, 0x55, 0x55};

ShownCell& at(Frame& frame, int row, int column) {
  return frame[ScreenModel::cellIndex(row, column)];
}

// The search resumes one character after the start of each match, so overlapping matches count
// too: "aa" occurs twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(TerminalFrameWriterTest, TheFirstFrameIsDrawnWhole) {
  FrameWriter writer(ColourDepth::TrueColour);
  const std::string out = writer.update(Frame{}, {});
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  // Escape sequences hold no spaces, so the spaces stand for drawn blanks: even cells equal to a
  // default frame's must be written the first time.
  EXPECT_GE(static_cast<std::size_t>(std::count(out.begin(), out.end(), ' ')), Frame{}.size());
}

TEST(TerminalFrameWriterTest, AOneCellChangeWritesOnlyThatCell) {
  FrameWriter writer(ColourDepth::TrueColour);
  Frame frame{};
  writer.update(frame, {});
  at(frame, 5, 10) = {U'X', kWhite, kBlue, false};
  EXPECT_EQ(writer.update(frame, {}), "\x1b[5;10H\x1b[38;2;255;255;255;48;2;0;0;170mX");
  // The same frame again yields nothing, which shows that update stored the frame it had just
  // drawn.
  EXPECT_EQ(writer.update(frame, {}), "");
}

TEST(TerminalFrameWriterTest, NeighbouringChangesShareTheMoveAndTheColours) {
  FrameWriter writer(ColourDepth::TrueColour);
  Frame frame{};
  writer.update(frame, {});
  // The first two cells adjoin and need one move; columns 3 to 79 are skipped by a second. The
  // colours are sent once, since all four cells share them.
  at(frame, 7, 1) = {U'a', kBrown, kBlack, false};
  at(frame, 7, 2) = {U'\u2502', kBrown, kBlack, false};
  at(frame, 7, 80) = {U'z', kBrown, kBlack, false};
  at(frame, 8, 1) = {U'y', kBrown, kBlack, false};
  // After column 80 the cursor is placed again: terminals differ there.
  EXPECT_EQ(writer.update(frame, {}),
            "\x1b[7;1H\x1b[38;2;170;85;0ma\xe2\x94\x82\x1b[7;80Hz\x1b[8;1Hy");
}

TEST(TerminalFrameWriterTest, AfterAResizeTheWholeScreenIsDrawnAgain) {
  FrameWriter writer(ColourDepth::Sixteen);
  Frame frame{};
  at(frame, 1, 1).symbol = U'Q';
  writer.update(frame, {});
  // Without this call the second update would return nothing, as the frame is unchanged.
  writer.invalidate();
  const std::string out = writer.update(frame, {});
  EXPECT_NE(out.find("\x1b[0m\x1b[2J"), std::string::npos);
  EXPECT_EQ(occurrences(out, "Q"), 1U);
  EXPECT_GE(static_cast<std::size_t>(std::count(out.begin(), out.end(), ' ')), frame.size() - 1);
}

TEST(TerminalFrameWriterTest, ColoursAre24BitOrTheSixteenStandardOnes) {
  struct Case {
    ColourDepth depth;
    ShownCell cell;
    std::string sgr;
  };
  const Case cases[] = {
      {ColourDepth::TrueColour, {U'x', kBrown, kBlue, false}, "\x1b[0;38;2;170;85;0;48;2;0;0;170m"},
      {ColourDepth::Sixteen, {U'x', kBrown, kBlue, false}, "\x1b[0;33;44m"},
      {ColourDepth::Sixteen, {U'x', kWhite, kLightRed, false}, "\x1b[0;97;101m"},
      {ColourDepth::Sixteen,
       {U'x', Rgb{0x60, 0x60, 0x60}, Rgb{0x10, 0x10, 0xB0}, true},
       "\x1b[0;90;44;5m"},
  };
  for (const Case& c : cases) {
    // Empty means that nothing is known of the terminal's attributes, so the sequence must start
    // with the reset 0 and name everything.
    std::optional<Attributes> inForce;
    std::string out;
    // With sixteen colours, values between the standard ones go to a near one: 0x60 grey becomes
    // 90 and 0x10, 0x10, 0xB0 becomes background 44. The cell's last field adds 5, blinking.
    appendAttributes(out, inForce, attributesOf(c.cell, c.depth), c.depth);
    EXPECT_EQ(out, c.sgr);
  }
}

TEST(TerminalFrameWriterTest, OnlyTheAttributesThatChangeAreSent) {
  std::optional<Attributes> inForce;
  std::string out;
  const ColourDepth depth = ColourDepth::Sixteen;
  appendAttributes(out, inForce, attributesOf({U'x', kWhite, kBlue, true}, depth), depth);
  // Only the text is cleared; inForce keeps what the first call set, and the next call is compared
  // with it.
  out.clear();
  appendAttributes(out, inForce, attributesOf({U'x', kWhite, kBlack, false}, depth), depth);
  // White stays in force and is left out; 40 sets the black background and 25 ends the blinking.
  EXPECT_EQ(out, "\x1b[40;25m");
  out.clear();
  appendAttributes(out, inForce, attributesOf({U'y', kWhite, kBlack, false}, depth), depth);
  EXPECT_EQ(out, "");
}

TEST(TerminalFrameWriterTest, TheColourDepthFollowsColorTerm) {
  EXPECT_EQ(colourDepthFrom("truecolor"), ColourDepth::TrueColour);
  EXPECT_EQ(colourDepthFrom("24bit"), ColourDepth::TrueColour);
  // A null pointer, as getenv gives for an unset variable, is accepted and means sixteen colours.
  EXPECT_EQ(colourDepthFrom(nullptr), ColourDepth::Sixteen);
  EXPECT_EQ(colourDepthFrom(""), ColourDepth::Sixteen);
  EXPECT_EQ(colourDepthFrom("rxvt-xpm"), ColourDepth::Sixteen);
}

TEST(TerminalFrameWriterTest, TheCursorShowsOnlyWhileVisibleAndAtItsCell) {
  FrameWriter writer(ColourDepth::TrueColour);
  Frame frame{};
  const std::string first = writer.update(frame, {true, 3, 7});
  EXPECT_TRUE(first.ends_with("\x1b[3;7H\x1b[?25h")) << first;
  // The cursor is already visible, so a move alone is enough.
  EXPECT_EQ(writer.update(frame, {true, 3, 8}), "\x1b[3;8H");
  // While cells change, the cursor hides, so it does not wander over them.
  at(frame, 1, 1).symbol = U'k';
  EXPECT_EQ(writer.update(frame, {true, 3, 8}), "\x1b[?25l\x1b[1;1Hk\x1b[3;8H\x1b[?25h");
  EXPECT_EQ(writer.update(frame, {false, 3, 8}), "\x1b[?25l");
  EXPECT_EQ(writer.update(frame, {false, 3, 8}), "");
}

TEST(TerminalFrameWriterTest, TypingIntoALineMovesTheShownCursorWithoutHidingIt) {
  FrameWriter writer(ColourDepth::TrueColour);
  Frame frame{};
  writer.update(frame, {true, 3, 8});
  at(frame, 3, 8).symbol = U'k';
  // The cursor already stands on the changed cell, and writing the character carries it on to
  // column 9, where it is wanted, so no move is needed.
  EXPECT_EQ(writer.update(frame, {true, 3, 9}), "k");
  // Backspace: the blank goes back over the character, the cursor with it.
  at(frame, 3, 8).symbol = U' ';
  // From column 9 the cursor moves back to 8; the blank pushes it on to 9 again, hence the second
  // move.
  EXPECT_EQ(writer.update(frame, {true, 3, 8}), "\x1b[3;8H \x1b[3;8H");
  // A change on another row still hides the cursor while it is drawn.
  at(frame, 4, 1).symbol = U'z';
  EXPECT_EQ(writer.update(frame, {true, 3, 8}), "\x1b[?25l\x1b[4;1Hz\x1b[3;8H\x1b[?25h");
}

TEST(TerminalFrameWriterTest, TheLastTextScreenBecomesLinesWithoutTrailingBlanks) {
  Frame frame{};
  at(frame, 1, 1).symbol = U'H';
  at(frame, 1, 2).symbol = U'i';
  at(frame, 3, 2) = {U'x', kWhite, kBlue, false};
  const std::string lines = frameAsLines(frame, ColourDepth::Sixteen);
  // Row 2 becomes a bare line break and the rows after 3 are dropped, but the blank before the x
  // stays because it holds the x in its column. Each written row ends with a reset, so row 3 names
  // its colours in full again.
  EXPECT_EQ(lines, "\x1b[0;30;40mHi\x1b[0m\r\n\r\n\x1b[0;30;40m \x1b[97;44mx\x1b[0m\r\n");
}

}  // namespace
}  // namespace twq
