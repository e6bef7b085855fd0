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
  for (const std::uint8_t blank : {0, 32, 255}) {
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

INSTANTIATE_TEST_SUITE_P(AllHeights, FontTest,
                         ::testing::Values(GlyphHeight::Eight, GlyphHeight::Fourteen,
                                           GlyphHeight::Sixteen),
                         [](const ::testing::TestParamInfo<GlyphHeight>& info) {
                           return "Rows" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
}  // namespace twq
