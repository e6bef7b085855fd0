// SPDX-License-Identifier: MIT
// Pictures for terminals that show pixels: scaled to the cells with the
// palette's colours kept, sent as images that decode to those pixels, within
// the picture's own cells, on black, and after the first frame only the
// cells that changed; a blink of the cursor costs its cell.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "devices/terminal/pictures/inline_image_frames.h"
#include "devices/terminal/pictures/pixel_frame_writer.h"
#include "devices/terminal/pictures/pixel_screen.h"
#include "devices/terminal/pictures/pixel_terminal.h"
#include "devices/terminal/pictures/png_image.h"
#include "devices/terminal/pictures/scaled_picture.h"
#include "devices/terminal/pictures/sixel_frames.h"
#include "devices/terminal/text/black_ground.h"
#include "support/headless_screen.h"

namespace twq {
namespace {

using testing::decodePng;
using testing::PixelTerminal;
using testing::PixelTerminalSettings;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kBrown = 0xAA5500;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr CellPixels kXtermCell{8, 17};
constexpr CellPixels kKittyCell{9, 18};

Picture filled(int width, int height, std::uint32_t colour) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
  return picture;
}

std::uint32_t& at(Picture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                        static_cast<std::size_t>(x)];
}

std::uint32_t pixel(const Picture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                        static_cast<std::size_t>(x)];
}

// An EgaVga-sized picture with something in every row, columns striped so
// that a lost column shows.
Picture stripedScreen() {
  Picture picture = filled(640, 350, kBlue);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; x += 2) {
      at(picture, x, y) = y % 14 == 0 ? kWhite : kBrown;
    }
  }
  return picture;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t pos = text.find(part); pos != std::string::npos;
       pos = text.find(part, pos + 1)) {
    ++found;
  }
  return found;
}

// Sixel colours are in percent: 0xAA comes back as 0xAA or one off.
bool nearly(std::uint32_t a, std::uint32_t b) {
  for (const int shift : {16, 8, 0}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        1) {
      return false;
    }
  }
  return true;
}

// The terminal's whole screen as it should be: the scaled picture at its
// place in the middle, black all around.
Picture expectedScreen(const Picture& picture, CellPixels cell, TerminalSize size) {
  Picture scaled;
  scaleToCells(picture, cell, scaled);
  Picture screen = filled(size.columns * cell.width, size.rows * cell.height, kBlack);
  const ScreenPlace place = placeOfScreen(size);
  for (int y = 0; y < scaled.height; ++y) {
    for (int x = 0; x < scaled.width; ++x) {
      at(screen, place.left * cell.width + x, place.top * cell.height + y) = pixel(scaled, x, y);
    }
  }
  return screen;
}

// Where the screens differ first, or "" where they agree.
std::string firstDifference(const Picture& shown, const Picture& wanted) {
  if (shown.width != wanted.width || shown.height != wanted.height) {
    return "sizes differ";
  }
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if (!nearly(pixel(shown, x, y), pixel(wanted, x, y))) {
        char text[80];
        std::snprintf(text, sizeof text, "(%d,%d): shown %06x, wanted %06x", x, y,
                      pixel(shown, x, y), pixel(wanted, x, y));
        return text;
      }
    }
  }
  return "";
}

bool inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The terminal blanked as the device blanks it, in the character cells'
// black.
PixelFrameWriter::Blanking blankingIn(CellGround ground) {
  return [ground](TerminalSize size) {
    std::string out;
    std::optional<Attributes> attributes;
    appendBlackTerminal(out, ground, size, false, attributes);
    return out;
  };
}

// The picture's own 80x25 cells in the terminal, in pixels.
PixelRect pictureCells(CellPixels cell, TerminalSize size) {
  const ScreenPlace place = placeOfScreen(size);
  return {place.left * cell.width, place.top * cell.height, kColumns * cell.width,
          kRows * cell.height};
}

// One character's cell of the EgaVga screen (row and column from 1) in white.
void whiteCell(Picture& picture, int row, int column) {
  for (int y = (row - 1) * 14; y < row * 14; ++y) {
    for (int x = (column - 1) * 8; x < column * 8; ++x) {
      at(picture, x, y) = kWhite;
    }
  }
}

// --- Scaling ---------------------------------------------------------------------

TEST(ScaledPictureTest, KeepsEveryColumnAndTheColoursWhereTheCellsHaveRoom) {
  const Picture source = stripedScreen();
  Picture scaled;
  scaleToCells(source, kKittyCell, scaled);
  ASSERT_EQ(scaled.width, 720);
  ASSERT_EQ(scaled.height, 450);
  // 4:3 would be 600 wide; it keeps the 640 columns, centred.
  EXPECT_EQ(pixel(scaled, 39, 200), kBlack);
  EXPECT_EQ(pixel(scaled, 680, 200), kBlack);
  for (int x = 0; x < 640; ++x) {
    ASSERT_EQ(pixel(scaled, 40 + x, 200), pixel(source, x, 200 * 350 / 450)) << x;
  }
}

TEST(ScaledPictureTest, IsFourToThreeWhereTheCellsAreLarge) {
  const Picture source = stripedScreen();
  Picture scaled;
  scaleToCells(source, {10, 24}, scaled);  // 800x600 is 4:3 already
  ASSERT_EQ(scaled.width, 800);
  EXPECT_EQ(pixel(scaled, 0, 0), kWhite);
  EXPECT_EQ(pixel(scaled, 799, 599), kBlue);
  EXPECT_EQ(pixel(scaled, 1, 599), kBlue);
  EXPECT_EQ(pixel(scaled, 0, 599), kBrown);
}

// --- The images decode to the picture ---------------------------------------------

// Drawn at the cursor, an image is the area's pixels and nothing else.
TEST(PixelImagesTest, ASixelImageAtTheCursorDrawsExactlyItsArea) {
  Picture scaled;
  scaleToCells(stripedScreen(), kXtermCell, scaled);
  const TerminalSize size{120, 40};
  PixelTerminal terminal({size, kXtermCell, ColourDepth::TrueColour, true});
  terminal.take("\x1b[0;48;2;0;0;0m\x1b[2J");
  // Columns 3-7 of row 4, drawn at the terminal's row 9, column 23.
  const PixelRect area{2 * kXtermCell.width, 3 * kXtermCell.height, 5 * kXtermCell.width,
                       kXtermCell.height};
  terminal.take("\x1b[9;23H" + sixelAtCursor(scaled, area));
  const PixelRect drawn{22 * kXtermCell.width, 8 * kXtermCell.height, area.width, area.height};
  ASSERT_EQ(terminal.takeImages(), std::vector<PixelRect>{drawn});
  const Picture screen = terminal.screen();
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const bool inArea =
          x >= drawn.x && x < drawn.x + drawn.width && y >= drawn.y && y < drawn.y + drawn.height;
      const std::uint32_t wanted =
          inArea ? pixel(scaled, area.x + x - drawn.x, area.y + y - drawn.y) : kBlack;
      ASSERT_TRUE(nearly(pixel(screen, x, y), wanted)) << x << "," << y;
    }
  }
}

// From the screen's top left (sixel display mode), the image reaches the
// picture's place through empty sixels, which leave the screen as it is.
TEST(PixelImagesTest, ASixelImageFromTheTopLeftDrawsOnlyItsArea) {
  Picture scaled;
  scaleToCells(stripedScreen(), kXtermCell, scaled);
  const PixelOffset offset{20 * kXtermCell.width, 7 * kXtermCell.height};
  PixelTerminal terminal({{120, 40}, kXtermCell, ColourDepth::TrueColour, true});
  terminal.take("\x1b[0;48;2;0;0;0m\x1b[2J\x1b[?80h");
  const PixelRect area{0, 3 * kXtermCell.height, scaled.width, kXtermCell.height};
  terminal.take(sixelImage(scaled, area, offset));
  const Picture screen = terminal.screen();
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const int pictureX = x - offset.x;
      const int pictureY = y - offset.y;
      const bool inArea = pictureX >= 0 && pictureX < scaled.width && pictureY >= area.y &&
                          pictureY < area.y + area.height;
      ASSERT_TRUE(nearly(pixel(screen, x, y), inArea ? pixel(scaled, pictureX, pictureY) : kBlack))
          << x << "," << y;
    }
  }
}

TEST(PixelImagesTest, APngHoldsTheRowsInThePalettesColours) {
  Picture scaled;
  scaleToCells(stripedScreen(), kKittyCell, scaled);
  const Picture decoded = decodePng(pngOfRows(scaled, 2 * 18, 18));
  ASSERT_EQ(decoded.width, 720);
  ASSERT_EQ(decoded.height, 18);
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 720; ++x) {
      ASSERT_EQ(pixel(decoded, x, y), pixel(scaled, x, 36 + y)) << x << "," << y;
    }
  }
}

TEST(PixelImagesTest, KittyImagesComeInPiecesUnderTheirIds) {
  const std::string png(10000, 'x');
  const std::string out = kittyImage(png, 7, 7, 21);
  EXPECT_TRUE(out.starts_with("\x1b[7;21H\x1b_Ga=T,f=100,i=7,p=1,C=1,q=2,m=1;"));
  // 13336 base64 characters in pieces of 4096.
  EXPECT_EQ(count(out, "\x1b_G"), 4U);
  EXPECT_EQ(count(out, "m=1;"), 3U);
  EXPECT_EQ(count(out, "m=0;"), 1U);
  EXPECT_TRUE(out.ends_with("\x1b\\"));
}

TEST(PixelImagesTest, Iterm2ImagesKeepTheCursorWhereItIs) {
  const std::string out = iterm2Image("abc", 720, 18, 25, 1);
  EXPECT_EQ(out,
            "\x1b[25;1H\x1b]1337;File=inline=1;size=3;width=720px;height=18px;"
            "preserveAspectRatio=0;doNotMoveCursor=1:YWJj\a");
}

// --- Only what changed, within the picture's own cells --------------------------------

struct ChangeCase {
  const char* name;
  PictureProtocol protocol;
  CellPixels cell;
  TerminalSize size;  // the screen is centred in it
  ColourDepth colours = ColourDepth::TrueColour;
  bool clearsInBackground = true;

  friend void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }
};

class PixelFrameWriterTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PixelFrameWriterTest, SendsThePictureInItsOwnCellsOnBlackThenOnlyTheChangedCells) {
  const ChangeCase& c = GetParam();
  PixelFrameWriter writer({c.protocol, c.cell}, blankingIn({c.colours, c.clearsInBackground}));
  writer.placeIn(c.size);
  PixelTerminal terminal({c.size, c.cell, c.colours, c.clearsInBackground});
  const PixelRect own = pictureCells(c.cell, c.size);
  Picture picture = stripedScreen();

  terminal.take(writer.update(picture));
  EXPECT_EQ(firstDifference(terminal.screen(), expectedScreen(picture, c.cell, c.size)), "");
  for (const PixelRect& image : terminal.takeImages()) {
    EXPECT_TRUE(inside(image, own))
        << image.x << "," << image.y << " " << image.width << "x" << image.height;
  }
  EXPECT_FALSE(terminal.scrolled());
  EXPECT_FALSE(terminal.cursorShown());
  EXPECT_EQ(writer.update(picture), "");

  // One character's cell on text row 12 of the EgaVga screen.
  whiteCell(picture, 12, 11);
  const std::string change = writer.update(picture);
  EXPECT_LT(change.size(), 1024U);
  terminal.take(change);
  EXPECT_EQ(firstDifference(terminal.screen(), expectedScreen(picture, c.cell, c.size)), "");
  // Kitty replaces the row's image; the others draw only the changed cells:
  // the terminal's cells under the EgaVga cell's pixels.
  Picture scaled;
  scaleToCells(picture, c.cell, scaled);
  const PixelRect changed = scaledArea(picture, c.cell, {80, 11 * 14, 8, 14});
  const int firstColumn = changed.x / c.cell.width;
  const int lastColumn = (changed.x + changed.width - 1) / c.cell.width;
  const PixelRect changedCells =
      c.protocol == PictureProtocol::Kitty
          ? PixelRect{own.x, own.y + 11 * c.cell.height, own.width, c.cell.height}
          : PixelRect{own.x + firstColumn * c.cell.width, own.y + 11 * c.cell.height,
                      (lastColumn - firstColumn + 1) * c.cell.width, c.cell.height};
  const std::vector<PixelRect> images = terminal.takeImages();
  ASSERT_EQ(images.size(), 1U);
  EXPECT_EQ(images[0], changedCells);
  EXPECT_FALSE(terminal.scrolled());
  EXPECT_EQ(writer.update(picture), "");

  writer.invalidate();
  terminal.take(writer.update(picture));
  EXPECT_EQ(firstDifference(terminal.screen(), expectedScreen(picture, c.cell, c.size)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Protocols, PixelFrameWriterTest,
    ::testing::Values(ChangeCase{"sixel", PictureProtocol::Sixel, kXtermCell, {80, 26}},
                      ChangeCase{"kitty", PictureProtocol::Kitty, kKittyCell, {80, 25}},
                      ChangeCase{"iterm2", PictureProtocol::Iterm2, kKittyCell, {80, 25}},
                      ChangeCase{"sixelCentred", PictureProtocol::Sixel, kKittyCell, {120, 40}},
                      ChangeCase{"sixelWide", PictureProtocol::Sixel, kKittyCell, {200, 60}},
                      ChangeCase{"kittyCentred", PictureProtocol::Kitty, kKittyCell, {120, 40}},
                      ChangeCase{"iterm2Centred", PictureProtocol::Iterm2, kKittyCell, {121, 26}},
                      // Where a clear leaves the terminal's own background, blanks make
                      // the cells black; the black is always the cells' own form.
                      ChangeCase{"sixelWithoutBce",
                                 PictureProtocol::Sixel,
                                 kXtermCell,
                                 {120, 40},
                                 ColourDepth::TrueColour,
                                 false},
                      ChangeCase{"kittyWithoutBce",
                                 PictureProtocol::Kitty,
                                 kKittyCell,
                                 {100, 30},
                                 ColourDepth::TrueColour,
                                 false},
                      ChangeCase{"sixel256",
                                 PictureProtocol::Sixel,
                                 kXtermCell,
                                 {100, 30},
                                 ColourDepth::Colours256,
                                 true},
                      ChangeCase{"sixelSixteen",
                                 PictureProtocol::Sixel,
                                 kXtermCell,
                                 {100, 30},
                                 ColourDepth::Sixteen,
                                 false}),
    [](const ::testing::TestParamInfo<ChangeCase>& tested) { return tested.param.name; });

// An image at the cursor that reached the terminal's last row would scroll
// the screen: a change there is drawn from the screen's top left instead,
// in sixel display mode, from the picture's top where the terminal blanks
// the cells above an image's first line.
struct LastRowCase {
  const char* name;
  bool bandsFromTop;
  PixelRect wanted;  // the image drawn, in cells: column, row, columns, rows (from 0)

  friend void PrintTo(const LastRowCase& c, std::ostream* out) { *out << c.name; }
};

class SixelLastRowTest : public ::testing::TestWithParam<LastRowCase> {};

TEST_P(SixelLastRowTest, IsDrawnFromTheTopLeftWithoutScrolling) {
  const LastRowCase& c = GetParam();
  const TerminalSize size{80, 25};
  PixelFrameWriter writer({PictureProtocol::Sixel, kKittyCell, c.bandsFromTop},
                          blankingIn({ColourDepth::Sixteen, true}));
  writer.placeIn(size);
  PixelTerminal terminal({size, kKittyCell, ColourDepth::Sixteen, true});
  Picture picture = stripedScreen();
  terminal.take(writer.update(picture));
  EXPECT_FALSE(terminal.scrolled());
  terminal.takeImages();
  whiteCell(picture, 25, 40);
  terminal.take(writer.update(picture));
  EXPECT_FALSE(terminal.scrolled());
  EXPECT_EQ(firstDifference(terminal.screen(), expectedScreen(picture, kKittyCell, size)), "");
  const std::vector<PixelRect> images = terminal.takeImages();
  ASSERT_EQ(images.size(), 1U);
  // From the top left: the image reaches from the screen's corner.
  const PixelRect cells{c.wanted.x * kKittyCell.width, c.wanted.y * kKittyCell.height,
                        c.wanted.width * kKittyCell.width, c.wanted.height * kKittyCell.height};
  EXPECT_EQ(images[0], (PixelRect{0, 0, cells.x + cells.width, cells.y + cells.height}));
}

INSTANTIATE_TEST_SUITE_P(Sixel, SixelLastRowTest,
                         ::testing::Values(LastRowCase{"fromItsRow", false, {39, 24, 1, 1}},
                                           LastRowCase{"fromThePicturesTop", true, {0, 0, 80, 25}}),
                         [](const ::testing::TestParamInfo<LastRowCase>& tested) {
                           return tested.param.name;
                         });

// The largest image, held against a terminal's limit: the picture's own
// cells, and where an image must come from the screen's top left, all the
// cells up to the picture's end.
TEST(PixelFrameWriterTest, TheLargestImageIsThePicturesOwnCells) {
  struct Case {
    PictureProtocol protocol;
    CellPixels cell;
    TerminalSize size;
    ImageSize largest;
  } cases[] = {
      {PictureProtocol::Sixel, {9, 18}, {80, 26}, {720, 450}},
      {PictureProtocol::Sixel, {9, 18}, {200, 60}, {720, 450}},
      {PictureProtocol::Sixel, {14, 28}, {120, 40}, {1120, 700}},
      {PictureProtocol::Sixel, {9, 18}, {80, 25}, {720, 450}},
      {PictureProtocol::Sixel, {9, 18}, {120, 25}, {900, 450}},
      {PictureProtocol::Kitty, {9, 18}, {120, 25}, {720, 450}},
  };
  for (const Case& c : cases) {
    PixelFrameWriter writer({c.protocol, c.cell});
    writer.placeIn(c.size);
    EXPECT_EQ(writer.largestImage(), c.largest) << c.size.columns << "x" << c.size.rows;
  }
}

// A terminal with a limit (xterm's is 1000x1000 unless set otherwise)
// drops a larger image whole: the picture must fit within it, or be block
// art.
TEST(PixelFrameWriterTest, ThePictureFitsALimitWhereItsCellsAreSmallEnough) {
  struct Case {
    CellPixels cell;
    TerminalSize size;
    std::optional<ImageSize> limit;
    bool fits;
  } cases[] = {
      {{9, 18}, {80, 26}, std::nullopt, true},
      {{9, 18}, {200, 60}, ImageSize{1000, 1000}, true},
      {{12, 24}, {80, 26}, ImageSize{1000, 1000}, true},
      {{13, 26}, {80, 26}, ImageSize{1000, 1000}, false},
      {{12, 24}, {80, 26}, ImageSize{1000, 500}, false},
      {{9, 18}, {120, 25}, ImageSize{1000, 1000}, true},
      {{11, 22}, {120, 25}, ImageSize{1000, 1000}, false},  // drawn from the left edge
  };
  for (const Case& c : cases) {
    PixelFrameWriter writer({PictureProtocol::Sixel, c.cell});
    writer.placeIn(c.size);
    EXPECT_EQ(writer.fitsWithin(c.limit), c.fits)
        << c.cell.width << "x" << c.cell.height << " in " << c.size.columns << "x" << c.size.rows;
  }
}

// --- The cursor's blink --------------------------------------------------------------

// An EgaVga prompt: text on blue, the typing cursor after it.
ScreenModel promptScreen() {
  testing::HeadlessScreen h;
  h.screen.setDisplayMode(AdapterKind::EgaVga);
  h.screen.setColor(15, 1);
  h.screen.clearScreen();
  h.screen.locate(13, 1);
  h.screen.printText("How many problems would you like? ", PrintEnding::Stay);
  ScreenModel model = h.screen.model();
  model.cursorVisible = true;
  return model;
}

Picture paintedAt(const ScreenModel& model, bool lit) {
  Picture picture;
  paintPicture(model, {true, lit}, picture);
  return picture;
}

struct BlinkCase {
  const char* name;
  PictureProtocol protocol;
  CellPixels cell;
  TerminalSize size;
  // The most a change of phase may cost: 600 bytes a second at the
  // window's rate of 3.75 changes for sixel and kitty; iTerm2's images
  // carry a long header.
  std::size_t mostPerChange = 160;

  friend void PrintTo(const BlinkCase& c, std::ostream* out) { *out << c.name; }
};

class PixelScreenBlinkTest : public ::testing::TestWithParam<BlinkCase> {};

// The typing cursor blinks in the picture as in the window, each change of
// its phase costing its cell alone (a placement in kitty); a typed
// character costs its cell and the cursor's.
TEST_P(PixelScreenBlinkTest, EachChangeCostsTheCursorsCellAlone) {
  const BlinkCase& c = GetParam();
  PixelScreen pixels({c.protocol, c.cell}, blankingIn({ColourDepth::Sixteen, true}));
  pixels.writer().placeIn(c.size);
  PixelTerminal terminal({c.size, c.cell, ColourDepth::Sixteen, true});
  ScreenModel model = promptScreen();
  pixels.take(model);
  terminal.take(pixels.update(Milliseconds{0}));
  EXPECT_EQ(
      firstDifference(terminal.screen(), expectedScreen(paintedAt(model, true), c.cell, c.size)),
      "");
  EXPECT_EQ(pixels.update(Milliseconds{100}), "");
  EXPECT_EQ(pixels.nextChange(Milliseconds{100}), kBlinkHalfPeriod);
  for (int change = 1; change <= 4; ++change) {
    const std::string bytes = pixels.update(change * kBlinkHalfPeriod);
    EXPECT_LE(bytes.size(), c.mostPerChange) << "change " << change;
    terminal.take(bytes);
    const bool lit = change % 2 == 0;
    EXPECT_EQ(
        firstDifference(terminal.screen(), expectedScreen(paintedAt(model, lit), c.cell, c.size)),
        "")
        << "change " << change;
  }

  // A typed character, shown with the cursor lit.
  model.cell(13, 35).code = '7';
  model.raster.at(34 * 8 + 3, 12 * 14 + 5) = 15;
  model.cursorColumn = 36;
  ++model.revision;
  pixels.take(model);
  const std::string typed = pixels.update(4 * kBlinkHalfPeriod);
  EXPECT_LT(typed.size(), 1024U);
  terminal.take(typed);
  EXPECT_EQ(
      firstDifference(terminal.screen(), expectedScreen(paintedAt(model, true), c.cell, c.size)),
      "");
  EXPECT_FALSE(terminal.scrolled());
  EXPECT_FALSE(terminal.cursorShown());

  // A hidden cursor leaves nothing behind and blinks no more.
  model.cursorVisible = false;
  ++model.revision;
  pixels.take(model);
  terminal.take(pixels.update(5 * kBlinkHalfPeriod));
  EXPECT_EQ(
      firstDifference(terminal.screen(), expectedScreen(paintedAt(model, false), c.cell, c.size)),
      "");
  EXPECT_EQ(pixels.nextChange(5 * kBlinkHalfPeriod), std::nullopt);
  EXPECT_EQ(pixels.update(6 * kBlinkHalfPeriod), "");
}

INSTANTIATE_TEST_SUITE_P(
    Protocols, PixelScreenBlinkTest,
    ::testing::Values(BlinkCase{"sixel", PictureProtocol::Sixel, kXtermCell, {80, 26}},
                      BlinkCase{"sixelCentred", PictureProtocol::Sixel, kKittyCell, {120, 40}},
                      BlinkCase{"kitty", PictureProtocol::Kitty, kKittyCell, {80, 25}},
                      BlinkCase{"kittyCentred", PictureProtocol::Kitty, kKittyCell, {120, 40}},
                      BlinkCase{"iterm2", PictureProtocol::Iterm2, kKittyCell, {100, 30}, 300}),
    [](const ::testing::TestParamInfo<BlinkCase>& tested) { return tested.param.name; });

TEST(PixelFrameWriterFarewellTest, EachProtocolRemovesItsImages) {
  EXPECT_EQ(PixelFrameWriter({PictureProtocol::Kitty, kKittyCell}).farewell(),
            "\x1b_Ga=d,d=A,q=2\x1b\\");
  EXPECT_EQ(PixelFrameWriter({PictureProtocol::Sixel, kXtermCell}).farewell(), "\x1b[2J\x1b[?80l");
}

}  // namespace
}  // namespace twq
