// SPDX-License-Identifier: MIT
// Display modes, colours and how printing paints the graphics raster.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/errors.h"
#include "screen/drawing.h"
#include "screen/palette.h"
#include "screen/screen_services.h"
#include "support/headless_screen.h"

namespace twq {
namespace {

using testing::HeadlessScreen;

// Drives a screen through its public calls on a headless device and checks the model they leave:
// mode, raster, cells, printed flags and cursor. Each test builds its own HeadlessScreen, so no
// state passes between them, and picks a display mode before it draws. Refusals are checked
// through errorCodeOf, which turns a thrown ServiceError into its code and gives 0 when the action
// returns normally, so one comparison covers both outcomes. An exception of another type passes
// through and fails the test.
int errorCodeOf(auto&& action) {
  try {
    action();
  } catch (const ServiceError& error) {
    return error.code;
  }
  return 0;
}

TEST(DisplayModeTest, SwitchingSetsTheRasterAndTheModesColours) {
  struct Case {
    AdapterKind kind;
    int width;
    int height;
    int foreground;
  };
  for (const Case& c :
       {Case{AdapterKind::Cga, 640, 200, 1}, Case{AdapterKind::EgaVga, 640, 350, 15},
        Case{AdapterKind::Monochrome, 0, 0, 7}}) {
    HeadlessScreen h;
    // The expected raster for Monochrome is 0 by 0, so a graphics mode goes first to give the
    // switch a raster to drop.
    if (c.kind == AdapterKind::Monochrome) {
      h.screen.setDisplayMode(AdapterKind::Cga);
    }
    // Moves the cursor off the corner, so that finding it at 1, 1 afterwards proves the switch
    // sent it home.
    h.screen.locate(5, 5);
    h.screen.setDisplayMode(c.kind);
    EXPECT_EQ(h.screen.model().raster.width, c.width);
    EXPECT_EQ(h.screen.model().raster.height, c.height);
    EXPECT_EQ(h.screen.foreground(), c.foreground);
    EXPECT_EQ(h.screen.background(), 0);
    EXPECT_EQ(h.cursorRow(), 1);
    EXPECT_EQ(h.cursorColumn(), 1);
  }
}

TEST(DisplayModeTest, TheModeInForceChangesNothing) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::EgaVga);
  // Four characters leave the cursor in column 5. A repeated switch that cleared the screen would
  // lose both the text and that column.
  h.screen.printText("kept", PrintEnding::Stay);
  h.screen.setDisplayMode(AdapterKind::EgaVga);
  EXPECT_EQ(h.text(1, 1, 4), "kept");
  EXPECT_EQ(h.cursorColumn(), 5);
}

TEST(DisplayModeTest, AModeTheDeviceCannotShowIsAnIllegalFunctionCall) {
  HeadlessScreen h;
  h.device.setShowableModes({DisplayMode::Text});
  EXPECT_EQ(errorCodeOf([&] { h.screen.setDisplayMode(AdapterKind::EgaVga); }), 5);
  // The refused switch must leave the old mode in place, not a half-made change.
  EXPECT_EQ(h.screen.model().mode, DisplayMode::Text);
  EXPECT_EQ(errorCodeOf([&] { h.screen.setDisplayMode(AdapterKind::NotChosen); }), 5);
}

TEST(ColourTest, MonochromeCellsKeepTheirColoursWithBlinkAndHighBackgrounds) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::Monochrome);
  // 20 is 16 + 4, stored as colour 4 with blink; background 9 is 8 + 1, stored as 1.
  h.screen.setColor(20, 9);
  h.screen.printText("A", PrintEnding::Stay);
  // With no second argument the background stays at 1, and a foreground below 16 turns blink off
  // again.
  h.screen.setColor(3);
  h.screen.printText("B", PrintEnding::Stay);
  const Cell a = h.screen.model().cell(1, 1);
  const Cell b = h.screen.model().cell(1, 2);
  EXPECT_EQ(a, (Cell{'A', 4, 1, true}));
  EXPECT_EQ(b, (Cell{'B', 3, 1, false}));
}

TEST(ColourTest, ClearScreenUsesTheBackgroundInForce) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::Monochrome);
  h.screen.setColor(1, 2);
  h.screen.clearScreen();
  // The last cell of the last row, so a clear that stops early is noticed.
  EXPECT_EQ(h.screen.model().cell(25, 80).background, 2);
}

TEST(ColourTest, RangesAndTheCgaModeRaiseIllegalFunctionCall) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::Monochrome);
  // 32 and 16 are the first values past the foreground and background ranges, as row 26 and column
  // 81 are just past the 25 by 80 cells. The line is refused because this mode has no raster.
  EXPECT_EQ(errorCodeOf([&] { h.screen.setColor(32); }), 5);
  EXPECT_EQ(errorCodeOf([&] { h.screen.setColor(7, 16); }), 5);
  EXPECT_EQ(errorCodeOf([&] { h.screen.locate(26, 1); }), 5);
  EXPECT_EQ(errorCodeOf([&] { h.screen.locate(1, 81); }), 5);
  EXPECT_EQ(errorCodeOf([&] { h.screen.drawLine(0, 0, 1, 1); }), 5);
  h.screen.setDisplayMode(AdapterKind::Cga);
  // Colour 1 is accepted in the other modes; in Cga the call itself is refused.
  EXPECT_EQ(errorCodeOf([&] { h.screen.setColor(1); }), 5);
  h.screen.setDisplayMode(AdapterKind::EgaVga);
  EXPECT_EQ(errorCodeOf([&] { h.screen.setColor(16); }), 5);
  // Here the second argument may go up to 63, so 64 fails and 63, the last value in range, gives
  // 0.
  EXPECT_EQ(errorCodeOf([&] { h.screen.setColor(15, 64); }), 5);
  EXPECT_EQ(errorCodeOf([&] { h.screen.setColor(15, 63); }), 0);
}

TEST(ColourTest, EgaBackgroundRecoloursEveryColourZeroPixelAtOnce) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::EgaVga);
  h.screen.drawBox(10, 10, 20, 20);
  const ScreenModel& model = h.screen.model();
  EXPECT_EQ(pixelColour(model, model.raster.at(0, 0)), (Rgb{0, 0, 0}));
  // Pixels hold colour numbers, and pixelColour looks them up in the model when asked. Changing
  // the background therefore changes what pixel (0, 0) shows without repainting it, while the box
  // corner keeps its white.
  h.screen.setColor(15, 1);
  EXPECT_EQ(pixelColour(model, model.raster.at(0, 0)), (Rgb{0, 0, 0xAA}));
  EXPECT_EQ(pixelColour(model, model.raster.at(10, 10)), (Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(DrawArcTest, ArgumentsOutOfRangeAreIllegalFunctionCalls) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::EgaVga);
  // The float nearest to two pi. A full turn is still in range, while 6.3 lies just beyond it.
  const float turn = 6.2831855F;
  const auto arc = [&](int radius, float start, float end, float aspect) {
    return errorCodeOf([&] { h.screen.drawArc(320, 175, radius, 15, start, end, aspect); });
  };
  EXPECT_EQ(arc(10, 0, turn, 1), 0);
  EXPECT_EQ(arc(-1, 0, turn, 1), 5);
  EXPECT_EQ(arc(10, 0, 6.3F, 1), 5);
  EXPECT_EQ(arc(10, 6.3F, 1, 1), 5);
  EXPECT_EQ(arc(10, -0.5F, 1, 1), 5);
  EXPECT_EQ(arc(10, 0, turn, -1), 5);
  // Radii far beyond the raster: the largest one still draws, quickly and
  // exactly, a larger one (across or upwards) is out of range.
  EXPECT_EQ(arc(kLargestRadius, 0, turn, 1), 0);
  EXPECT_EQ(arc(kLargestRadius + 1, 0, turn, 1), 5);
  // The upward radius is the radius times the aspect: 10 * 3276.7 is 32767 and passes, 10 * 3277
  // is 32770 and does not.
  EXPECT_EQ(arc(10, 0, turn, 3276.7F), 0);
  EXPECT_EQ(arc(10, 0, turn, 3277), 5);
  EXPECT_EQ(arc(1, 0, turn, 1e30F), 5);
  // Radius 0 makes the product 0 whatever the aspect, so this one must be refused for the aspect
  // alone.
  EXPECT_EQ(arc(0, 0, turn, 1e30F), 5);
}

TEST(DrawArcTest, ACentreAnywhereDrawsWhatCrossesTheRaster) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::EgaVga);
  const ScreenModel& model = h.screen.model();
  // Adding the radius to these centres, or taking it away, leaves the range of int, so wrapped
  // arithmetic could bring the circle back onto the raster.
  h.screen.drawArc(std::numeric_limits<int>::max(), 175, 100, 15, 0, 6.2831855F, 1);
  h.screen.drawArc(std::numeric_limits<int>::min(), 175, 100, 15, 0, 6.2831855F, 1);
  EXPECT_TRUE(std::all_of(model.raster.pixels.begin(), model.raster.pixels.end(),
                          [](std::uint8_t pixel) { return pixel == 0; }));
  // The top of a circle of the largest radius, centred far below.
  h.screen.drawArc(320, 100 + kLargestRadius, kLargestRadius, 15, 0, 6.2831855F, 1);
  // The centre's row less the radius is 100. The rows above and below must stay blank, which holds
  // the outline to one pixel at its top.
  EXPECT_EQ(model.raster.at(320, 100), 15);
  EXPECT_EQ(model.raster.at(320, 99), 0);
  EXPECT_EQ(model.raster.at(320, 101), 0);
}

TEST(GraphicsPrintingTest, APrintedCharacterRepaintsItsWholeCell) {
  for (const AdapterKind kind : {AdapterKind::Cga, AdapterKind::EgaVga}) {
    HeadlessScreen h;
    h.screen.setDisplayMode(kind);
    const int height = h.screen.model().cellHeight();
    const int ink = kind == AdapterKind::Cga ? 1 : 14;
    // The box is drawn in the foreground, which must match border colour 1 of the fill below. Cga
    // already starts with foreground 1.
    if (kind == AdapterKind::EgaVga) {
      h.screen.setColor(1);
    }
    h.screen.drawBox(0, 0, 639, 2 * height - 1);
    h.screen.floodFill(5, 5, ink, kind == AdapterKind::Cga ? 1 : 1);
    if (kind == AdapterKind::EgaVga) {
      // Text in 15 differs from both the box (1) and the fill (14), so any of their pixels left in
      // the cell shows up.
      h.screen.setColor(15);
    }
    // Column 2 covers x 8 to 15, and the blank printed after the letter covers 16 to 23.
    h.screen.locate(1, 2);
    h.screen.printText("A ", PrintEnding::Stay);
    const ScreenModel& model = h.screen.model();
    int glyphPixels = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 8; x < 16; ++x) {
        const auto pixel = model.raster.at(x, y);
        // In Cga the fill and the text are both colour 1, so this check cannot tell them apart
        // there; the blank's cell does.
        EXPECT_TRUE(pixel == 0 || pixel == (kind == AdapterKind::Cga ? 1 : 15));
        glyphPixels += pixel != 0 ? 1 : 0;
        EXPECT_EQ(model.raster.at(x + 8, y), 0) << "the printed blank clears its cell";
      }
    }
    // A cell merely wiped to 0 would pass the checks above, so some ink is required too.
    EXPECT_GT(glyphPixels, 10);
    EXPECT_EQ(model.raster.at(4, 4), ink) << "the cell before is untouched";
    EXPECT_TRUE(model.printed[ScreenModel::cellIndex(1, 2)]);
    // The fill painted this cell but no character was printed in it, so its flag stays off.
    EXPECT_FALSE(model.printed[ScreenModel::cellIndex(1, 1)]);
  }
}

TEST(GraphicsPrintingTest, ScrollingMovesThePixelsWithTheCells) {
  HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::Cga);
  h.screen.locate(2, 1);
  h.screen.printText("X", PrintEnding::Stay);
  h.screen.locate(25, 1);
  h.screen.printText("Z", PrintEnding::Stay);
  // A copy of pixel rows 8 to 15, which are text row 2 at 8 pixel rows a cell. It has to be a
  // copy, since the scroll overwrites the raster.
  std::vector<std::uint8_t> rowTwo(h.screen.model().raster.pixels.begin() + 640 * 8,
                                   h.screen.model().raster.pixels.begin() + 640 * 16);
  h.screen.locate(24, 1);
  // Ending the line on row 24 scrolls the rows above by one, so row 2 lands on row 1 while row 25
  // stays put.
  h.screen.printText("", PrintEnding::EndLine);
  const auto& pixels = h.screen.model().raster.pixels;
  EXPECT_TRUE(std::equal(rowTwo.begin(), rowTwo.end(), pixels.begin()));
  EXPECT_EQ(h.text(1, 1, 1), "X");
  EXPECT_EQ(h.text(25, 1, 1), "Z");
}

}  // namespace
}  // namespace twq
