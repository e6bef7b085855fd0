// SPDX-License-Identifier: MIT
// What the terminal cells show of the screen model: characters in text mode
// and for printed cells, block art for drawn ones.
#include "devices/terminal/text/frame_renderer.h"

#include <gtest/gtest.h>

#include <set>

#include "screen/palette.h"
#include "screen/screen_services.h"
#include "support/headless_screen.h"

namespace twq {
namespace {

using testing::HeadlessScreen;

// Rows and columns count from 1, as in the screen's locate. The reference points into the frame,
// so it must not outlive it.
const ShownCell& shownAt(const Frame& frame, int row, int column) {
  return frame[ScreenModel::cellIndex(row, column)];
}

bool isBlockElement(char32_t symbol) {
  // The bounds are those of Unicode's Block Elements. A space lies outside them, so a cell that
  // was left blank does not pass as block art.
  return symbol >= U'\u2580' && symbol <= U'\u259F';
}

// A set ignores which colour is in front, because the same pixels can be shown by a symbol or by
// its complement with the colours swapped. If both colours are equal, the set holds just one.
std::set<std::uint32_t> coloursOf(const ShownCell& cell) {
  // Packs as 0xRRGGBB: 255, 85, 85 becomes 0xFF5555.
  const auto packed = [](Rgb c) { return (c.red << 16) | (c.green << 8) | c.blue; };
  return {static_cast<std::uint32_t>(packed(cell.foreground)),
          static_cast<std::uint32_t>(packed(cell.background))};
}

// Fills the left half of a cell in the current foreground.
void fillLeftHalf(ScreenServices& screen, int row, int column, int cellHeight) {
  // Cells are 8 pixels wide and count from 1. Row 5, column 2 at a height of 14 gives left 8 and
  // top 56, so the lines run from x 8 to 11 and from y 56 to 69.
  const int left = (column - 1) * 8;
  const int top = (row - 1) * cellHeight;
  for (int x = left; x < left + 4; ++x) {
    screen.drawLine(x, top, x, top + cellHeight - 1);
  }
}

TEST(TerminalFrameRendererTest, TextCellsShowTheirCharacterColoursAndBlink) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::Monochrome);
  h.screen.setColor(30, 1);  // yellow, blinking, on blue
  h.screen.locate(3, 5);
  // The text is split into two literals because a hex escape takes in every hex digit after it,
  // and A is one. The byte 0xB3 is expected as the vertical line U+2502.
  h.screen.printText(
      "\xb3"
      "A",
      PrintEnding::Stay);
  FrameRenderer renderer;
  const Frame& frame = renderer.render(h.screen.model());
  EXPECT_EQ(shownAt(frame, 3, 5),
            (ShownCell{U'\u2502', paletteColour(14), paletteColour(1), true}));
  EXPECT_EQ(shownAt(frame, 3, 6).symbol, U'A');
  // A cell never printed to keeps colours 7 on 0: setColor affects later output, not what already
  // stands in text mode.
  EXPECT_EQ(shownAt(frame, 1, 1), (ShownCell{U' ', paletteColour(7), paletteColour(0), false}));
}

TEST(TerminalFrameRendererTest, APrintedCellInEgaVgaShowsItsCharacterOverTheBackground) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::EgaVga);
  h.screen.setColor(14, 1);
  h.screen.locate(2, 3);
  h.screen.printText("A", PrintEnding::Stay);
  FrameRenderer renderer;
  const Frame& frame = renderer.render(h.screen.model());
  // In this mode the background number is looked up with egaColour, the foreground with
  // paletteColour, whereas the text mode test uses paletteColour for both.
  EXPECT_EQ(shownAt(frame, 2, 3), (ShownCell{U'A', paletteColour(14), egaColour(1), false}));
  // Clearing printed blanks in the foreground of the time.
  EXPECT_EQ(shownAt(frame, 10, 10), (ShownCell{U' ', paletteColour(15), egaColour(1), false}));
}

TEST(TerminalFrameRendererTest, APrintedCellInCgaIsWhiteOnBlack) {
  HeadlessScreen h;
  // No colour is set afterwards, so the test also shows the mode's starting colours.
  h.screen.setDisplayMode(AdapterKind::Cga);
  h.screen.printText("C", PrintEnding::Stay);
  FrameRenderer renderer;
  EXPECT_EQ(shownAt(renderer.render(h.screen.model()), 1, 1),
            (ShownCell{U'C', paletteColour(15), paletteColour(0), false}));
}

TEST(TerminalFrameRendererTest, ADrawnOverCellShowsBlockArtOfItsPixels) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::EgaVga);
  h.screen.setColor(4, 1);
  h.screen.locate(5, 1);
  // Prints a letter and a blank, then fills the left half of both. The letter's cell becomes a
  // shape with no exact symbol, while the blank's is exactly a left half.
  h.screen.printText("B ", PrintEnding::Stay);
  fillLeftHalf(h.screen, 5, 1, 14);
  fillLeftHalf(h.screen, 5, 2, 14);
  FrameRenderer renderer;
  const Frame& frame = renderer.render(h.screen.model());
  const ShownCell letter = shownAt(frame, 5, 1);
  EXPECT_TRUE(isBlockElement(letter.symbol)) << static_cast<std::uint32_t>(letter.symbol);
  // Pixels that no symbol matches exactly still show in colours the cell
  // holds, never in a mixture of them.
  const std::set<std::uint32_t> heldColours =
      coloursOf({U' ', paletteColour(4), egaColour(1), false});
  // The letter may show just one of the two colours, so membership is tested here. The half-filled
  // blank below must show both.
  for (const std::uint32_t colour : coloursOf(letter)) {
    EXPECT_TRUE(heldColours.contains(colour)) << std::hex << colour;
  }
  const ShownCell blank = shownAt(frame, 5, 2);
  EXPECT_TRUE(isBlockElement(blank.symbol)) << static_cast<std::uint32_t>(blank.symbol);
  EXPECT_EQ(coloursOf(blank), coloursOf(ShownCell{U' ', paletteColour(4), egaColour(1), false}));
  EXPECT_FALSE(blank.blink);
}

TEST(TerminalFrameRendererTest, AOnePixelLineStaysVisible) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::Cga);
  h.screen.drawLine(80, 80, 87, 87);    // corner to corner of row 11, column 11
  // Rows are 8 pixels high here, so row 11 covers y 80 to 87, and x 160 to 167 is column 21.
  h.screen.drawLine(160, 83, 167, 83);  // across row 11, column 21
  FrameRenderer renderer;
  const Frame& frame = renderer.render(h.screen.model());
  for (const ShownCell& line : {shownAt(frame, 11, 11), shownAt(frame, 11, 21)}) {
    // Each line covers only 8 of the cell's 64 pixels, so choosing by the majority of pixels would
    // lose it.
    EXPECT_NE(line.symbol, U' ');
    EXPECT_EQ(coloursOf(line),
              coloursOf(ShownCell{U' ', paletteColour(15), paletteColour(0), false}));
  }
}

TEST(TerminalFrameRendererTest, ANewBackgroundRecoloursArtThatWasAlreadyDrawn) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::EgaVga);
  h.screen.setColor(4, 1);
  fillLeftHalf(h.screen, 7, 7, 14);
  FrameRenderer renderer;
  // Copied rather than referenced, so that the second render cannot change the value kept from the
  // first.
  const ShownCell before = shownAt(renderer.render(h.screen.model()), 7, 7);
  // Nothing is drawn between the two renders, so the new background must reach the cell through
  // the colour change alone.
  h.screen.setColor(4, 2);
  const ShownCell after = shownAt(renderer.render(h.screen.model()), 7, 7);
  EXPECT_EQ(coloursOf(before), coloursOf(ShownCell{U' ', paletteColour(4), egaColour(1), false}));
  EXPECT_EQ(coloursOf(after), coloursOf(ShownCell{U' ', paletteColour(4), egaColour(2), false}));
  // The shape comes from the pixels, which did not change, so only the colours may differ.
  EXPECT_EQ(after.symbol, before.symbol);
}

}  // namespace
}  // namespace twq
