// SPDX-License-Identifier: MIT
// Builds the embedded code page 437 font: reads three PSF console fonts
// (8, 14 and 16 rows high), picks for every code page 437 code the glyph that
// the font's Unicode table gives to that code's character, and writes a C++
// source defining twq::glyphRows over three constant tables. Fill-in fonts of
// the same design supply glyphs that a main font lacks or only approximates.
// The box-drawing glyphs of codes 179-218 are then composed afresh from each
// height's own │ ║ ─ ═, so that every joint of a frame meets its neighbours.
//
// Usage: twq_fontgen <output.cpp> <8-row.psf> <14-row.psf> <16-row.psf> [<fill-in.psf>...]
// Exit status: 0 done; 1 a file could not be read or written, or the fonts
// lack glyphs the program prints; 2 wrong usage.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "screen/code_page_437.h"

namespace {

constexpr std::array<std::size_t, 3> kHeights{8, 14, 16};
constexpr std::size_t kCodeCount = 256;

// A failure that stops the build; the message names the file at fault.
class BuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Font {
  std::string path;
  std::size_t height = 0;
  std::size_t glyphCount = 0;
  std::vector<std::uint8_t> rows;  // glyphCount * height, one byte a row
  std::unordered_map<char32_t, std::size_t> glyphOfCharacter;  // the first glyph listing it
  std::vector<std::vector<char32_t>> charactersOfGlyph;
};

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw BuildError(path + ": cannot open for reading");
  }
  Bytes data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    throw BuildError(path + ": read failed");
  }
  return data;
}

void requireBytes(const Font& font, const Bytes& data, std::size_t end) {
  if (data.size() < end) {
    throw BuildError(font.path + ": file ends early, not a complete PSF font");
  }
}

std::uint32_t littleEndian32(const Bytes& data, std::size_t offset) {
  return static_cast<std::uint32_t>(data[offset]) |
         static_cast<std::uint32_t>(data[offset + 1]) << 8 |
         static_cast<std::uint32_t>(data[offset + 2]) << 16 |
         static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

void copyGlyphs(Font& font, const Bytes& data, std::size_t offset) {
  const std::size_t size = font.glyphCount * font.height;
  requireBytes(font, data, offset + size);
  const auto first = data.begin() + static_cast<std::ptrdiff_t>(offset);
  font.rows.assign(first, first + static_cast<std::ptrdiff_t>(size));
}

// In both table forms a glyph's entry lists first the single characters it
// draws, then sequences (a letter with combining marks), of no use here.
void addCharacter(Font& font, char32_t character, std::size_t glyph) {
  font.glyphOfCharacter.emplace(character, glyph);
  font.charactersOfGlyph[glyph].push_back(character);
}

// PSF1: UCS-2 little endian, 0xFFFE starts the sequences, 0xFFFF ends the entry.
void readPsf1UnicodeTable(Font& font, const Bytes& data, std::size_t offset) {
  font.charactersOfGlyph.resize(font.glyphCount);
  for (std::size_t glyph = 0; glyph < font.glyphCount; ++glyph) {
    bool inSequences = false;
    for (;;) {
      requireBytes(font, data, offset + 2);
      const auto value = static_cast<char32_t>(data[offset] | data[offset + 1] << 8);
      offset += 2;
      if (value == 0xFFFF) {
        break;
      }
      if (value == 0xFFFE) {
        inSequences = true;
      } else if (!inSequences) {
        addCharacter(font, value, glyph);
      }
    }
  }
}

Font parsePsf1(const std::string& path, const Bytes& data) {
  constexpr std::size_t kHeaderSize = 4;
  constexpr std::uint8_t kMode512 = 0x01;
  constexpr std::uint8_t kModeHasTable = 0x02 | 0x04;
  Font font;
  font.path = path;
  requireBytes(font, data, kHeaderSize);
  const std::uint8_t mode = data[2];
  font.glyphCount = (mode & kMode512) != 0 ? 512 : 256;
  font.height = data[3];
  copyGlyphs(font, data, kHeaderSize);
  if ((mode & kModeHasTable) == 0) {
    throw BuildError(path + ": the font has no Unicode table to find the glyphs by");
  }
  readPsf1UnicodeTable(font, data, kHeaderSize + font.rows.size());
  return font;
}

// Decodes the UTF-8 character at offset and moves offset past it.
char32_t decodeUtf8(const Font& font, const Bytes& data, std::size_t& offset) {
  const std::uint8_t lead = data[offset];
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    length = 1;
    value = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    throw BuildError(font.path + ": invalid UTF-8 in the Unicode table");
  }
  requireBytes(font, data, offset + length);
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = data[offset + i];
    if ((next & 0xC0) != 0x80) {
      throw BuildError(font.path + ": invalid UTF-8 in the Unicode table");
    }
    value = value << 6 | (next & 0x3F);
  }
  offset += length;
  return value;
}

// PSF2: UTF-8, 0xFE starts the sequences, 0xFF ends the entry.
void readPsf2UnicodeTable(Font& font, const Bytes& data, std::size_t offset) {
  font.charactersOfGlyph.resize(font.glyphCount);
  for (std::size_t glyph = 0; glyph < font.glyphCount; ++glyph) {
    bool inSequences = false;
    for (;;) {
      requireBytes(font, data, offset + 1);
      if (data[offset] == 0xFF) {
        ++offset;
        break;
      }
      if (data[offset] == 0xFE) {
        ++offset;
        inSequences = true;
        continue;
      }
      const char32_t character = decodeUtf8(font, data, offset);
      if (!inSequences) {
        addCharacter(font, character, glyph);
      }
    }
  }
}

Font parsePsf2(const std::string& path, const Bytes& data) {
  constexpr std::size_t kHeaderSize = 32;
  constexpr std::uint32_t kFlagHasTable = 0x01;
  Font font;
  font.path = path;
  requireBytes(font, data, kHeaderSize);
  const std::uint32_t headerSize = littleEndian32(data, 8);
  const std::uint32_t flags = littleEndian32(data, 12);
  const std::uint32_t glyphCount = littleEndian32(data, 16);
  const std::uint32_t glyphSize = littleEndian32(data, 20);
  const std::uint32_t height = littleEndian32(data, 24);
  const std::uint32_t width = littleEndian32(data, 28);
  if (headerSize < kHeaderSize) {
    throw BuildError(path + ": damaged PSF2 header");
  }
  if (width != 8 || glyphSize != height) {
    throw BuildError(path + ": glyphs are " + std::to_string(width) +
                     " pixels wide; only 8-pixel glyphs (one byte a row) are supported");
  }
  font.glyphCount = glyphCount;
  font.height = height;
  copyGlyphs(font, data, headerSize);
  if ((flags & kFlagHasTable) == 0) {
    throw BuildError(path + ": the font has no Unicode table to find the glyphs by");
  }
  readPsf2UnicodeTable(font, data, headerSize + font.rows.size());
  return font;
}

Font readFont(const std::string& path) {
  const Bytes data = readFile(path);
  if (data.size() >= 2 && data[0] == 0x36 && data[1] == 0x04) {
    return parsePsf1(path, data);
  }
  if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A &&
      data[3] == 0x86) {
    return parsePsf2(path, data);
  }
  throw BuildError(path + ": not a PSF font (unknown magic number)");
}

// Codes whose glyph is blank anyway, so a font without the character loses nothing.
bool mayBeBlank(std::size_t code) {
  return code == 0 || code == 32 || code == 255;
}

// Codes the program prints: ASCII and the box-drawing block.
bool isPrinted(std::size_t code) {
  return (code >= 32 && code <= 126) || (code >= 176 && code <= 223);
}

std::string describeCode(std::size_t code) {
  const char32_t character = twq::unicodeOf(static_cast<std::uint8_t>(code));
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%3zu 0x%02zX U+%04X", code, code,
                static_cast<unsigned>(character));
  std::string description = text.data();
  if (character > U' ' && character != U'\u00A0') {
    // Quoted, so that a backslash never ends a comment line.
    description += " '";
    twq::appendUtf8(description, character);
    description += "'";
  }
  return description;
}

bool isInCodePage437(char32_t character) {
  static const std::unordered_set<char32_t> characters = [] {
    std::unordered_set<char32_t> all;
    for (std::size_t code = 0; code < kCodeCount; ++code) {
      all.insert(twq::unicodeOf(static_cast<std::uint8_t>(code)));
    }
    return all;
  }();
  return characters.contains(character);
}

// Console fonts save glyphs by letting one glyph stand in for characters
// that look alike: the Uni2 fonts draw ═ with the glyph of ─ and ▲ with that
// of ↑. Code page 437 keeps them apart, so such a shared glyph is used only when
// no font draws the character with a glyph of its own.
bool isStandIn(const Font& font, std::size_t glyph, char32_t character) {
  const std::vector<char32_t>& characters = font.charactersOfGlyph[glyph];
  return std::any_of(characters.begin(), characters.end(), [character](char32_t other) {
    return other != character && isInCodePage437(other);
  });
}

// The rows of the glyph showing a character: the first glyph of its own in
// the fonts, else the first stand-in, else none.
const std::uint8_t* findGlyph(const std::vector<const Font*>& fonts, char32_t character) {
  const std::uint8_t* standIn = nullptr;
  for (const Font* font : fonts) {
    const auto found = font->glyphOfCharacter.find(character);
    if (found == font->glyphOfCharacter.end()) {
      continue;
    }
    const std::uint8_t* rows = font->rows.data() + found->second * font->height;
    if (!isStandIn(*font, found->second, character)) {
      return rows;
    }
    if (standIn == nullptr) {
      standIn = rows;
    }
  }
  return standIn;
}

// Characters that the console fonts lack but draw under another name, with
// the same shape.
constexpr std::array<std::pair<char32_t, char32_t>, 2> kLookAlikes{{
    {U'\u25BA', U'\u25B6'},  // ► black right-pointing pointer as triangle
    {U'\u25C4', U'\u25C0'},  // ◄ black left-pointing pointer as triangle
}};

const std::uint8_t* findGlyphOrLookAlike(const std::vector<const Font*>& fonts,
                                         char32_t character) {
  if (const std::uint8_t* rows = findGlyph(fonts, character)) {
    return rows;
  }
  for (const auto& [missing, lookAlike] : kLookAlikes) {
    if (missing == character) {
      return findGlyph(fonts, lookAlike);
    }
  }
  return nullptr;
}

// The rows of every code page 437 code, 256 * height bytes, from the main
// font of a height and then the fill-in fonts of that height.
Bytes mapCodePage437(const std::vector<const Font*>& fonts,
                     std::vector<std::string>& missingPrinted) {
  const Font& main = *fonts.front();
  Bytes table(kCodeCount * main.height, 0);
  std::string leftBlank;
  for (std::size_t code = 0; code < kCodeCount; ++code) {
    const char32_t character = twq::unicodeOf(static_cast<std::uint8_t>(code));
    if (const std::uint8_t* rows = findGlyphOrLookAlike(fonts, character)) {
      std::copy(rows, rows + main.height,
                table.begin() + static_cast<std::ptrdiff_t>(code * main.height));
    } else if (mayBeBlank(code)) {
      // The table already holds a blank glyph.
    } else if (isPrinted(code)) {
      missingPrinted.push_back(main.path + ": no glyph for code " + describeCode(code));
    } else {
      leftBlank += ' ' + std::to_string(code);
    }
  }
  if (!leftBlank.empty()) {
    std::cerr << "twq_fontgen: warning: " << main.path
              << ": no glyph for these codes, which stay blank:" << leftBlank << '\n';
  }
  return table;
}

// The box-drawing glyphs of codes 179-218 are composed rather than taken:
// the console fonts draw the mixed single/double ones with strokes of their
// own that miss the font's │ ║ ─ ═, so frames built of them show steps.
// Each is drawn from its height's own four lines, as PC box glyphs are.

enum class Line { None, Single, Double };

struct BoxArms {
  std::uint8_t code;
  Line up;
  Line down;
  Line left;
  Line right;
};

constexpr std::uint8_t kFirstBoxCode = 179;
constexpr std::uint8_t kLastBoxCode = 218;

using BoxTable = std::array<BoxArms, kLastBoxCode - kFirstBoxCode + 1>;

constexpr BoxTable kBoxArms = [] {
  using enum Line;
  return BoxTable{{
      {179, Single, Single, None, None},      // │
      {180, Single, Single, Single, None},    // ┤
      {181, Single, Single, Double, None},    // ╡
      {182, Double, Double, Single, None},    // ╢
      {183, None, Double, Single, None},      // ╖
      {184, None, Single, Double, None},      // ╕
      {185, Double, Double, Double, None},    // ╣
      {186, Double, Double, None, None},      // ║
      {187, None, Double, Double, None},      // ╗
      {188, Double, None, Double, None},      // ╝
      {189, Double, None, Single, None},      // ╜
      {190, Single, None, Double, None},      // ╛
      {191, None, Single, Single, None},      // ┐
      {192, Single, None, None, Single},      // └
      {193, Single, None, Single, Single},    // ┴
      {194, None, Single, Single, Single},    // ┬
      {195, Single, Single, None, Single},    // ├
      {196, None, None, Single, Single},      // ─
      {197, Single, Single, Single, Single},  // ┼
      {198, Single, Single, None, Double},    // ╞
      {199, Double, Double, None, Single},    // ╟
      {200, Double, None, None, Double},      // ╚
      {201, None, Double, None, Double},      // ╔
      {202, Double, None, Double, Double},    // ╩
      {203, None, Double, Double, Double},    // ╦
      {204, Double, Double, None, Double},    // ╠
      {205, None, None, Double, Double},      // ═
      {206, Double, Double, Double, Double},  // ╬
      {207, Single, None, Double, Double},    // ╧
      {208, Double, None, Single, Single},    // ╨
      {209, None, Single, Double, Double},    // ╤
      {210, None, Double, Single, Single},    // ╥
      {211, Double, None, None, Single},      // ╙
      {212, Single, None, None, Double},      // ╘
      {213, None, Single, None, Double},      // ╒
      {214, None, Double, None, Single},      // ╓
      {215, Double, Double, Single, Single},  // ╫
      {216, Single, Single, Double, Double},  // ╪
      {217, Single, None, Single, None},      // ┘
      {218, None, Single, None, Single},      // ┌
  }};
}();

// The table lists the codes in order, and every arm ends at a line across it
// or runs on through the glyph: the drawing rules know no stub ending in the
// middle of the cell.
constexpr bool boxTableIsWellFormed() {
  for (std::size_t i = 0; i < kBoxArms.size(); ++i) {
    const BoxArms& box = kBoxArms[i];
    const bool vertical = box.up != Line::None || box.down != Line::None;
    const bool horizontal = box.left != Line::None || box.right != Line::None;
    const bool verticalEnds = (box.up == Line::None) != (box.down == Line::None);
    const bool horizontalEnds = (box.left == Line::None) != (box.right == Line::None);
    if (box.code != kFirstBoxCode + i || (verticalEnds && !horizontal) ||
        (horizontalEnds && !vertical)) {
      return false;
    }
  }
  return true;
}
static_assert(boxTableIsWellFormed());

// A run of pixels across a line: the columns of a vertical stroke or the
// rows of a horizontal one, both ends included.
struct Span {
  std::size_t first = 0;
  std::size_t last = 0;
};

// Where the strokes of the single and the double line lie across them, in
// order from the top or the left.
struct LineStrokes {
  std::vector<Span> single;
  std::vector<Span> doubled;

  const std::vector<Span>& of(Line kind) const { return kind == Line::Double ? doubled : single; }
};

// The two arms of a line through the cell, up and down or left and right.
struct LineArms {
  Line before;
  Line after;

  bool passesThrough() const { return before != Line::None && after != Line::None; }
  Line kind() const { return std::max(before, after); }
};

// The runs of consecutive pixels, among `length`, for which `isSet` holds.
template <typename IsSet>
std::vector<Span> runsOf(std::size_t length, IsSet isSet) {
  std::vector<Span> runs;
  for (std::size_t i = 0; i < length; ++i) {
    if (!isSet(i)) continue;
    if (!runs.empty() && runs.back().last + 1 == i) {
      runs.back().last = i;
    } else {
      runs.push_back({i, i});
    }
  }
  return runs;
}

BuildError cannotCompose(const std::string& path, std::uint8_t code, const std::string& shape) {
  return BuildError(path + ": the glyph of code " + describeCode(code) + " is not " + shape +
                    ", so the box-drawing glyphs cannot be composed from it");
}

// The strokes of a vertical line (│ U+2502, ║ U+2551): `count` runs of
// columns, the same on every row.
std::vector<Span> verticalStrokesOf(const Bytes& table, std::size_t height, std::uint8_t code,
                                    std::size_t count, const std::string& path) {
  const auto rows = table.begin() + static_cast<std::ptrdiff_t>(code * height);
  const std::uint8_t top = *rows;
  const std::vector<Span> strokes =
      runsOf(8, [top](std::size_t column) { return (top >> (7 - column) & 1) != 0; });
  if (strokes.size() != count || !std::all_of(rows, rows + static_cast<std::ptrdiff_t>(height),
                                              [top](std::uint8_t row) { return row == top; })) {
    throw cannotCompose(path, code, std::to_string(count) + " straight vertical stroke(s)");
  }
  return strokes;
}

// The strokes of a horizontal line (─ U+2500, ═ U+2550): `count` runs of
// full rows, and nothing else.
std::vector<Span> horizontalStrokesOf(const Bytes& table, std::size_t height, std::uint8_t code,
                                      std::size_t count, const std::string& path) {
  const auto rows = table.begin() + static_cast<std::ptrdiff_t>(code * height);
  const std::vector<Span> strokes = runsOf(
      height, [rows](std::size_t row) { return rows[static_cast<std::ptrdiff_t>(row)] == 0xFF; });
  if (strokes.size() != count ||
      !std::all_of(rows, rows + static_cast<std::ptrdiff_t>(height),
                   [](std::uint8_t row) { return row == 0 || row == 0xFF; })) {
    throw cannotCompose(path, code, std::to_string(count) + " full-width horizontal stroke(s)");
  }
  return strokes;
}

// How far along its line one stroke of an arm reaches, from the arm's edge
// of the cell (the top or left one for `before`). `stroke` counts the arm's
// strokes from the top or left; `across` is the line meeting this one, whose
// strokes lie in `acrossStrokes`.
Span armReach(Line kind, bool before, std::size_t stroke, LineArms along, LineArms across,
              const LineStrokes& acrossStrokes, std::size_t length) {
  const auto reachTo = [&](const Span& stop) {
    return before ? Span{0, stop.last} : Span{stop.first, length - 1};
  };
  const std::vector<Span>& met = acrossStrokes.of(across.kind());
  const Line acrossOnThisSide = stroke == 0 ? across.before : across.after;
  // Double lines meeting: each stroke turns into the stroke beside it, which
  // leaves the gaps that keep the two lines of a double frame apart.
  if (kind == Line::Double && acrossOnThisSide == Line::Double) {
    return reachTo(before ? met.front() : met.back());
  }
  if (along.passesThrough()) {
    return {0, length - 1};
  }
  // Ending at a line that goes on: touch its near stroke, so that the gap of
  // a double line stays open. Ending at a corner: reach across to the far
  // stroke, so that both strokes of the other arm are joined.
  if (across.passesThrough()) {
    return reachTo(before ? met.front() : met.back());
  }
  return reachTo(before ? met.back() : met.front());
}

// Sets the pixels of one line's arms; `set(along, across)` sets one pixel.
template <typename SetPixel>
void drawLine(LineArms along, LineArms across, const LineStrokes& alongStrokes,
              const LineStrokes& acrossStrokes, std::size_t length, SetPixel set) {
  for (const bool before : {true, false}) {
    const Line kind = before ? along.before : along.after;
    if (kind == Line::None) continue;
    const std::vector<Span>& strokes = alongStrokes.of(kind);
    for (std::size_t stroke = 0; stroke < strokes.size(); ++stroke) {
      const Span reach = armReach(kind, before, stroke, along, across, acrossStrokes, length);
      for (std::size_t a = reach.first; a <= reach.last; ++a) {
        for (std::size_t c = strokes[stroke].first; c <= strokes[stroke].last; ++c) {
          set(a, c);
        }
      }
    }
  }
}

void composeBoxDrawing(Bytes& table, std::size_t height, const std::string& path) {
  const LineStrokes vertical{verticalStrokesOf(table, height, 179, 1, path),
                             verticalStrokesOf(table, height, 186, 2, path)};
  const LineStrokes horizontal{horizontalStrokesOf(table, height, 196, 1, path),
                               horizontalStrokesOf(table, height, 205, 2, path)};
  for (const BoxArms& box : kBoxArms) {
    Bytes glyph(height, 0);
    const LineArms upDown{box.up, box.down};
    const LineArms leftRight{box.left, box.right};
    drawLine(upDown, leftRight, vertical, horizontal, height,
             [&](std::size_t row, std::size_t column) { glyph[row] |= 0x80 >> column; });
    drawLine(leftRight, upDown, horizontal, vertical, 8,
             [&](std::size_t column, std::size_t row) { glyph[row] |= 0x80 >> column; });
    std::copy(glyph.begin(), glyph.end(),
              table.begin() + static_cast<std::ptrdiff_t>(box.code * height));
  }
}

void writeTable(std::ostream& out, std::size_t height, const Bytes& table) {
  out << "static constexpr std::array<std::uint8_t, 256 * " << height << "> kRows" << height
      << "{\n";
  for (std::size_t code = 0; code < kCodeCount; ++code) {
    out << "   ";
    for (std::size_t row = 0; row < height; ++row) {
      std::array<char, 8> byte{};
      std::snprintf(byte.data(), byte.size(), " 0x%02X,", table[code * height + row]);
      out << byte.data();
    }
    out << "  // " << describeCode(code) << '\n';
  }
  out << "};\n\n";
}

std::string generateSource(const std::vector<std::string>& sourceNames,
                           const std::vector<Bytes>& tables) {
  std::ostringstream out;
  out << "// Generated by twq_fontgen from";
  for (const std::string& name : sourceNames) {
    out << ' ' << name;
  }
  out << ".\n// Do not edit: the build writes it again. One line per code page 437 code,\n"
         "// its rows from the top, the leftmost pixel in the high bit. Codes 179-218\n"
         "// are composed from the │ ║ ─ ═ of their height.\n\n"
         "#include <array>\n"
         "#include <cstdint>\n"
         "#include <span>\n\n"
         "#include \"screen/font.h\"\n\n"
         "namespace twq {\n\n";
  for (std::size_t i = 0; i < kHeights.size(); ++i) {
    writeTable(out, kHeights[i], tables[i]);
  }
  out << "std::span<const std::uint8_t> glyphRows(GlyphHeight height, std::uint8_t code) {\n"
         "  const auto rows = static_cast<std::size_t>(height);\n"
         "  const auto offset = code * rows;\n"
         "  switch (height) {\n"
         "    case GlyphHeight::Eight: return std::span(kRows8).subspan(offset, rows);\n"
         "    case GlyphHeight::Fourteen: return std::span(kRows14).subspan(offset, rows);\n"
         "    case GlyphHeight::Sixteen: return std::span(kRows16).subspan(offset, rows);\n"
         "  }\n"
         "  return {};\n"
         "}\n\n"
         "}  // namespace twq\n";
  return out.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    throw BuildError(path + ": cannot open for writing");
  }
  out << text;
  out.close();
  if (!out) {
    std::remove(path.c_str());
    throw BuildError(path + ": write failed");
  }
}

Font readFontOfHeight(const std::string& path, std::size_t height) {
  Font font = readFont(path);
  if (font.height != height) {
    throw BuildError(path + ": glyphs are " + std::to_string(font.height) +
                     " rows high, expected " + std::to_string(height));
  }
  return font;
}

void run(const std::string& outputPath, const std::vector<std::string>& mainPaths,
         const std::vector<std::string>& fillInPaths) {
  std::vector<Font> mains;
  for (std::size_t i = 0; i < kHeights.size(); ++i) {
    mains.push_back(readFontOfHeight(mainPaths[i], kHeights[i]));
  }
  std::vector<Font> fillIns;
  for (const std::string& path : fillInPaths) {
    fillIns.push_back(readFont(path));
    if (std::find(kHeights.begin(), kHeights.end(), fillIns.back().height) == kHeights.end()) {
      throw BuildError(path + ": glyphs are " + std::to_string(fillIns.back().height) +
                       " rows high; a fill-in font must be 8, 14 or 16 rows high");
    }
  }
  std::vector<Bytes> tables;
  std::vector<std::string> missingPrinted;
  for (const Font& main : mains) {
    std::vector<const Font*> fonts{&main};
    for (const Font& fillIn : fillIns) {
      if (fillIn.height == main.height) {
        fonts.push_back(&fillIn);
      }
    }
    tables.push_back(mapCodePage437(fonts, missingPrinted));
  }
  if (!missingPrinted.empty()) {
    std::string message = "the fonts lack glyphs that the program prints:";
    for (const std::string& line : missingPrinted) {
      message += "\n  " + line;
    }
    throw BuildError(message);
  }
  for (std::size_t i = 0; i < tables.size(); ++i) {
    composeBoxDrawing(tables[i], kHeights[i], mainPaths[i]);
  }
  std::vector<std::string> sourceNames;
  for (const std::vector<std::string>* paths : {&mainPaths, &fillInPaths}) {
    for (const std::string& path : *paths) {
      sourceNames.push_back(std::filesystem::path(path).filename().string());
    }
  }
  writeFile(outputPath, generateSource(sourceNames, tables));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() < 1 + kHeights.size()) {
    std::cerr << "usage: twq_fontgen <output.cpp> <8-row.psf> <14-row.psf> <16-row.psf> "
                 "[<fill-in.psf>...]\n"
                 "  A fill-in font, of the same design, supplies the glyphs that the main font\n"
                 "  of its height lacks or draws only with a glyph shared by other characters.\n";
    return 2;
  }
  const auto firstFillIn = arguments.begin() + 1 + kHeights.size();
  try {
    run(arguments[0], {arguments.begin() + 1, firstFillIn}, {firstFillIn, arguments.end()});
  } catch (const std::exception& error) {
    std::cerr << "twq_fontgen: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
