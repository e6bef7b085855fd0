// SPDX-License-Identifier: MIT
#include "devices/picture/picture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "screen/font.h"

namespace twq {
namespace {

// The colours as the painter must give them: attribute 1 is blue, 6 brown, 14 yellow and 15 white
// in the tests below.
constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kBlue{0x00, 0x00, 0xAA};
constexpr Rgb kBrown{0xAA, 0x55, 0x00};
constexpr Rgb kYellow{0xFF, 0xFF, 0x55};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

// The first flag shows the blinking text, the second lights the cursor. The two are separate, so a
// test can change one and hold the other.
constexpr BlinkPhase kSteady{true, false};
constexpr BlinkPhase kTextHidden{false, false};
constexpr BlinkPhase kCursorLit{true, true};

// The raster starts with colour 0 in each pixel, so whatever else appears in the picture comes
// from what a test sets afterwards. The pixel vector must hold width * height entries, 224000 for
// a height of 350.
ScreenModel graphicsModel(DisplayMode mode, int height) {
  ScreenModel model;
  model.mode = mode;
  model.raster.width = 640;
  model.raster.height = height;
  model.raster.pixels.assign(static_cast<std::size_t>(640 * height), 0);
  return model;
}

// The pixels of one text cell as "#" (foreground) and "." (background).
std::vector<std::string> textCell(const Picture& picture, int row, int column, Rgb foreground,
                                  Rgb background) {
  std::vector<std::string> lines;
  for (int line = 0; line < kTextGlyphHeight; ++line) {
    std::string text;
    for (int bit = 0; bit < kCellWidth; ++bit) {
      // Rows and columns count from 1, pixels from 0: cell (2, 3) starts at x = 16, y = 16.
      const Rgb colour =
          picture.at((column - 1) * kCellWidth + bit, (row - 1) * kTextGlyphHeight + line);
      // A colour that is neither of the two becomes "?", which no expected pattern contains, so a
      // stray colour fails the comparison.
      text += colour == foreground ? '#' : colour == background ? '.' : '?';
    }
    lines.push_back(text);
  }
  return lines;
}

// The expected shape is read from the font itself, so these tests check the painting and not the
// drawing of a letter. The highest bit is the leftmost pixel: 0xC0 gives "##......".
std::vector<std::string> glyphPattern(std::uint8_t code) {
  std::vector<std::string> lines;
  for (const std::uint8_t bits : glyphRows(GlyphHeight::Sixteen, code)) {
    std::string text;
    for (int bit = 0; bit < kCellWidth; ++bit) {
      text += (bits & (0x80 >> bit)) != 0 ? '#' : '.';
    }
    lines.push_back(text);
  }
  return lines;
}

std::vector<std::string> blankPattern() {
  return std::vector<std::string>(kTextGlyphHeight, std::string(kCellWidth, '.'));
}

// One Picture is used for all three modes, so painting must resize what the former call left, both
// down (400 to 200 lines) and up again (200 to 350).
TEST(PictureTest, EachModeHasThePictureSizeOfItsScreen) {
  Picture picture;
  paintPicture(ScreenModel{}, kSteady, picture);
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 400);
  paintPicture(graphicsModel(DisplayMode::Cga, 200), kSteady, picture);
  EXPECT_EQ(picture.height, 200);
  paintPicture(graphicsModel(DisplayMode::EgaVga, 350), kSteady, picture);
  EXPECT_EQ(picture.height, 350);
  EXPECT_EQ(picture.pixels.size(), 640u * 350u);
}

// Two cells side by side have the same letter and colours and differ only in the blink flag, so a
// difference between them in the picture can come only from blinking.
class TextCellPictureTest : public ::testing::Test {
 protected:
  TextCellPictureTest() {
    model.cell(2, 3) = Cell{'A', 14, 1, false};
    model.cell(2, 4) = Cell{'A', 14, 1, true};
  }
  ScreenModel model;
  Picture picture;
};

TEST_F(TextCellPictureTest, GlyphInForegroundOnBackground) {
  paintPicture(model, kSteady, picture);
  const auto expected = glyphPattern('A');
  // If the glyph were blank, a painter that drew no letters would pass the comparisons below.
  ASSERT_NE(expected, blankPattern()) << "the font has no glyph for A";
  EXPECT_EQ(textCell(picture, 2, 3, kYellow, kBlue), expected);
  EXPECT_EQ(textCell(picture, 2, 4, kYellow, kBlue), expected);
  // A neighbour left as it was: a blank in light grey on black.
  EXPECT_EQ(picture.at(5 * kCellWidth, kTextGlyphHeight), kBlack);
}

TEST_F(TextCellPictureTest, BlinkingCellShowsOnlyItsBackgroundInTheOffPhase) {
  paintPicture(model, kTextHidden, picture);
  EXPECT_EQ(textCell(picture, 2, 4, kYellow, kBlue), blankPattern());
  EXPECT_EQ(textCell(picture, 2, 3, kYellow, kBlue), glyphPattern('A'));
}

TEST_F(TextCellPictureTest, CursorIsAnUnderlineInTheCellsForegroundWhileLit) {
  // A space has no pixels of its own, so all the foreground found in this cell belongs to the
  // cursor.
  model.cell(2, 5) = Cell{' ', 14, 1, false};
  model.cursorRow = 2;
  model.cursorColumn = 5;
  model.cursorVisible = true;
  paintPicture(model, kCursorLit, picture);
  auto expected = blankPattern();
  // Indices count from 0 within the 16 lines of the cell, so the underline leaves the last line,
  // 15, as background.
  expected[13] = expected[14] = "########";
  EXPECT_EQ(textCell(picture, 2, 5, kYellow, kBlue), expected);

  // Painting again into the same picture with the cursor unlit must leave nothing of the underline
  // behind.
  paintPicture(model, kSteady, picture);
  EXPECT_EQ(textCell(picture, 2, 5, kYellow, kBlue), blankPattern());
}

// Colour 0 in the raster is not fixed: it follows egaBackground, so the same raster turns from
// blue to black when only that field changes. Other values, such as 6, keep their palette colour.
TEST(PictureTest, EgaVgaColourZeroShowsTheBackgroundAndOthersThePalette) {
  ScreenModel model = graphicsModel(DisplayMode::EgaVga, 350);
  model.egaBackground = 1;
  model.raster.at(161, 61) = 6;
  Picture picture;
  paintPicture(model, kSteady, picture);
  EXPECT_EQ(picture.at(0, 0), kBlue);
  EXPECT_EQ(picture.at(639, 349), kBlue);
  EXPECT_EQ(picture.at(161, 61), kBrown);
  model.egaBackground = 0;
  paintPicture(model, kSteady, picture);
  EXPECT_EQ(picture.at(0, 0), kBlack);
}

// The same raster value means different colours in different modes: 1 is white here, while
// attribute 1 in a text cell is blue.
TEST(PictureTest, CgaColourOneIsWhite) {
  ScreenModel model = graphicsModel(DisplayMode::Cga, 200);
  model.raster.at(10, 199) = 1;
  Picture picture;
  paintPicture(model, kSteady, picture);
  EXPECT_EQ(picture.at(10, 199), kWhite);
  EXPECT_EQ(picture.at(11, 199), kBlack);
}

TEST(PictureTest, GraphicsCursorUnderlinesTheRowsOfItsCellHeight) {
  struct Case {
    DisplayMode mode;
    int height;
    int firstLine;
    int lastLine;
  };
  for (const auto& [mode, height, firstLine, lastLine] :
       {Case{DisplayMode::EgaVga, 350, 11, 12}, Case{DisplayMode::Cga, 200, 6, 7}}) {
    ScreenModel model = graphicsModel(mode, height);
    // The raster is all zero, so the white can come only from this cell's foreground, which
    // colours the cursor in the graphics modes too.
    model.cell(13, 3).foreground = 15;
    model.cursorRow = 13;
    model.cursorColumn = 3;
    model.cursorVisible = true;
    Picture picture;
    paintPicture(model, kCursorLit, picture);
    const int cellHeight = model.cellHeight();
    // Row 13 has 12 rows above it. With cells 14 lines high it starts at y = 168 and the underline
    // is at 179 and 180; with 8 lines it starts at 96 and the underline is at 102 and 103.
    const int top = 12 * cellHeight;
    for (int line = 0; line < cellHeight; ++line) {
      const bool lit = line >= firstLine && line <= lastLine;
      // Column 3 covers x = 16 to 23, so these are its two edges; x = 24, checked after the loop,
      // belongs to the next cell and must stay black.
      for (const int x : {16, 23}) {
        EXPECT_EQ(picture.at(x, top + line), lit ? kWhite : kBlack)
            << "cell height " << cellHeight << ", line " << line << ", x " << x;
      }
    }
    EXPECT_EQ(picture.at(24, top + firstLine), kBlack);
  }
}

// What a blink repaints must be exactly what painting the whole picture in
// that phase gives, in every mode, with the cursor on a glyph.
TEST(PictureTest, ACursorBlinkRepaintsItsCellAsAWholeRepaintWould) {
  ScreenModel text;
  ScreenModel ega = graphicsModel(DisplayMode::EgaVga, 350);
  ScreenModel cga = graphicsModel(DisplayMode::Cga, 200);
  // Both raster points lie inside the cursor's cell, row 5 and column 10: (75, 61) here and (74,
  // 33) for the other graphics mode. Repainting the cell must keep them.
  ega.raster.at(9 * 8 + 3, 4 * 14 + 5) = 14;
  cga.raster.at(9 * 8 + 2, 4 * 8 + 1) = 1;
  text.cell(5, 10) = {'A', 14, 1, false};
  for (ScreenModel* model : {&text, &ega, &cga}) {
    model->cursorVisible = true;
    model->cursorRow = 5;
    model->cursorColumn = 10;
    Picture blinked;
    paintPicture(*model, kSteady, blinked);
    const PixelRect cell = paintCursorCell(*model, kCursorLit, blinked);
    Picture whole;
    paintPicture(*model, kCursorLit, whole);
    EXPECT_EQ(blinked.pixels, whole.pixels);
    const int height = model->isGraphics() ? model->cellHeight() : kTextGlyphHeight;
    // The returned rectangle is in picture pixels. Column 10 starts at x = 72, and row 5 at y =
    // 64, 56 or 32 for cells of 16, 14 or 8 lines.
    EXPECT_EQ(cell, (PixelRect{72, 4 * height, 8, height}));
    // Going back to the unlit phase must bring back what the underline covered, not just clear it.
    paintCursorCell(*model, kSteady, blinked);
    paintPicture(*model, kSteady, whole);
    EXPECT_EQ(blinked.pixels, whole.pixels);
  }
}

TEST(PictureTest, TheChangedAreaBoundsEveryDifferingPixel) {
  Picture before;
  paintPicture(graphicsModel(DisplayMode::EgaVga, 350), kSteady, before);
  Picture after = before;
  EXPECT_EQ(changedArea(before, after), PixelRect{});
  after.pixels[static_cast<std::size_t>(20 * 640 + 30)] = 0xFFFFFF;
  after.pixels[static_cast<std::size_t>(40 * 640 + 10)] = 0xFFFFFF;
  // The changed pixels are (30, 20) and (10, 40), so the left edge comes from one and the top from
  // the other. Both ends count: 30 - 10 + 1 = 21, and the same for the height.
  EXPECT_EQ(changedArea(before, after), (PixelRect{10, 20, 21, 21}));
  Picture smaller;
  paintPicture(graphicsModel(DisplayMode::Cga, 200), kSteady, smaller);
  // Pictures of different sizes are not compared pixel by pixel: the result is the whole of the
  // second one.
  EXPECT_EQ(changedArea(before, smaller), (PixelRect{0, 0, 640, 200}));
}

}  // namespace
}  // namespace twq
