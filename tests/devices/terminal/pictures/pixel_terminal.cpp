// SPDX-License-Identifier: MIT
#include "devices/terminal/pictures/pixel_terminal.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace twq::testing {
namespace {

// Models a picture-capable terminal for tests: it parses the bytes written to it and keeps the
// state they leave, down to single pixels. take splits the bytes into characters and escape
// sequences and passes them to the handlers, which share the cursor, the current background and
// the display modes. Text colours cells; sixel and iterm2 pictures are painted into one pixel
// layer, while kitty images are stored by id apart from their placements. screen stacks cells,
// layer and placements into one picture, and takeImages reports the rectangles drawn. Expectations
// about the output's form are checked during parsing, so a breach fails the running test.
constexpr std::uint32_t kOtherColour = 0x808080;  // a background that is no black at all
// One sixel character carries a column of six pixels, one per bit, so each line of sixels covers
// six pixel rows.
constexpr int kSixelHeight = 6;

// Reads the parameters of a CSI sequence. An omitted number counts as 0, so ";5" gives {0, 5},
// while an empty list gives no numbers, which lets callers apply their own defaults.
std::vector<int> numbersOf(std::string_view list) {
  std::vector<int> numbers{0};
  bool any = false;
  for (const char c : list) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      numbers.back() = numbers.back() * 10 + (c - '0');
      any = true;
    }
  }
  return any || numbers.size() > 1 ? numbers : std::vector<int>{};
}

// Collects six bits per character and emits a byte whenever eight are there: "TWFu" becomes "Man".
// Characters outside the alphabet, such as the "=" padding or line breaks, are skipped, and
// leftover bits at the end are dropped.
std::string base64Decoded(std::string_view text) {
  const auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') {
      return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
      return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
      return c - '0' + 52;
    }
    return c == '+' ? 62 : c == '/' ? 63 : -1;
  };
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (const char c : text) {
    const int v = value(c);
    if (v < 0) {
      continue;
    }
    // Old bits may shift out at the top without harm, because no more than twelve low bits are
    // still waiting at this point.
    bits = (bits << 6) | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

// The casts through unsigned char keep a byte of 0x80 or more from being sign-extended over its
// neighbours. The caller must make sure that four bytes are there.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// Splits "a=T,i=3" into a map. A piece without "=" is dropped, and of a repeated key the last
// value wins.
std::map<std::string, std::string> keysOf(std::string_view list) {
  std::map<std::string, std::string> keys;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view pair = list.substr(0, comma);
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos) {
      keys[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
    }
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return keys;
}

}  // namespace

// Reads just the kind of PNG the tests expect: paletted, with unfiltered rows. It returns a value,
// so it can only use EXPECT, not ASSERT; after a failed check it carries on with what it has.
Picture decodePng(const std::string& png) {
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  Picture picture;
  std::vector<std::uint32_t> palette;
  std::string data;
  int bits = 8;
  // A chunk takes 12 bytes besides its data: four each for length, type and checksum. The
  // condition therefore leaves room for at least an empty chunk.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = bigEndian(png, at);
    const std::string type = png.substr(at + 4, 4);
    const std::string chunk = png.substr(at + 8, length);
    // The checksum covers the type and the data but not the length, hence the start four bytes in
    // and the length + 4 below.
    const auto* checked = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    EXPECT_EQ(crc32(0, checked, length + 4), bigEndian(png, at + 8 + length)) << type;
    if (type == "IHDR") {
      picture.width = static_cast<int>(bigEndian(chunk, 0));
      picture.height = static_cast<int>(bigEndian(chunk, 4));
      bits = chunk[8];
      EXPECT_TRUE(bits == 1 || bits == 2 || bits == 4 || bits == 8) << bits;
      EXPECT_EQ(chunk[9], 3);  // paletted
    } else if (type == "PLTE") {
      for (std::size_t colour = 0; colour + 2 < chunk.size(); colour += 3) {
        palette.push_back(
            static_cast<std::uint32_t>(static_cast<unsigned char>(chunk[colour])) << 16 |
            static_cast<std::uint32_t>(static_cast<unsigned char>(chunk[colour + 1])) << 8 |
            static_cast<unsigned char>(chunk[colour + 2]));
      }
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks, so it is joined first and
      // unpacked once after the loop.
      data += chunk;
    }
    at += 12 + length;
  }
  // Pixels are packed and each row is rounded up to whole bytes, plus one leading byte for the
  // filter type: 10 pixels of 1 bit need (10 + 7) / 8 + 1 = 3 bytes.
  const auto rowBytes =
      (static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(bits) + 7) / 8 + 1;
  std::vector<Bytef> raw(rowBytes * static_cast<std::size_t>(picture.height));
  // uncompress takes the capacity in size and leaves the unpacked length there, so the second
  // check catches a stream that is too short.
  uLongf size = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(data.data()),
                       static_cast<uLong>(data.size())),
            Z_OK);
  EXPECT_EQ(size, raw.size());
  picture.pixels.clear();
  for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row) {
    EXPECT_EQ(raw[row * rowBytes], 0);  // no filter
    for (std::size_t x = 0; x < static_cast<std::size_t>(picture.width); ++x) {
      const std::size_t bit = x * static_cast<std::size_t>(bits);
      const unsigned byte = raw[row * rowBytes + 1 + bit / 8];
      // The leftmost pixel sits in the highest bits. With 2 bits per pixel, x = 1 starts at bit 2,
      // so the byte is shifted right by 8 - 2 - 2 = 4 and masked with 3.
      const unsigned index = (byte >> (8 - bits - static_cast<int>(bit % 8))) & ((1U << bits) - 1);
      picture.pixels.push_back(palette.at(index));
    }
  }
  return picture;
}

PixelTerminal::PixelTerminal(PixelTerminalSettings settings)
    : settings_(settings),
      cells_(static_cast<std::size_t>(settings.size.columns * settings.size.rows), kOwnBackground),
      layer_(static_cast<std::size_t>(settings.size.columns * settings.cell.width *
                                      settings.size.rows * settings.cell.height)) {}

// Every escape sequence must be complete within one call, as no half-read sequence is kept for the
// next. A failed ASSERT inside a handler leaves only that handler, and this loop goes on with the
// following sequence.
void PixelTerminal::take(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] != '\x1b') {
      print(bytes[at++]);
      continue;
    }
    ASSERT_LT(at + 1, bytes.size()) << "a lone ESC at the end";
    const char kind = bytes[at + 1];
    if (kind == '[') {
      std::size_t end = at + 2;
      // Parameters lie below 0x40; the first byte from 0x40 to 0x7E ends the sequence.
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) {
        ++end;
      }
      ASSERT_LT(end, bytes.size()) << "an unfinished CSI";
      // The slice drops ESC and "[" but keeps the final byte, which control uses to choose the
      // action: "5;7H" for a cursor move.
      control(bytes.substr(at + 2, end - at - 1));
      at = end + 1;
    } else if (kind == 'P' || kind == '_') {
      const std::size_t end = bytes.find("\x1b\\", at);
      ASSERT_NE(end, std::string_view::npos) << "an unfinished string";
      const std::string_view body = bytes.substr(at + 2, end - at - 2);
      if (kind == 'P') {
        sixel(body);
      } else {
        ASSERT_TRUE(body.starts_with("G"));
        kitty(body.substr(1));
      }
      at = end + 2;
    } else if (kind == ']') {
      const std::size_t bell = bytes.find('\a', at);
      ASSERT_NE(bell, std::string_view::npos) << "an unfinished OSC";
      const std::string_view body = bytes.substr(at + 2, bell - at - 2);
      // Other OSC sequences are passed over without effect.
      if (body.starts_with("1337;File=")) {
        iterm2(body);
      }
      at = bell + 1;
    } else {
      FAIL() << "an unknown escape " << kind;
    }
  }
}

void PixelTerminal::control(std::string_view sequence) {
  const char final = sequence.back();
  const bool privateMode = sequence.starts_with("?");
  // Cuts off the final byte and, for a private mode, the leading "?": "?25l" leaves "25".
  const std::vector<int> numbers =
      numbersOf(sequence.substr(privateMode ? 1 : 0, sequence.size() - (privateMode ? 2 : 1)));
  if (privateMode) {
    ASSERT_TRUE(final == 'h' || final == 'l');
    const bool set = final == 'h';
    if (numbers.at(0) == 25) {
      cursorShown_ = set;
    } else if (numbers.at(0) == 80) {
      sixelDisplayMode_ = set;
    }
    return;
  }
  switch (final) {
    case 'H':
      // Rows and columns count from 1 here. Missing parameters mean 1, and 0 or too large a number
      // is pulled onto the screen, since print indexes cells_ with these values.
      row_ = std::clamp(numbers.empty() ? 1 : numbers[0], 1, settings_.size.rows);
      column_ = std::clamp(numbers.size() < 2 ? 1 : numbers[1], 1, settings_.size.columns);
      break;
    case 'J':
      ASSERT_EQ(numbers.at(0), 2);
      clear();
      break;
    case 'm': selectGraphicRendition(numbers.empty() ? std::vector<int>{0} : numbers); break;
    default: FAIL() << "an unexpected CSI " << sequence;
  }
}

// Only the background is tracked. What a colour turns into depends on the configured depth: a
// black counts as exact black, 0, just in the form that belongs to that depth, and as kOtherBlack
// otherwise, so a test can tell the two apart.
void PixelTerminal::selectGraphicRendition(const std::vector<int>& parameters) {
  const ColourDepth form = settings_.colours;
  for (std::size_t at = 0; at < parameters.size(); ++at) {
    const int p = parameters[at];
    if (p == 0 || p == 49) {
      background_ = kOwnBackground;
    } else if (p == 38) {
      // A foreground colour is ignored, but its arguments must be skipped: in 38;5;40 the 40 would
      // otherwise be taken for a background. The indexed form has two arguments after the 38, the
      // RGB form four.
      at += parameters.at(at + 1) == 5 ? 2U : 4U;
    } else if (p == 48 && parameters.at(at + 1) == 5) {
      const int index = parameters.at(at + 2);
      // Index 16 is exact black only with 256 colours; at other depths it is kOtherBlack, as index
      // 0 is at every depth.
      background_ = index == 16 && form == ColourDepth::Colours256 ? 0
                    : index == 16 || index == 0                    ? kOtherBlack
                                                                   : kOtherColour;
      at += 2;
    } else if (p == 48) {
      const auto rgb = static_cast<std::uint32_t>(
          parameters.at(at + 2) << 16 | parameters.at(at + 3) << 8 | parameters.at(at + 4));
      background_ = rgb == 0 && form != ColourDepth::TrueColour ? kOtherBlack : rgb;
      at += 4;
    } else if (p == 40) {
      background_ = form == ColourDepth::Sixteen ? 0 : kOtherBlack;
    } else if ((p > 40 && p <= 47) || (p >= 100 && p <= 107)) {
      background_ = kOtherColour;
    }
  }
}

// Wipes the cells and the painted layer. The cursor and the kitty placements stay; those go only
// through kitty commands.
void PixelTerminal::clear() {
  std::fill(cells_.begin(), cells_.end(),
            settings_.clearsInBackground ? background_ : kOwnBackground);
  std::fill(layer_.begin(), layer_.end(), std::nullopt);
}

void PixelTerminal::print(char c) {
  const auto byte = static_cast<unsigned char>(c);
  ASSERT_TRUE(byte >= ' ' && byte != 0x7F) << "a control character in the output";
  if ((byte & 0xC0) == 0x80) {
    // Only the first byte of a character advances the cursor, so a multi-byte character fills one
    // cell.
    return;  // the rest of a UTF-8 character
  }
  cells_[static_cast<std::size_t>((row_ - 1) * settings_.size.columns + column_ - 1)] = background_;
  // The cursor stops at the last column instead of wrapping, so further characters land in that
  // same cell.
  column_ = std::min(column_ + 1, settings_.size.columns);
}

// Paints an image with its top left corner at the given pixel. Pixels equal to kOwnBackground
// count as transparent and leave the layer as it was; whatever passes the right or bottom edge is
// cut off.
void PixelTerminal::drawLayer(const Picture& image, int left, int top) {
  const int width = settings_.size.columns * settings_.cell.width;
  const int height = settings_.size.rows * settings_.cell.height;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y * image.width + x)];
      if (left + x < width && top + y < height && pixel != kOwnBackground) {
        layer_[static_cast<std::size_t>((top + y) * width + left + x)] = pixel;
      }
    }
  }
}

void PixelTerminal::sixel(std::string_view body) {
  const std::size_t q = body.find('q');
  ASSERT_NE(q, std::string_view::npos);
  ASSERT_EQ(body.substr(0, q), "0;1;0") << "no sixel image with a transparent ground";
  std::string_view data = body.substr(q + 1);
  ASSERT_TRUE(data.starts_with("\"1;1;")) << "no raster attributes";
  // Starts after the quote that opens the raster attributes.
  std::size_t pos = 1;
  // Reads digits from pos and stops on the first other character, so callers step over separators
  // themselves. Without any digit it returns 0.
  const auto number = [&]() {
    int value = 0;
    while (pos < data.size() && std::isdigit(static_cast<unsigned char>(data[pos])) != 0) {
      value = value * 10 + (data[pos++] - '0');
    }
    return value;
  };
  std::vector<int> raster;
  for (int parameter = 0; parameter < 4; ++parameter) {
    raster.push_back(number());
    pos += parameter < 3 ? 1 : 0;
  }
  // Pixels no sixel sets stay transparent: the marker colour is never the
  // tutor's.
  Picture image;
  image.width = raster[2];
  image.height = raster[3];
  image.pixels.assign(static_cast<std::size_t>(image.width * image.height), kOwnBackground);
  std::vector<std::uint32_t> registers(256, 0);
  std::size_t current = 0;
  int x = 0;
  int line = 0;
  // Turns a percentage into a byte, rounding down: 50 becomes 127 and 100 becomes 255.
  const auto scale = [](int percent) { return static_cast<std::uint32_t>(percent * 255 / 100); };
  while (pos < data.size()) {
    const char c = data[pos++];
    if (c == '#') {
      current = static_cast<std::size_t>(number());
      // A register number alone selects a colour; followed by ";" it also defines that colour,
      // which then stays selected.
      if (pos < data.size() && data[pos] == ';') {
        ++pos;
        ASSERT_EQ(number(), 2);  // RGB in percent
        ++pos;
        const int red = number();
        ++pos;
        const int green = number();
        ++pos;
        const int blue = number();
        registers[current] = scale(red) << 16 | scale(green) << 8 | scale(blue);
      }
      continue;
    }
    if (c == '$' || c == '-') {
      // Both go back to the left edge, but "$" stays on the same six rows so another colour can be
      // added, while "-" moves on to the next six.
      x = 0;
      line += c == '-' ? 1 : 0;
      continue;
    }
    int repeat = 1;
    char sixel = c;
    // "!5~" stands for five times "~": the count comes first, then the character to repeat.
    if (c == '!') {
      repeat = number();
      sixel = data[pos++];
    }
    ASSERT_GE(sixel, '?');
    ASSERT_LE(sixel, '~');
    for (int n = 0; n < repeat; ++n, ++x) {
      for (int bit = 0; bit < kSixelHeight; ++bit) {
        const int y = line * kSixelHeight + bit;
        // The character minus "?" gives six bits, the lowest one on top: "A" is 2 and sets only
        // the second row. Only set bits must lie inside the raster, so the last line may hang over
        // when the height is no multiple of six.
        ASSERT_FALSE(((sixel - '?') & (1 << bit)) != 0 && (x >= image.width || y >= image.height))
            << "a pixel outside the raster (" << x << "," << y << ")";
        if (((sixel - '?') & (1 << bit)) != 0) {
          image.pixels[static_cast<std::size_t>(y * image.width + x)] = registers[current];
        }
      }
    }
  }
  // In sixel display mode the image goes to the top left corner and the cursor stays put;
  // otherwise it starts at the cursor's cell.
  const int left = sixelDisplayMode_ ? 0 : (column_ - 1) * settings_.cell.width;
  const int top = sixelDisplayMode_ ? 0 : (row_ - 1) * settings_.cell.height;
  images_.push_back({left, top, image.width, image.height});
  drawLayer(image, left, top);
  if (!sixelDisplayMode_) {
    const int lastRowTop = (settings_.size.rows - 1) * settings_.cell.height;
    // An image that reaches into the last row counts as scrolling. With 24 rows of 20 pixels that
    // row starts at 460, so an image ending at 460 is fine and one ending at 461 is not. Once set
    // here, the flag stays set.
    scrolled_ = scrolled_ || top + image.height > lastRowTop;
    // The cursor lands on the row holding the image's last pixel line: from top 40 with height 30
    // and cells 20 high, (40 + 30 - 1) / 20 + 1 = 4.
    row_ = (top + image.height - 1) / settings_.cell.height + 1;
  }
}

// A command may come in several pieces. The keys of the first one are kept for the whole command,
// later pieces add data and their own "m", and nothing is carried out until a piece arrives
// without m=1.
void PixelTerminal::kitty(std::string_view body) {
  const std::size_t semicolon = body.find(';');
  const std::string_view keys = body.substr(0, semicolon);
  if (kittyKeys_.empty()) {
    kittyKeys_ = std::string(keys);
  }
  if (semicolon != std::string_view::npos) {
    kittyData_ += body.substr(semicolon + 1);
  }
  if (keysOf(keys)["m"] == "1") {
    return;  // more pieces follow
  }
  std::map<std::string, std::string> all = keysOf(kittyKeys_);
  // The collected state is emptied before any check can return early, so a failed command does not
  // leak into the next one.
  const std::string data = std::exchange(kittyData_, {});
  kittyKeys_.clear();
  EXPECT_EQ(all["q"], "2") << "the terminal would answer";
  // Without an action the data is only stored, not shown; "T" stores and places in one go, and "p"
  // places an image stored before.
  const std::string action = all.contains("a") ? all["a"] : "t";
  const int id = all.contains("i") ? std::stoi(all["i"]) : 0;
  const int z = all.contains("z") ? std::stoi(all["z"]) : 0;
  if (action == "T" || action == "t") {
    ASSERT_EQ(all["f"], "100");
    kittyImages_[id] = decodePng(base64Decoded(data));
    placements_.erase(id);  // an image sent again replaces the old one and its placements
  }
  if (action == "T" || action == "p") {
    ASSERT_TRUE(kittyImages_.contains(id)) << "image " << id << " placed before it came";
    EXPECT_EQ(all["C"], "1") << "the placement moves the cursor";
    // There is one placement per id, so placing an image again moves it.
    placements_[id] = {row_, column_, z};
    const Picture& image = kittyImages_[id];
    images_.push_back({(column_ - 1) * settings_.cell.width, (row_ - 1) * settings_.cell.height,
                       image.width, image.height});
  } else if (action == "d") {
    const std::string what = all["d"];
    // The capital letters delete the image data too, the small ones only the placements. No
    // placement may outlive its image, because screen looks the image up with at().
    if (what == "A" || what == "a") {
      placements_.clear();
      if (what == "A") {
        kittyImages_.clear();
      }
    } else {
      ASSERT_TRUE(what == "i" || what == "I");
      placements_.erase(id);
      if (what == "I") {
        kittyImages_.erase(id);
      }
    }
  }
}

// The picture is painted into the same layer as sixels, and the cursor does not move, in line with
// the flag checked here.
void PixelTerminal::iterm2(std::string_view body) {
  const std::size_t colon = body.find(':');
  ASSERT_NE(colon, std::string_view::npos);
  ASSERT_NE(body.find("doNotMoveCursor=1"), std::string_view::npos);
  const Picture image = decodePng(base64Decoded(body.substr(colon + 1)));
  const int left = (column_ - 1) * settings_.cell.width;
  const int top = (row_ - 1) * settings_.cell.height;
  images_.push_back({left, top, image.width, image.height});
  drawLayer(image, left, top);
}

// Composes the view afresh on each call and changes no state. A layer pixel covers the cell
// beneath it, and kitty images are laid over both.
Picture PixelTerminal::screen() const {
  Picture out;
  out.width = settings_.size.columns * settings_.cell.width;
  out.height = settings_.size.rows * settings_.cell.height;
  out.pixels.resize(static_cast<std::size_t>(out.width * out.height));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const auto at = static_cast<std::size_t>(y * out.width + x);
      // Maps a pixel back to its cell: with cells 10 wide and 20 high, x = 25, y = 45 falls in
      // column 2 of row 2, counted from 0.
      const std::uint32_t cell = cells_[static_cast<std::size_t>(
          (y / settings_.cell.height) * settings_.size.columns + x / settings_.cell.width)];
      out.pixels[at] = layer_[at].value_or(cell);
    }
  }
  std::vector<std::pair<int, int>> order;  // z, id
  for (const auto& [id, placement] : placements_) {
    order.emplace_back(placement.z, id);
  }
  // Sorted by z and then by id, so a higher z is painted later and covers a lower one, and equal z
  // values keep a fixed order.
  std::sort(order.begin(), order.end());
  for (const auto& [z, id] : order) {
    const Placement& placement = placements_.at(id);
    const Picture& image = kittyImages_.at(id);
    const int left = (placement.column - 1) * settings_.cell.width;
    const int top = (placement.row - 1) * settings_.cell.height;
    for (int y = 0; y < image.height && top + y < out.height; ++y) {
      for (int x = 0; x < image.width && left + x < out.width; ++x) {
        out.pixels[static_cast<std::size_t>((top + y) * out.width + left + x)] =
            image.pixels[static_cast<std::size_t>(y * image.width + x)];
      }
    }
  }
  return out;
}

// Hands over the rectangles gathered since the last call and empties the list. They are in pixels,
// in drawing order, with the full image size even where the screen cuts it off.
std::vector<PixelRect> PixelTerminal::takeImages() {
  return std::exchange(images_, {});
}

}  // namespace twq::testing
