// SPDX-License-Identifier: MIT
#include "screen/font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace twq {
namespace {

using Rows = std::vector<std::uint8_t>;

constexpr std::uint8_t kFullRow = 0xFF;
constexpr std::uint8_t kRightmostPixel = 0x01;

// The glyphs are checked by their shapes, for every height, so that a glyph
// taken for the wrong character, a wrong height or a mirrored bit order shows.
class FontTest : public ::testing::TestWithParam<GlyphHeight> {
 protected:
  static std::size_t height() { return static_cast<std::size_t>(GetParam()); }

  static Rows rowsOf(std::uint8_t code) {
    const auto rows = glyphRows(GetParam(), code);
    return {rows.begin(), rows.end()};
  }

  static std::vector<std::size_t> rowsWhere(const Rows& rows, auto condition) {
    std::vector<std::size_t> found;
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (condition(rows[row])) found.push_back(row);
    }
    return found;
  }

  static std::vector<std::size_t> fullRows(const Rows& rows) {
    return rowsWhere(rows, [](std::uint8_t row) { return row == kFullRow; });
  }

  static std::size_t inkedRowCount(const Rows& rows) {
    return rowsWhere(rows, [](std::uint8_t row) { return row != 0; }).size();
  }
};

// Runs of set pixels in a row: a single line has one, a double line two.
int strokesIn(std::uint8_t row) {
  int strokes = 0;
  bool inStroke = false;
  for (int bit = 7; bit >= 0; --bit) {
    const bool set = (row >> bit & 1) != 0;
    if (set && !inStroke) ++strokes;
    inStroke = set;
  }
  return strokes;
}

TEST_P(FontTest, EveryGlyphHasOneRowPerPixelOfHeight) {
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(glyphRows(GetParam(), static_cast<std::uint8_t>(code)).size(), height())
        << "code " << code;
  }
}

TEST_P(FontTest, BlanksAreEmptyAndLettersAreDistinct) {
  for (const std::uint8_t blank : {std::uint8_t{0}, std::uint8_t{32}, std::uint8_t{255}}) {
    EXPECT_EQ(inkedRowCount(rowsOf(blank)), 0u) << "code " << int{blank};
  }
  const Rows capitalA = rowsOf('A');
  const Rows smallX = rowsOf('x');
  EXPECT_GT(inkedRowCount(capitalA), 0u);
  EXPECT_GT(inkedRowCount(smallX), 0u);
  EXPECT_NE(capitalA, smallX);
}

struct LineCase {
  std::uint8_t code;
  int strokes;
};

// ─ and ═: full rows, separated, and nothing else; a font that draws ═ with
// the glyph of ─ fails here.
TEST_P(FontTest, HorizontalLinesAreSeparateFullRowsOnly) {
  for (const LineCase line : {LineCase{196, 1}, LineCase{205, 2}}) {
    const Rows rows = rowsOf(line.code);
    const std::vector<std::size_t> full = fullRows(rows);
    ASSERT_EQ(full.size(), static_cast<std::size_t>(line.strokes)) << "code " << int{line.code};
    EXPECT_EQ(inkedRowCount(rows), full.size()) << "code " << int{line.code};
    if (full.size() == 2) {
      EXPECT_GT(full[1], full[0] + 1) << "code " << int{line.code};
    }
  }
}

// │ and ║: the same columns on every row, so that lines stacked in a column
// join without a gap.
TEST_P(FontTest, VerticalLinesAreTheSameColumnsOnEveryRow) {
  for (const LineCase line : {LineCase{179, 1}, LineCase{186, 2}}) {
    const Rows rows = rowsOf(line.code);
    EXPECT_EQ(rows, Rows(height(), rows.front())) << "code " << int{line.code};
    EXPECT_EQ(strokesIn(rows.front()), line.strokes) << "code " << int{line.code};
  }
}

TEST_P(FontTest, FullBlockIsAllSet) {
  EXPECT_EQ(rowsOf(219), Rows(height(), kFullRow));
}

// ╔ reaches only the bottom and the right edge, where it meets ║ and ═.
TEST_P(FontTest, DoubleTopLeftCornerJoinsTheDoubleLines) {
  const Rows corner = rowsOf(201);
  EXPECT_EQ(corner.front(), 0);
  EXPECT_TRUE(rowsWhere(corner, [](std::uint8_t row) { return (row & 0x80) != 0; }).empty());
  EXPECT_EQ(corner.back(), rowsOf(186).back());
  EXPECT_EQ(rowsWhere(corner, [](std::uint8_t row) { return (row & kRightmostPixel) != 0; }),
            fullRows(rowsOf(205)));
}

enum class Arm { None, Single, Double };

struct BoxCase {
  std::uint8_t code;
  Arm up;
  Arm down;
  Arm left;
  Arm right;
};

// The pixels of one column, top row first.
Rows columnOf(const Rows& rows, int bit) {
  Rows column;
  for (const std::uint8_t row : rows) column.push_back(row >> bit & 1);
  return column;
}

// A frame is drawn by setting box characters side by side, so every edge a
// line leaves by must carry exactly the strokes of the line it meets next
// door (│ ║ above and below, ─ ═ to the sides), and an edge no line leaves
// by must stay blank, else the frame shows steps and stray pixels.
TEST_P(FontTest, BoxDrawingArmsJoinTheLinesNextDoor) {
  using enum Arm;
  constexpr std::uint8_t kLeftmostBit = 7;
  constexpr std::uint8_t kRightmostBit = 0;
  const Rows blank(height(), 0);
  const auto vertical = [&](Arm arm) {
    return arm == None ? blank : rowsOf(arm == Single ? 179 : 186);
  };
  const auto horizontal = [&](Arm arm) {
    return arm == None ? blank : rowsOf(arm == Single ? 196 : 205);
  };
  constexpr BoxCase kCases[] = {
      {201, None, Double, None, Double},      // ╔
      {187, None, Double, Double, None},      // ╗
      {200, Double, None, None, Double},      // ╚
      {188, Double, None, Double, None},      // ╝
      {204, Double, Double, None, Double},    // ╠
      {185, Double, Double, Double, None},    // ╣
      {203, None, Double, Double, Double},    // ╦
      {202, Double, None, Double, Double},    // ╩
      {206, Double, Double, Double, Double},  // ╬
      {205, None, None, Double, Double},      // ═
      {186, Double, Double, None, None},      // ║
      {215, Double, Double, Single, Single},  // ╫
      {216, Single, Single, Double, Double},  // ╪
      {199, Double, Double, None, Single},    // ╟
      {182, Double, Double, Single, None},    // ╢
      {210, None, Double, Single, Single},    // ╥
      {208, Double, None, Single, Single},    // ╨
      {198, Single, Single, None, Double},    // ╞
      {181, Single, Single, Double, None},    // ╡
      {197, Single, Single, Single, Single},  // ┼
      {195, Single, Single, None, Single},    // ├
      {180, Single, Single, Single, None},    // ┤
      {194, None, Single, Single, Single},    // ┬
      {193, Single, None, Single, Single},    // ┴
      {218, None, Single, None, Single},      // ┌
      {191, None, Single, Single, None},      // ┐
      {192, Single, None, None, Single},      // └
      {217, Single, None, Single, None},      // ┘
      {196, None, None, Single, Single},      // ─
      {179, Single, Single, None, None},      // │
  };
  for (const BoxCase& box : kCases) {
    const Rows rows = rowsOf(box.code);
    EXPECT_EQ(rows.front(), vertical(box.up).front()) << "top edge of code " << int{box.code};
    EXPECT_EQ(rows.back(), vertical(box.down).back()) << "bottom edge of code " << int{box.code};
    EXPECT_EQ(columnOf(rows, kLeftmostBit), columnOf(horizontal(box.left), kLeftmostBit))
        << "left edge of code " << int{box.code};
    EXPECT_EQ(columnOf(rows, kRightmostBit), columnOf(horizontal(box.right), kRightmostBit))
        << "right edge of code " << int{box.code};
  }
}

INSTANTIATE_TEST_SUITE_P(AllHeights, FontTest,
                         ::testing::Values(GlyphHeight::Eight, GlyphHeight::Fourteen,
                                           GlyphHeight::Sixteen),
                         [](const ::testing::TestParamInfo<GlyphHeight>& tested) {
                           return "Rows" + std::to_string(static_cast<int>(tested.param));
                         });

}  // namespace
}  // namespace twq
