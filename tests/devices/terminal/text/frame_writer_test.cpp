// SPDX-License-Identifier: MIT
// The bytes that bring the terminal to the next frame: only what changed,
// in the colours the terminal takes.
#include "devices/terminal/text/frame_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "devices/terminal/pictures/pixel_terminal.h"
#include "devices/terminal/text/terminal_colours.h"
#include "screen/palette.h"

namespace twq {
namespace {

const Rgb kBlack{0, 0, 0};
const Rgb kBlue{0, 0, 0xAA};
const Rgb kBrown{0xAA, 0x55, 0};
const Rgb kWhite{0xFF, 0xFF, 0xFF};
const Rgb kLightRed{0xFF, 0x55, 0x55};

ShownCell& at(Frame& frame, int row, int column) {
  return frame[ScreenModel::cellIndex(row, column)];
}

TerminalCapabilities withColours(ColourDepth depth) {
  TerminalCapabilities capabilities;
  capabilities.colours = depth;
  return capabilities;
}

const TerminalCapabilities kTrueColour = withColours(ColourDepth::TrueColour);
const TerminalCapabilities kSixteen = withColours(ColourDepth::Sixteen);

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(TerminalFrameWriterTest, TheFirstFrameIsDrawnWhole) {
  FrameWriter writer(kTrueColour);
  const std::string out = writer.update(Frame{}, {});
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  EXPECT_GE(static_cast<std::size_t>(std::count(out.begin(), out.end(), ' ')), Frame{}.size());
}

TEST(TerminalFrameWriterTest, AOneCellChangeWritesOnlyThatCell) {
  FrameWriter writer(kTrueColour);
  Frame frame{};
  writer.update(frame, {});
  at(frame, 5, 10) = {U'X', kWhite, kBlue, false};
  EXPECT_EQ(writer.update(frame, {}), "\x1b[5;10H\x1b[38;2;255;255;255;48;2;0;0;170mX");
  EXPECT_EQ(writer.update(frame, {}), "");
}

TEST(TerminalFrameWriterTest, NeighbouringChangesShareTheMoveAndTheColours) {
  FrameWriter writer(kTrueColour);
  Frame frame{};
  writer.update(frame, {});
  at(frame, 7, 1) = {U'a', kBrown, kBlack, false};
  at(frame, 7, 2) = {U'\u2502', kBrown, kBlack, false};
  at(frame, 7, 80) = {U'z', kBrown, kBlack, false};
  at(frame, 8, 1) = {U'y', kBrown, kBlack, false};
  // After column 80 the cursor is placed again: terminals differ there.
  EXPECT_EQ(writer.update(frame, {}),
            "\x1b[7;1H\x1b[38;2;170;85;0ma\xe2\x94\x82\x1b[7;80Hz\x1b[8;1Hy");
}

TEST(TerminalFrameWriterTest, AfterAResizeTheWholeScreenIsDrawnAgain) {
  FrameWriter writer(kSixteen);
  Frame frame{};
  at(frame, 1, 1).symbol = U'Q';
  writer.update(frame, {});
  writer.invalidate();
  const std::string out = writer.update(frame, {});
  EXPECT_NE(out.find("\x1b[0;30;40m\x1b[2J"), std::string::npos);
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
      {ColourDepth::TrueColour,
       {U'x', kBrown, kBlue, false},
       "\x1b[0;38;2;170;85;0m\x1b[48;2;0;0;170m"},
      // Brown stays brown in the 256-colour cube.
      {ColourDepth::Colours256, {U'x', kBrown, kBlue, false}, "\x1b[0;38;5;130;48;5;19m"},
      {ColourDepth::Colours256,
       {U'x', Rgb{0x55, 0x55, 0x55}, kLightRed, false},
       "\x1b[0;38;5;240;48;5;203m"},
      {ColourDepth::Sixteen, {U'x', kBrown, kBlue, false}, "\x1b[0;33;44m"},
      {ColourDepth::Sixteen, {U'x', kWhite, kLightRed, false}, "\x1b[0;97;101m"},
      {ColourDepth::Sixteen,
       {U'x', Rgb{0x60, 0x60, 0x60}, Rgb{0x10, 0x10, 0xB0}, true},
       "\x1b[0;90;44;5m"},
  };
  for (const Case& c : cases) {
    std::optional<Attributes> inForce;
    std::string out;
    appendAttributes(out, inForce, attributesOf(c.cell, c.depth), c.depth);
    EXPECT_EQ(out, c.sgr);
  }
}

// A terminal without colours tells light from dark by reverse video and
// bright from plain by bold, as far as it has them; never a colour code.
TEST(TerminalFrameWriterTest, WithoutColoursCellsAreToldApartByTheirAttributes) {
  const Rgb lightGrey{0xAA, 0xAA, 0xAA};
  const Rgb yellow{0xFF, 0xFF, 0x55};
  const AttributeSet all;
  const AttributeSet reverseOnly{false, false, false, true};
  struct Case {
    ShownCell cell;
    AttributeSet shown;
    std::string sgr;
  };
  const Case cases[] = {
      {{U'x', lightGrey, kBlack, false}, all, "\x1b[0m"},
      {{U'x', kWhite, kBlack, false}, all, "\x1b[0;1m"},
      {{U'x', yellow, kBlue, false}, all, "\x1b[0;1m"},
      {{U'x', kBlack, lightGrey, false}, all, "\x1b[0;7m"},
      {{U'x', kBlue, kWhite, false}, all, "\x1b[0;1;7m"},
      {{U'x', lightGrey, kBlue, true}, all, "\x1b[0;5m"},
      {{U'x', kWhite, kBlack, true}, reverseOnly, "\x1b[0m"},
      {{U'x', kBlue, kWhite, false}, reverseOnly, "\x1b[0;7m"},
  };
  for (const Case& c : cases) {
    std::optional<Attributes> inForce;
    std::string out;
    appendAttributes(out, inForce, attributesOf(c.cell, ColourDepth::None, c.shown),
                     ColourDepth::None);
    EXPECT_EQ(out, c.sgr) << c.sgr.substr(1);
  }
}

// The VT100 has no codes that turn one attribute off: a change that turns
// one off starts again from none.
TEST(TerminalFrameWriterTest, WithoutColoursAnAttributeGoingOffStartsFromNone) {
  const ColourDepth none = ColourDepth::None;
  std::optional<Attributes> inForce;
  std::string out;
  appendAttributes(out, inForce, attributesOf({U'x', kWhite, kBlack, false}, none), none);
  out.clear();
  appendAttributes(out, inForce, attributesOf({U'x', kBlack, kWhite, false}, none), none);
  EXPECT_EQ(out, "\x1b[7m");  // bold stays: the light background is bright white
  out.clear();
  appendAttributes(out, inForce, attributesOf({U'x', Rgb{0xAA, 0xAA, 0xAA}, kBlack, false}, none),
                   none);
  EXPECT_EQ(out, "\x1b[0m");
}

// A whole screen of every colour pair written to a terminal without
// colours holds no SGR parameter but the VT100's 0, 1, 4, 5 and 7.
TEST(TerminalFrameWriterTest, WithoutColoursNoColourCodeIsWritten) {
  TerminalCapabilities capabilities = withColours(ColourDepth::None);
  FrameWriter writer(capabilities);
  writer.placeIn({100, 30});
  Frame frame{};
  for (std::size_t index = 0; index < frame.size(); ++index) {
    frame[index] = {U'A', paletteColour(static_cast<int>(index % 16)),
                    paletteColour(static_cast<int>(index / 16 % 16)), index % 7 == 0};
  }
  std::string out = writer.update(frame, {true, 3, 4});
  at(frame, 3, 4).symbol = U'B';
  out += writer.update(frame, {true, 3, 5});
  out += frameAsLines(frame, capabilities);
  std::size_t sequences = 0;
  for (std::size_t start = out.find("\x1b["); start != std::string::npos;
       start = out.find("\x1b[", start + 1)) {
    const std::size_t end = out.find_first_not_of("0123456789;?", start + 2);
    ASSERT_NE(end, std::string::npos);
    if (out[end] != 'm') {
      continue;
    }
    ++sequences;
    std::string parameters = out.substr(start + 2, end - start - 2);
    for (std::size_t from = 0; from <= parameters.size();) {
      const std::size_t semicolon = std::min(parameters.find(';', from), parameters.size());
      const std::string parameter = parameters.substr(from, semicolon - from);
      EXPECT_TRUE(parameter == "0" || parameter == "1" || parameter == "4" || parameter == "5" ||
                  parameter == "7")
          << "SGR " << parameters;
      from = semicolon + 1;
    }
  }
  EXPECT_GT(sequences, 100U);
}

TEST(TerminalFrameWriterTest, OnlyTheAttributesThatChangeAreSent) {
  std::optional<Attributes> inForce;
  std::string out;
  const ColourDepth depth = ColourDepth::Sixteen;
  appendAttributes(out, inForce, attributesOf({U'x', kWhite, kBlue, true}, depth), depth);
  out.clear();
  appendAttributes(out, inForce, attributesOf({U'x', kWhite, kBlack, false}, depth), depth);
  EXPECT_EQ(out, "\x1b[40;25m");
  out.clear();
  appendAttributes(out, inForce, attributesOf({U'y', kWhite, kBlack, false}, depth), depth);
  EXPECT_EQ(out, "");
}

TEST(TerminalFrameWriterTest, TheCursorShowsOnlyWhileVisibleAndAtItsCell) {
  FrameWriter writer(kTrueColour);
  Frame frame{};
  // In the colour of the cells' text, so that only the underline changes.
  const auto cursor = [](bool visible, int column) {
    return CursorShape{visible, 3, column, kBlack};
  };
  const std::string first = writer.update(frame, cursor(true, 7));
  EXPECT_TRUE(first.ends_with("\x1b[3;7H\x1b[?25h")) << first;
  // Its cell is underlined too, so that the cursor shows whatever colour
  // the terminal draws its own in.
  EXPECT_EQ(occurrences(first, "\x1b[4m"), 1U);
  // Along its own row the cursor moves without hiding.
  EXPECT_EQ(writer.update(frame, cursor(true, 8)), " \x1b[4m \x1b[3;8H");
  EXPECT_EQ(writer.update(frame, cursor(true, 8)), "");
  // While cells change, the cursor hides, so it does not wander over them.
  at(frame, 1, 1).symbol = U'k';
  EXPECT_EQ(writer.update(frame, cursor(true, 8)), "\x1b[?25l\x1b[1;1H\x1b[24mk\x1b[3;8H\x1b[?25h");
  EXPECT_EQ(writer.update(frame, cursor(false, 8)), "\x1b[?25l ");
  EXPECT_EQ(writer.update(frame, cursor(false, 8)), "");
}

TEST(TerminalFrameWriterTest, TypingIntoALineMovesTheShownCursorWithoutHidingIt) {
  FrameWriter writer(kTrueColour);
  Frame frame{};
  writer.update(frame, {true, 3, 8});
  at(frame, 3, 8).symbol = U'k';
  const std::string typed = writer.update(frame, {true, 3, 9});
  EXPECT_EQ(typed.find("\x1b[?25"), std::string::npos) << typed;
  EXPECT_TRUE(typed.ends_with("\x1b[3;9H")) << typed;
  // Backspace: the blank goes back over the character, the cursor with it.
  at(frame, 3, 8).symbol = U' ';
  const std::string erased = writer.update(frame, {true, 3, 8});
  EXPECT_EQ(erased.find("\x1b[?25"), std::string::npos) << erased;
  EXPECT_TRUE(erased.ends_with("\x1b[3;8H")) << erased;
  // A change on another row still hides the cursor while it is drawn.
  at(frame, 4, 1).symbol = U'z';
  const std::string elsewhere = writer.update(frame, {true, 3, 8});
  EXPECT_TRUE(elsewhere.starts_with("\x1b[?25l")) << elsewhere;
  EXPECT_TRUE(elsewhere.ends_with("\x1b[3;8H\x1b[?25h")) << elsewhere;
}

TEST(TerminalFrameWriterTest, TheCursorIsInTheColourOfTheTextTypedAtIt) {
  TerminalCapabilities capabilities = withColours(ColourDepth::TrueColour);
  capabilities.cursorColour = true;
  FrameWriter writer(capabilities);
  Frame frame{};  // blanks on black, as block art leaves an empty cell
  const std::string first = writer.update(frame, {true, 3, 7, kLightRed});
  // The underline in that colour, and the terminal's own cursor too.
  EXPECT_NE(first.find("\x1b[38;2;255;85;85;4m \x1b[38;2;0;0;0;24m"), std::string::npos) << first;
  EXPECT_TRUE(first.ends_with("\x1b]12;#ff5555\x1b\\\x1b[3;7H\x1b[?25h")) << first;
  // The same colour is not sent again.
  EXPECT_EQ(writer.update(frame, {true, 3, 8, kLightRed}).find("\x1b]12;"), std::string::npos);
  // White goes a step darker, which xterm does not take for its background.
  EXPECT_EQ(writer.update(frame, {true, 3, 8, kWhite}),
            "\x1b[38;2;255;255;255m \x1b]12;#fefefe\x1b\\\x1b[3;8H");
  // Where the terminal's cursor colour cannot be set, none is sent.
  FrameWriter plain(kTrueColour);
  EXPECT_EQ(plain.update(frame, {true, 3, 7, kLightRed}).find("\x1b]12;"), std::string::npos);
}

TEST(TerminalFrameWriterTest, NoSgrSequenceHasMoreThanTenParameters) {
  for (const ColourDepth depth :
       {ColourDepth::TrueColour, ColourDepth::Colours256, ColourDepth::Sixteen}) {
    const TerminalCapabilities capabilities = withColours(depth);
    FrameWriter writer(capabilities);
    Frame frame{};
    at(frame, 2, 2) = {U'x', kLightRed, kBlue, true};
    at(frame, 2, 3) = {U'y', kWhite, kBrown, false};
    const std::string out = writer.update(frame, {true, 2, 3});
    for (std::size_t start = out.find("\x1b["); start != std::string::npos;
         start = out.find("\x1b[", start + 1)) {
      const std::size_t end = out.find_first_of("mHJlh", start + 2);
      ASSERT_NE(end, std::string::npos);
      if (out[end] == 'm') {
        const std::string parameters = out.substr(start + 2, end - start - 2);
        EXPECT_LE(std::count(parameters.begin(), parameters.end(), ';') + 1, kMostSgrParameters)
            << parameters;
      }
    }
  }
}

TEST(TerminalFrameWriterTest, ALargerTerminalShowsTheScreenInItsMiddle) {
  FrameWriter writer(kSixteen);
  writer.placeIn({120, 40});
  Frame frame{};
  at(frame, 1, 1).symbol = U'A';
  const std::string out = writer.update(frame, {true, 25, 80});
  // 20 columns and 7 rows beside and above the screen.
  EXPECT_NE(out.find("\x1b[8;21HA"), std::string::npos) << out;
  EXPECT_TRUE(out.ends_with("\x1b[32;100H\x1b[?25h")) << out;
  at(frame, 25, 80).symbol = U'Z';
  // The cursor stood on that cell already.
  EXPECT_EQ(writer.update(frame, {false, 1, 1}), "\x1b[?25l\x1b[30;24mZ");
}

struct MarginCase {
  const char* name;
  ColourDepth colours;
  bool clearsInBackground;

  friend void PrintTo(const MarginCase& c, std::ostream* out) { *out << c.name; }
};

class FrameWriterMarginTest : public ::testing::TestWithParam<MarginCase> {};

// Around the screen the terminal is black in the cells' own colour form (a
// profile may show another form's black as a grey), by one clear where the
// terminal clears in the background colour, else by blanks.
TEST_P(FrameWriterMarginTest, TheMarginsAreTheCellsOwnBlack) {
  const MarginCase& c = GetParam();
  TerminalCapabilities capabilities = withColours(c.colours);
  capabilities.clearsInBackground = c.clearsInBackground;
  FrameWriter writer(capabilities);
  const TerminalSize size{120, 40};
  writer.placeIn(size);
  testing::PixelTerminal terminal({size, {1, 1}, c.colours, c.clearsInBackground});
  Frame frame{};
  at(frame, 1, 1).symbol = U'A';
  const std::string out = writer.update(frame, {});
  terminal.take(out);
  const Picture screen = terminal.screen();
  for (int row = 0; row < size.rows; ++row) {
    for (int column = 0; column < size.columns; ++column) {
      ASSERT_EQ(screen.pixels[static_cast<std::size_t>(row * size.columns + column)], 0U)
          << "row " << row + 1 << ", column " << column + 1;
    }
  }
  // Blanks only where a clear leaves the terminal's own background.
  EXPECT_EQ(out.find(std::string(120, ' ')) == std::string::npos, c.clearsInBackground);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, FrameWriterMarginTest,
    ::testing::Values(MarginCase{"sixteen", ColourDepth::Sixteen, false},
                      MarginCase{"sixteenBce", ColourDepth::Sixteen, true},
                      MarginCase{"colours256", ColourDepth::Colours256, false},
                      MarginCase{"trueColourBce", ColourDepth::TrueColour, true}),
    [](const ::testing::TestParamInfo<MarginCase>& tested) { return tested.param.name; });

TEST(TerminalFrameWriterTest, AnEightBitTerminalGetsItsLineDrawingSetAndNoUpperHalfByte) {
  TerminalCapabilities capabilities = withColours(ColourDepth::Sixteen);
  capabilities.characters = CharacterSet::EightBit;
  capabilities.lineDrawingOn = "\x1b(0";
  capabilities.lineDrawingOff = "\x1b(B";
  capabilities.lineDrawing['q'] = 'q';
  capabilities.lineDrawing['m'] = 'm';
  FrameWriter writer(capabilities);
  Frame frame{};
  writer.update(frame, {});
  at(frame, 4, 1) = {U'\u255A', kWhite, kBlack, false};  // ╚, whose UTF-8 holds 0x9A
  at(frame, 4, 2) = {U'\u2550', kWhite, kBlack, false};  // ═
  at(frame, 4, 3) = {U'H', kWhite, kBlack, false};
  at(frame, 4, 4) = {U'\u2580', kBrown, kBlue,
                     false};  // ▀ becomes a cell in the colour covering it
  at(frame, 4, 5) = {U'\u2596', kBrown, kBlue, false};   // ▖
  at(frame, 4, 6) = {U'\u00e9', kWhite, kBlack, false};  // no stand-in
  EXPECT_EQ(writer.update(frame, {}),
            "\x1b[4;1H\x1b[97m\x1b(0mq\x1b(BH\x1b[33;43m \x1b[34;44m \x1b[97;40m?");
  // Without the line-drawing strings, ASCII stands in.
  capabilities.lineDrawingOn.clear();
  FrameWriter plain(capabilities);
  const std::string out = plain.update(frame, {});
  EXPECT_NE(out.find("+-H"), std::string::npos);
  EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](char c) { return (c & 0x80) != 0; }));
}

TEST(TerminalFrameWriterTest, TheLastTextScreenBecomesWholeRowsDownToTheLastWithText) {
  Frame frame{};
  at(frame, 1, 1).symbol = U'H';
  at(frame, 1, 2).symbol = U'i';
  at(frame, 3, 2) = {U'x', kWhite, kBlue, false};
  // Blanks in another colour on black count as blank rows too.
  at(frame, 4, 9).foreground = kWhite;
  const std::string lines = frameAsLines(frame, kSixteen);
  const std::string blanks(78, ' ');
  EXPECT_EQ(lines, "\x1b[0;30;40mHi" + blanks + "\x1b[0m\r\n\x1b[0;30;40m" + blanks +
                       "  \x1b[0m\r\n" + "\x1b[0;30;40m \x1b[97;44mx\x1b[30;40m" + blanks +
                       "\x1b[0m\r\n");
}

}  // namespace
}  // namespace twq
