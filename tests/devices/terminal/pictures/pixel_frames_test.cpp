// SPDX-License-Identifier: MIT
// Pictures for terminals that show pixels: scaled to the cells with the
// palette's colours kept, sent as images that decode to those pixels, and
// after the first frame only the rows that changed.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "devices/terminal/pictures/inline_image_frames.h"
#include "devices/terminal/pictures/pixel_frame_writer.h"
#include "devices/terminal/pictures/pixel_screen.h"
#include "devices/terminal/pictures/png_image.h"
#include "devices/terminal/pictures/scaled_picture.h"
#include "devices/terminal/pictures/sixel_frames.h"

namespace twq {
namespace {

// Colours are 0xRRGGBB, the layout that both decoders below build.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kBrown = 0xAA5500;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// With a screen of 80 by 25 cells this one gives a picture of 640x425 pixels, and the next one
// 720x450.
constexpr CellPixels kXtermCell{8, 17};
constexpr CellPixels kKittyCell{9, 18};

Picture filled(int width, int height, std::uint32_t colour) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  // Both factors are converted before the multiplication, so the product is computed in
  // std::size_t and not in int.
  picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
  return picture;
}

// Pixels lie row after row, so (x, y) is at y * width + x. Nothing is checked here: an x beyond
// the width would land in the next row, so callers keep within the picture.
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
  // Even columns are painted and odd ones stay blue. A text row is 14 pixels high, and its first
  // pixel row is white: (0, 0) is white, (1, 0) blue and (0, 1) brown. None of it is black, so a
  // black pixel in a result means that nothing was drawn there.
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; x += 2) {
      at(picture, x, y) = y % 14 == 0 ? kWhite : kBrown;
    }
  }
  return picture;
}

// The search resumes one character after each match, so overlapping matches would be counted too.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t pos = text.find(part); pos != std::string::npos;
       pos = text.find(part, pos + 1)) {
    ++found;
  }
  return found;
}

// --- A sixel decoder: what a terminal does with the bytes ---------------------

// Draws the sixel image onto the canvas from its top left, as a terminal in
// sixel display mode does; pixels of no colour stay as they were.
void drawSixels(const std::string& bytes, Picture& canvas) {
  // The assertions return from this function alone: a test that calls it goes on with a canvas
  // that may be half drawn. They also require the return type to be void.
  ASSERT_TRUE(bytes.starts_with("\x1bP0;1;0q")) << "no sixel image with transparent ground";
  ASSERT_TRUE(bytes.ends_with("\x1b\\"));
  std::vector<std::uint32_t> registers(256, kBlack);
  std::size_t register_ = 0;
  int x = 0;
  int line = 0;
  const std::string body = bytes.substr(8, bytes.size() - 10);
  // Reads a decimal number and moves pos past it. Where no digit stands, it returns 0 and leaves
  // pos alone.
  const auto number = [&](std::size_t& pos) {
    int value = 0;
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // have.
    while (pos < body.size() && std::isdigit(static_cast<unsigned char>(body[pos])) != 0) {
      value = value * 10 + (body[pos++] - '0');
    }
    return value;
  };
  // Integer division rounds down: 67 percent is 17085 / 100 = 170, which is 0xAA, while 33 percent
  // is 84, one less than 0x55. Hence the tolerance in nearly().
  const auto scale = [](int percent) { return static_cast<std::uint32_t>(percent * 255 / 100); };
  for (std::size_t pos = 0; pos < body.size();) {
    const char c = body[pos++];
    int repeat = 1;
    char sixel = c;
    // The raster attributes are four numbers with three separators between them. They are read
    // past and have no effect on the drawing.
    if (c == '"') {
      for (int parameter = 0; parameter < 4; ++parameter) {
        number(pos);
        pos += parameter < 3 ? 1 : 0;
      }
      continue;
    }
    // "#5" selects a register, and "#5;2;r;g;b" defines it as well. Either way the register stays
    // selected for the sixels that follow.
    if (c == '#') {
      register_ = static_cast<std::size_t>(number(pos));
      if (pos < body.size() && body[pos] == ';') {
        ++pos;
        ASSERT_EQ(number(pos), 2);  // RGB in percent
        ++pos;
        const int red = number(pos);
        ++pos;
        const int green = number(pos);
        ++pos;
        const int blue = number(pos);
        registers[register_] = scale(red) << 16 | scale(green) << 8 | scale(blue);
      }
      continue;
    }
    // Back to the left edge of the same line, so that another colour can be laid over what is
    // already drawn.
    if (c == '$') {
      x = 0;
      continue;
    }
    // The next line lies six pixel rows further down.
    if (c == '-') {
      x = 0;
      ++line;
      continue;
    }
    // A repeat: "!12~" draws the sixel '~' in 12 columns.
    if (c == '!') {
      repeat = number(pos);
      sixel = body[pos++];
    }
    // The 64 characters from '?' to '~' carry six bits, so '?' is an empty column and '~' a full
    // one.
    ASSERT_GE(sixel, '?');
    ASSERT_LE(sixel, '~');
    for (int n = 0; n < repeat; ++n, ++x) {
      for (int bit = 0; bit < 6; ++bit) {
        const int y = line * 6 + bit;
        // The lowest bit is the topmost pixel: '@' is 1 and sets only the first row of the line.
        // Clear bits leave the canvas as it was, and pixels beyond its edge are clipped.
        if (((sixel - '?') & (1 << bit)) != 0 && y < canvas.height && x < canvas.width) {
          at(canvas, x, y) = registers[register_];
        }
      }
    }
  }
}

// Sixel colours are in percent: 0xAA comes back as 0xAA or one off.
bool nearly(std::uint32_t a, std::uint32_t b) {
  // Compared channel by channel, since a difference of one in red is 65536 in the whole number.
  for (const int shift : {16, 8, 0}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        1) {
      return false;
    }
  }
  return true;
}

// --- A PNG decoder for the paletted files ---------------------------------------

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  // Going through unsigned char keeps bytes from 0x80 up from being sign-extended and flooding the
  // higher bits.
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// Walks the chunks after the 8-byte signature, gathers palette and data, then inflates the data
// and looks every index up. It uses EXPECT throughout because it returns a value, so a failed
// check doesn't stop the decoding.
Picture decodePng(const std::string& png) {
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  Picture picture;
  std::vector<std::uint32_t> palette;
  std::string data;
  // A chunk takes 12 bytes besides its data: length, type and checksum of 4 bytes each. With fewer
  // left there is no further chunk.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = bigEndian(png, at);
    const std::string type = png.substr(at + 4, 4);
    const std::string chunk = png.substr(at + 8, length);
    const auto* checked = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    // The checksum covers the type and the data but not the length field, hence the start at + 4
    // and the size length + 4.
    EXPECT_EQ(crc32(0, checked, length + 4), bigEndian(png, at + 8 + length)) << type;
    if (type == "IHDR") {
      picture.width = static_cast<int>(bigEndian(chunk, 0));
      picture.height = static_cast<int>(bigEndian(chunk, 4));
      EXPECT_EQ(chunk[8], 8);
      EXPECT_EQ(chunk[9], 3);  // paletted
    } else if (type == "PLTE") {
      for (std::size_t colour = 0; colour + 2 < chunk.size(); colour += 3) {
        palette.push_back(
            static_cast<std::uint32_t>(static_cast<unsigned char>(chunk[colour])) << 16 |
            static_cast<std::uint32_t>(static_cast<unsigned char>(chunk[colour + 1])) << 8 |
            static_cast<unsigned char>(chunk[colour + 2]));
      }
    } else if (type == "IDAT") {
      // Collected and inflated together, because the chunks form one compressed stream that may be
      // split anywhere.
      data += chunk;
    }
    at += 12 + length;
  }
  // Each row is preceded by a filter byte, so a picture 720 wide has rows of 721 bytes.
  const auto rowBytes = static_cast<std::size_t>(picture.width) + 1;
  std::vector<Bytef> raw(rowBytes * static_cast<std::size_t>(picture.height));
  // Goes in as the room in the buffer and comes back as the bytes written, so the comparison below
  // shows whether the data holds exactly the rows announced.
  uLongf size = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(data.data()),
                       static_cast<uLong>(data.size())),
            Z_OK);
  EXPECT_EQ(size, raw.size());
  picture.pixels.clear();
  for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row) {
    EXPECT_EQ(raw[row * rowBytes], 0);  // no filter
    for (std::size_t x = 1; x < rowBytes; ++x) {
      // at() throws on an index beyond the palette instead of reading past it.
      picture.pixels.push_back(palette.at(raw[row * rowBytes + x]));
    }
  }
  return picture;
}

// --- Scaling ---------------------------------------------------------------------

TEST(ScaledPictureTest, KeepsEveryColumnAndTheColoursWhereTheCellsHaveRoom) {
  const Picture source = stripedScreen();
  Picture scaled;
  // 80 x 9 by 25 x 18 pixels, the size checked next.
  scaleToCells(source, kKittyCell, scaled);
  ASSERT_EQ(scaled.width, 720);
  ASSERT_EQ(scaled.height, 450);
  // 4:3 would be 600 wide; it keeps the 640 columns, centred.
  EXPECT_EQ(pixel(scaled, 39, 200), kBlack);
  // The margins are (720 - 640) / 2 = 40 wide, so the picture fills columns 40 to 679, and 39 and
  // 680 are the nearest ones outside it.
  EXPECT_EQ(pixel(scaled, 680, 200), kBlack);
  for (int x = 0; x < 640; ++x) {
    // Columns go over one to one, while rows are stretched: row 200 comes from row 70000 / 450 =
    // 155 of the source.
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
  // Column 1 spans 0.8 to 1.6 of the source, most of it in the blue column 1, so taking the source
  // column under its left edge would wrongly give brown.
  EXPECT_EQ(pixel(scaled, 1, 599), kBlue);
  EXPECT_EQ(pixel(scaled, 0, 599), kBrown);
}

// --- The images decode to the picture ---------------------------------------------

TEST(PixelImagesTest, ASixelBandDrawsExactlyItsRows) {
  Picture scaled;
  scaleToCells(stripedScreen(), kXtermCell, scaled);
  Picture screen = filled(scaled.width, scaled.height, kBlack);
  const int top = 3 * kXtermCell.height;  // 51: not on a sixel line's start
  // 51 is 8 x 6 + 3, so the band begins in the middle of a sixel line, and the three pixel rows
  // above it in that line must stay untouched.
  drawSixels(sixelBand(scaled, top, kXtermCell.height), screen);
  for (int y = 0; y < scaled.height; ++y) {
    for (int x = 0; x < scaled.width; ++x) {
      const bool inBand = y >= top && y < top + kXtermCell.height;
      // Compared with nearly() because sixel colours are rounded to percent.
      ASSERT_TRUE(nearly(pixel(screen, x, y), inBand ? pixel(scaled, x, y) : kBlack))
          << x << "," << y;
    }
  }
}

// In a larger terminal the band is drawn at the screen's place in its
// middle; the margins above and to its left are left as they are.
TEST(PixelImagesTest, ASixelBandAtAnOffsetDrawsOnlyThere) {
  Picture scaled;
  scaleToCells(stripedScreen(), kXtermCell, scaled);
  // 160 pixels to the right and 119 down, the margins of an 80 by 25 screen centred in 120 by 40
  // cells.
  const PixelOffset offset{20 * kXtermCell.width, 7 * kXtermCell.height};
  // Twice the offset is added, so there is also a margin to the right and below in which stray
  // pixels would show.
  Picture screen = filled(scaled.width + 2 * offset.x, scaled.height + 2 * offset.y, kBlack);
  const int top = 3 * kXtermCell.height;
  drawSixels(sixelBand(scaled, top, kXtermCell.height, offset), screen);
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const int pictureX = x - offset.x;
      const int pictureY = y - offset.y;
      const bool inBand = pictureX >= 0 && pictureX < scaled.width && pictureY >= top &&
                          pictureY < top + kXtermCell.height;
      // The condition is settled before the picture is read, so pictureX and pictureY, which are
      // negative in the margins, are not used as indices there.
      ASSERT_TRUE(nearly(pixel(screen, x, y), inBand ? pixel(scaled, pictureX, pictureY) : kBlack))
          << x << "," << y;
    }
  }
}

TEST(PixelImagesTest, APngHoldsTheRowsInThePalettesColours) {
  Picture scaled;
  scaleToCells(stripedScreen(), kKittyCell, scaled);
  // The 18 pixel rows from row 36 on, which is the third text row.
  const Picture decoded = decodePng(pngOfRows(scaled, 2 * 18, 18));
  ASSERT_EQ(decoded.width, 720);
  ASSERT_EQ(decoded.height, 18);
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 720; ++x) {
      // Exact, unlike the sixel tests: a PNG palette holds full 8-bit channels.
      ASSERT_EQ(pixel(decoded, x, y), pixel(scaled, x, 36 + y)) << x << "," << y;
    }
  }
}

TEST(PixelImagesTest, KittyImagesComeInPiecesUnderTheirIds) {
  // Any bytes will do, as only the wrapping is checked. Base64 turns each group of 3 into 4
  // characters: 3334 groups, the last one padded, give 13336.
  const std::string png(10000, 'x');
  const std::string out = kittyImage(png, 7, 7, 21);
  EXPECT_TRUE(out.starts_with("\x1b[7;21H\x1b_Ga=T,f=100,i=7,p=1,C=1,q=2,m=1;"));
  // 13336 base64 characters in pieces of 4096.
  EXPECT_EQ(count(out, "\x1b_G"), 4U);
  // Three full pieces hold 12288 characters and announce more to come; the last holds the
  // remaining 1048 and closes the image.
  EXPECT_EQ(count(out, "m=1;"), 3U);
  EXPECT_EQ(count(out, "m=0;"), 1U);
  EXPECT_TRUE(out.ends_with("\x1b\\"));
}

TEST(PixelImagesTest, Iterm2ImagesKeepTheCursorWhereItIs) {
  // The size in the answer is that of the raw data, 3, not of its base64 form "YWJj".
  const std::string out = iterm2Image("abc", 720, 18, 25, 1);
  EXPECT_EQ(out,
            "\x1b[25;1H\x1b]1337;File=inline=1;size=3;width=720px;height=18px;"
            "preserveAspectRatio=0;doNotMoveCursor=1:YWJj\a");
}

// --- Only what changed --------------------------------------------------------------

struct ChangeCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  PictureProtocol protocol;
  CellPixels cell;
  std::string image;  // what starts one image in the protocol
  TerminalSize size;  // the screen is centred in it
};

class PixelFrameWriterTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(PixelFrameWriterTest, SendsTheWholePictureFirstThenOnlyTheChangedRow) {
  const ChangeCase& c = GetParam();
  PixelFrameWriter writer({c.protocol, c.cell});
  writer.placeIn(c.size);
  const ScreenPlace place = placeOfScreen(c.size);
  Picture picture = stripedScreen();
  // The first update has nothing to compare with, so it clears the terminal, hides the cursor and
  // sends the whole picture.
  const std::string first = writer.update(picture);
  EXPECT_TRUE(first.starts_with("\x1b[0;40m\x1b[2J\x1b[0m\x1b[?25l"));
  // Sixel sends the full picture as one image, the other two protocols one image for each of the
  // 25 text rows.
  const std::size_t wholeImages = c.protocol == PictureProtocol::Sixel ? 1 : 25;
  EXPECT_EQ(count(first, c.image), wholeImages);
  // An unchanged picture costs no bytes at all.
  EXPECT_EQ(writer.update(picture), "");

  // One character's cell on text row 12 of the EgaVga screen.
  for (int y = 11 * 14; y < 12 * 14; ++y) {
    for (int x = 80; x < 88; ++x) {
      at(picture, x, y) = kWhite;
    }
  }
  const std::string change = writer.update(picture);
  EXPECT_EQ(count(change, c.image), 1U);
  EXPECT_LT(change.size(), 8U * 1024U);
  if (c.protocol == PictureProtocol::Sixel) {
    Picture screen = filled(c.size.columns * c.cell.width, c.size.rows * c.cell.height, kBlack);
    // The cursor goes home first. Those 3 bytes are cut off below, since drawSixels() expects the
    // image's introducer at the very start.
    ASSERT_TRUE(change.starts_with("\x1b[H"));
    drawSixels(change.substr(3), screen);
    Picture scaled;
    scaleToCells(picture, c.cell, scaled);
    // The cell lies on the screen's row 12 (rows 154-167 of 350 are
    // 187-202 of 425); nothing outside that row is touched.
    const int left = place.left * c.cell.width;
    const int above = place.top * c.cell.height;
    for (int y = 0; y < screen.height; ++y) {
      const bool inRow = y / c.cell.height == place.top + 11;
      // Column 100 lies outside the changed cell, whose columns are 80 to 87, so this also shows
      // that the row is sent in its full width.
      ASSERT_TRUE(
          nearly(pixel(screen, left + 100, y), inRow ? pixel(scaled, 100, y - above) : kBlack))
          << y;
    }
  } else {
    // Cursor positions count from 1 and the screen's place from 0: text row 12 is at top + 12 and
    // its first column at left + 1.
    const std::string position =
        "\x1b[" + std::to_string(place.top + 12) + ";" + std::to_string(place.left + 1) + "H";
    EXPECT_TRUE(change.starts_with(position)) << change.substr(0, 20);
    if (c.protocol == PictureProtocol::Kitty) {
      // The id follows the screen's own row and not the terminal's: it is 12 in the centred case
      // too.
      EXPECT_NE(change.find("i=12,"), std::string::npos);
    }
  }
  EXPECT_EQ(writer.update(picture), "");

  // Makes the writer forget what the terminal shows, so the same picture is sent in full again.
  writer.invalidate();
  EXPECT_EQ(count(writer.update(picture), c.image), wholeImages);
}

// In 80 by 25 cells the screen fills the terminal and its place is the top left corner. The larger
// sizes add margins, 121 by 26 with odd remainders that can't be split evenly.
INSTANTIATE_TEST_SUITE_P(
    Protocols, PixelFrameWriterTest,
    testing::Values(
        ChangeCase{"sixel", PictureProtocol::Sixel, kXtermCell, "\x1bP", {80, 25}},
        ChangeCase{"kitty", PictureProtocol::Kitty, kKittyCell, "a=T", {80, 25}},
        ChangeCase{"iterm2", PictureProtocol::Iterm2, kKittyCell, "]1337;", {80, 25}},
        ChangeCase{"sixelCentred", PictureProtocol::Sixel, kXtermCell, "\x1bP", {120, 40}},
        ChangeCase{"kittyCentred", PictureProtocol::Kitty, kKittyCell, "a=T", {120, 40}},
        ChangeCase{"iterm2Centred", PictureProtocol::Iterm2, kKittyCell, "]1337;", {121, 26}}),
    [](const testing::TestParamInfo<ChangeCase>& tested) { return tested.param.name; });

// Where a band's empty leading lines would blank the cells above it, a
// change sends one band from the picture's top down to the changed row.
TEST(PixelFrameWriterTest, BandsFromTheTopReachDownToTheChangeAndNoFurther) {
  PixelFrameWriter writer({PictureProtocol::Sixel, kXtermCell, true});
  writer.placeIn({80, 25});
  Picture picture = stripedScreen();
  writer.update(picture);
  for (int y = 11 * 14; y < 12 * 14; ++y) {
    at(picture, 80, y) = kWhite;
  }
  const std::string change = writer.update(picture);
  EXPECT_EQ(count(change, "\x1bP"), 1U);
  // The band begins at the top of the picture, so the cursor goes home and not to the changed row.
  ASSERT_TRUE(change.starts_with("\x1b[H"));
  Picture screen = filled(80 * kXtermCell.width, 25 * kXtermCell.height, kBlack);
  drawSixels(change.substr(3), screen);
  Picture scaled;
  scaleToCells(picture, kXtermCell, scaled);
  for (int y = 0; y < screen.height; ++y) {
    // Text rows 0 to 11, that is 12 x 17 = 204 pixel rows; from row 204 on the canvas must still
    // be black.
    const bool drawn = y / kXtermCell.height <= 11;
    ASSERT_TRUE(nearly(pixel(screen, 100, y), drawn ? pixel(scaled, 100, y) : kBlack)) << y;
  }
  EXPECT_EQ(writer.update(picture), "");
}

// The typing cursor blinks in the picture as in the window: each change of
// its phase sends its row again, and nothing else changes by itself.
TEST(PixelScreenTest, TheCursorsBlinkSendsOnlyItsRow) {
  ScreenModel model;
  model.mode = DisplayMode::EgaVga;
  model.raster.width = 640;
  model.raster.height = 350;
  model.raster.pixels.assign(640 * 350, 0);
  model.cursorVisible = true;
  model.cursorRow = 13;
  model.cursorColumn = 2;
  PixelScreen pixels({PictureProtocol::Kitty, kKittyCell});
  pixels.take(model);
  EXPECT_EQ(count(pixels.update(Milliseconds{0}), "a=T"), 25U);
  EXPECT_EQ(pixels.update(Milliseconds{100}), "");
  // The answer is a point in time and not a remaining wait: asked at 100 ms, it is still the full
  // half period.
  EXPECT_EQ(pixels.nextChange(Milliseconds{100}), kBlinkHalfPeriod);
  // Cell rows 11-12 of text row 13 are pixel rows 179-180 of 350, which are
  // rows 230-231 of 450: the terminal's row 13.
  const std::string unlit = pixels.update(kBlinkHalfPeriod);
  EXPECT_EQ(count(unlit, "a=T"), 1U);
  EXPECT_TRUE(unlit.starts_with("\x1b[13;1H")) << unlit.substr(0, 10);
  // After a second half period the cursor is lit again, which changes the same single row.
  EXPECT_EQ(count(pixels.update(2 * kBlinkHalfPeriod), "a=T"), 1U);

  model.cursorVisible = false;
  ++model.revision;
  pixels.take(model);
  // The row was last sent with the cursor lit, so hiding the cursor has to send it once more.
  EXPECT_EQ(count(pixels.update(3 * kBlinkHalfPeriod), "a=T"), 1U);
  // Without a cursor there is nothing left that changes by itself, so no next time is given.
  EXPECT_EQ(pixels.nextChange(3 * kBlinkHalfPeriod), std::nullopt);
  EXPECT_EQ(pixels.update(4 * kBlinkHalfPeriod), "");
}

TEST(PixelFrameWriterFarewellTest, EachProtocolRemovesItsImages) {
  // Kitty images are deleted by a command of their own, with q=2 so that no answer comes back to
  // be read as input.
  EXPECT_EQ(PixelFrameWriter({PictureProtocol::Kitty, kKittyCell}).farewell(),
            "\x1b_Ga=d,d=A,q=2\x1b\\");
  // Sixels are gone once the screen is cleared; after that, private mode 80 is switched off.
  EXPECT_EQ(PixelFrameWriter({PictureProtocol::Sixel, kXtermCell}).farewell(), "\x1b[2J\x1b[?80l");
}

}  // namespace
}  // namespace twq
