// SPDX-License-Identifier: MIT
#include "screen/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/ppm_picture.h"

namespace twq {
namespace {

// Checks lines, boxes, flood fills and arcs by the pixels they leave on a blank raster, with no
// screen or device involved. A test builds a TestScreen, draws through its canvas, and reads back
// the set of pixels of one colour to compare with geometry worked out separately or with a second
// drawing. Flood fill also serves as a probe: it shows whether an ellipse's outline is closed. A
// TestScreen writes its picture when it is destroyed, so it has to outlive the checks whose
// failures it should illustrate.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using Point = std::pair<int, int>;  // (x, y)
using PointSet = std::set<Point>;

// A blank raster of a graphics mode. When a check fails while it exists, the
// raster is written to /tmp as a PPM so the faulty drawing can be looked at.
class TestScreen {
 public:
  // The raster is sized by hand because no screen sets the mode here. The failure count is noted
  // at the start, so that only failures during this object's life cause a picture, not those of an
  // earlier case in the same test.
  explicit TestScreen(DisplayMode mode, std::string label = "") : label_(std::move(label)) {
    model.mode = mode;
    model.raster.width = 640;
    model.raster.height = mode == DisplayMode::Cga ? 200 : 350;
    model.raster.pixels.assign(640u * static_cast<std::size_t>(model.raster.height), 0);
    failuresAtStart_ = failureCount();
  }
  // The canvas draws into this object's own model; a copy's canvas could go on drawing into the
  // original.
  TestScreen(const TestScreen&) = delete;
  TestScreen& operator=(const TestScreen&) = delete;
  ~TestScreen() {
    if (failureCount() > failuresAtStart_) writeImage();
  }

  ScreenModel model;
  // Must stay below model, since members are initialised in the order they are declared. The
  // constructor body sizes the raster only after the canvas exists, so the canvas has to take the
  // size from the model when it draws.
  RasterCanvas canvas{model};

  // Matches one colour number exactly, so an outline and its fill can be read apart. The set is
  // ordered by x, then y, which std::includes relies on further down.
  [[nodiscard]] PointSet pixelsOf(std::uint8_t colour) const {
    PointSet points;
    for (int y = 0; y < model.raster.height; ++y) {
      for (int x = 0; x < model.raster.width; ++x) {
        if (model.raster.at(x, y) == colour) points.insert({x, y});
      }
    }
    return points;
  }
  // Resets only the pixels; the mode, size and printed flags stay as they are.
  void clear() { std::fill(model.raster.pixels.begin(), model.raster.pixels.end(), 0); }

 private:
  // GoogleTest records a part for a failed check and none for a passed EXPECT or ASSERT, so this
  // number grows with failures. It works only while a test runs, because current_test_info is null
  // outside one.
  static int failureCount() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  }

  void writeImage() const {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The label keeps the pictures of several screens in one test apart; screens without one share
    // a name, and the last written wins.
    std::string name = std::string("/tmp/twq_drawing_") + info->test_suite_name() + "_" +
                       info->name() + (label_.empty() ? "" : "_" + label_) + ".ppm";
    // Case names such as "shallow rising" contain spaces, which would be awkward in a file name.
    std::replace(name.begin(), name.end(), ' ', '_');
    testing::writePpm(model, name);
    std::cerr << "raster written to " << name << '\n';
  }

  std::string label_;
  int failuresAtStart_ = 0;
};

// Spreads from the first point to neighbours on all eight sides and compares the number reached
// with the whole. An empty set counts as connected.
bool eightConnected(const PointSet& points) {
  if (points.empty()) return true;
  PointSet reached{*points.begin()};
  std::vector<Point> pending{*points.begin()};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Point next{x + dx, y + dy};
        // insert reports true only the first time a point is added, so each point is queued once
        // and the loop ends.
        if (points.contains(next) && reached.insert(next).second) pending.push_back(next);
      }
    }
  }
  return reached.size() == points.size();
}

// ---------------------------------------------------------------- lines

struct LineCase {
  // Labels both the failure message and the picture's file name.
  const char* name;
  int x1, y1, x2, y2;
};

TEST(DrawLine, IsTheRoundedIdealLineInEveryDirectionAndTheSameReversed) {
  const LineCase cases[] = {
      {"point", 5, 5, 5, 5},
      {"horizontal", 10, 20, 200, 20},
      {"vertical", 30, 5, 30, 300},
      {"diagonal", 0, 0, 100, 100},
      {"shallow rising", 10, 47, 300, 10},
      {"shallow falling", 20, 10, 300, 80},
      {"steep", 50, 10, 61, 340},
      {"steep leftwards", 600, 20, 590, 330},
      {"nearly diagonal", 100, 100, 140, 139},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestScreen forwards(DisplayMode::EgaVga, std::string(c.name) + "_forwards");
    drawLine(forwards.canvas, c.x1, c.y1, c.x2, c.y2, 15);
    const PointSet pixels = forwards.pixelsOf(15);

    const int dx = c.x2 - c.x1;
    const int dy = c.y2 - c.y1;
    const bool steep = std::abs(dy) > std::abs(dx);
    const int length = std::max(std::abs(dx), std::abs(dy));
    // Both ends are drawn: "shallow falling" spans 280 columns and 70 rows, which makes 281
    // pixels.
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(length + 1));
    EXPECT_TRUE(pixels.contains({c.x1, c.y1}));
    EXPECT_TRUE(pixels.contains({c.x2, c.y2}));
    for (const auto& [x, y] : pixels) {
      // One pixel per step along the longer axis, at most half a pixel off
      // the ideal line across it.
      const float along = static_cast<float>(steep ? y - c.y1 : x - c.x1);
      const float across = static_cast<float>(steep ? x - c.x1 : y - c.y1);
      // The single point has length 0 and would divide zero by zero. For "steep", 11 columns over
      // 330 rows, a pixel 30 rows down should lie 30 * 11 / 330 = 1 column across.
      const float ideal = length == 0 ? 0.0f
                                      : along * static_cast<float>(steep ? dx : dy) /
                                            static_cast<float>(steep ? dy : dx);
      // Exactly half is allowed, so a tie may go either way. "Nearly diagonal" has one: 20 steps
      // along, the ideal is 20 * 39 / 40 = 19.5.
      EXPECT_LE(std::abs(across - ideal), 0.5f) << "pixel " << x << "," << y;
    }

    TestScreen backwards(DisplayMode::EgaVga, std::string(c.name) + "_backwards");
    drawLine(backwards.canvas, c.x2, c.y2, c.x1, c.y1, 15);
    // Equal sets mean that ties fall on the same pixel whichever end the line starts from.
    EXPECT_EQ(backwards.pixelsOf(15), pixels);
  }
}

TEST(DrawLine, PartlyOffTheRasterDrawsJustItsInsidePixels) {
  struct ClippedCase {
    const char* name;
    LineCase line;
    // For the first case, (-20, -10) to (100, 50) moved by (30, 20) becomes (10, 10) to (130, 70),
    // where nothing is cut off.
    int shiftX, shiftY;  // moves the line wholly inside
  };
  const ClippedCase cases[] = {
      {"over the top left corner", {"", -20, -10, 100, 50}, 30, 20},
      {"over the bottom right corner", {"", 600, 300, 700, 400}, -100, -100},
      {"steep over the top", {"", 320, -50, 330, 290}, 0, 50},
      {"shallow over the left edge", {"", -300, 100, 200, 130}, 350, 0},
  };
  for (const ClippedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestScreen clipped(DisplayMode::EgaVga, std::string(c.name) + "_clipped");
    drawLine(clipped.canvas, c.line.x1, c.line.y1, c.line.x2, c.line.y2, 15);
    TestScreen whole(DisplayMode::EgaVga, std::string(c.name) + "_whole");
    drawLine(whole.canvas, c.line.x1 + c.shiftX, c.line.y1 + c.shiftY, c.line.x2 + c.shiftX,
             c.line.y2 + c.shiftY, 15);

    PointSet expected;
    for (const auto& [x, y] : whole.pixelsOf(15)) {
      // Moves each pixel of the whole line back and keeps those on the raster. A line restarted
      // from a rounded point at the edge could take other pixels than these.
      if (clipped.canvas.contains(x - c.shiftX, y - c.shiftY)) {
        expected.insert({x - c.shiftX, y - c.shiftY});
      }
    }
    // Without this, two empty sets would match and the case would prove nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(clipped.pixelsOf(15), expected);
  }
}

TEST(DrawLine, FarOutsideEndsStillDrawTheCrossingAndOutsideLinesNothing) {
  TestScreen screen(DisplayMode::EgaVga);
  // The ends lie beyond both sides, so the visible part is the full row, columns 0 to 639.
  drawLine(screen.canvas, -1000, 175, 1700, 175, 15);
  PointSet row;
  for (int x = 0; x < 640; ++x) row.insert({x, 175});
  EXPECT_EQ(screen.pixelsOf(15), row);

  screen.clear();
  drawLine(screen.canvas, -50, -50, -10, -10, 15);
  // Column 640 is the first one past the right edge, so even the nearer end draws nothing.
  drawLine(screen.canvas, 640, 0, 700, 349, 15);
  EXPECT_TRUE(screen.pixelsOf(15).empty());
}

TEST(DrawLine, EndsAtTheFarthestCoordinatesDrawOnlyTheCrossing) {
  constexpr int kLow = std::numeric_limits<int>::min();
  constexpr int kHigh = std::numeric_limits<int>::max();
  TestScreen screen(DisplayMode::EgaVga);
  // The distance between these ends is 4294967295, too large for int, and walking it pixel by
  // pixel would take over four billion steps.
  drawLine(screen.canvas, kLow, 175, kHigh, 175, 15);
  PointSet row;
  for (int x = 0; x < 640; ++x) row.insert({x, 175});
  EXPECT_EQ(screen.pixelsOf(15), row);

  screen.clear();
  drawLine(screen.canvas, kHigh, kHigh, kLow, kLow, 15);
  PointSet diagonal;
  // Both ends have x equal to y, so the line crosses the raster at (0, 0) to (349, 349), ending at
  // the bottom row.
  for (int y = 0; y < 350; ++y) diagonal.insert({y, y});
  EXPECT_EQ(screen.pixelsOf(15), diagonal);

  screen.clear();
  drawLine(screen.canvas, 5, kLow, 5, kHigh, 15);
  // One pixel for each of the 350 rows.
  EXPECT_EQ(screen.pixelsOf(15).size(), 350U);
}

TEST(DrawBox, DrawsExactlyTheFourEdgesWhicheverCornersAreGiven) {
  PointSet edges;
  // The corners are inserted twice, which the set absorbs: 2 * 41 + 2 * 21 - 4 makes 120 pixels.
  for (int x = 10; x <= 50; ++x) edges.insert({x, 20}), edges.insert({x, 40});
  for (int y = 20; y <= 40; ++y) edges.insert({10, y}), edges.insert({50, y});

  // Top left first, bottom right first, then bottom left to top right.
  const int corners[][4] = {{10, 20, 50, 40}, {50, 40, 10, 20}, {10, 40, 50, 20}};
  for (const auto& corner : corners) {
    TestScreen screen(DisplayMode::EgaVga);
    drawBox(screen.canvas, corner[0], corner[1], corner[2], corner[3], 15);
    EXPECT_EQ(screen.pixelsOf(15), edges) << corner[0] << "," << corner[1];
  }
}

// ------------------------------------------------------- printed flags

TEST(RasterCanvasTest, ClearsThePrintedFlagOfExactlyTheCellsItDrawsIn) {
  for (const DisplayMode mode : {DisplayMode::EgaVga, DisplayMode::Cga}) {
    SCOPED_TRACE(mode == DisplayMode::Cga ? "Cga" : "EgaVga");
    TestScreen screen(mode);
    // With every flag set beforehand, a flag found off can only come from the drawing.
    screen.model.printed.fill(true);
    const int cellHeight = screen.model.cellHeight();

    drawLine(screen.canvas, 3, 3, 100, 60, 1);
    // Starts left of the raster and runs along text row 6, so only the part from column 1 on may
    // clear flags.
    screen.canvas.plotRun(-20, 200, 5 * cellHeight + 2, 1);
    drawArc(screen.canvas, 400, 100, 50, 1, 0.0f, kTwoPi, 128);
    // The very last pixel, which belongs to the last cell of the last row.
    screen.canvas.plot(639, screen.model.raster.height - 1, 1);
    // Integer division takes -1 / 8 to 0, so an unchecked plot here would clear a flag in column 1
    // without drawing anything. The run at y -3 likewise must touch no cell.
    screen.canvas.plot(-1, 10, 1);
    screen.canvas.plotRun(600, 700, -3, 1);

    int cleared = 0;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        bool drawnIn = false;
        for (int y = (row - 1) * cellHeight; y < row * cellHeight; ++y) {
          for (int x = (column - 1) * kCellWidth; x < column * kCellWidth; ++x) {
            drawnIn = drawnIn || screen.model.raster.at(x, y) != 0;
          }
        }
        // The flag is compared with the pixels themselves: any pixel other than 0 counts as drawn,
        // which is why the shapes above use colour 1.
        EXPECT_EQ(screen.model.printed[ScreenModel::cellIndex(row, column)], !drawnIn)
            << "row " << row << " column " << column;
        cleared += drawnIn ? 1 : 0;
      }
    }
    // Makes sure the shapes really covered a fair number of cells, so the comparison was not all
    // blanks.
    EXPECT_GT(cleared, 40);
    // Drawing straight on the canvas leaves the model's revision as it was.
    EXPECT_EQ(screen.model.revision, 0u);
  }
}

// ---------------------------------------------------------- flood fill

TEST(FloodFill, FillsTheInsideOfABoxAndNothingElse) {
  TestScreen screen(DisplayMode::EgaVga);
  drawBox(screen.canvas, 100, 100, 200, 150, 15);
  drawLine(screen.canvas, 300, 0, 300, 349, 15);  // unrelated border elsewhere
  floodFill(screen.canvas, 150, 125, 6, 15);

  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      // The edge is tested before the inside, so the border must survive the fill in its own
      // colour. Line x 300 must stay whole and unfilled around.
      const bool edge = ((x == 100 || x == 200) && y >= 100 && y <= 150) ||
                        ((y == 100 || y == 150) && x >= 100 && x <= 200) || x == 300;
      const bool inside = x > 100 && x < 200 && y > 100 && y < 150;
      const std::uint8_t expected = edge ? 15 : inside ? 6 : 0;
      ASSERT_EQ(screen.model.raster.at(x, y), expected) << "pixel " << x << "," << y;
    }
  }
}

TEST(FloodFill, DoesNotSlipBetweenBorderPixelsThatTouchOnlyAtCorners) {
  // Staircases of border pixels that touch only at their corners, one
  // falling and one rising, as the two sides of a fill spread differently.
  struct WallCase {
    const char* name;
    int x1, y1, x2, y2;
    int startX, startY;
    // The falling wall is where x equals y, and its start (600, 10) gives 590; the rising one is
    // where x + y is 349, and (600, 300) gives 551.
    int (*side)(int x, int y);  // 0 on the wall, positive on the start's side
  };
  const WallCase cases[] = {
      {"falling", 0, 0, 349, 349, 600, 10, [](int x, int y) { return x - y; }},
      {"rising", 349, 0, 0, 349, 600, 300, [](int x, int y) { return x + y - 349; }},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestScreen screen(DisplayMode::EgaVga, c.name);
    // The wall runs from the top row to the bottom one, so it parts the raster in two and the fill
    // has no way round its ends.
    drawLine(screen.canvas, c.x1, c.y1, c.x2, c.y2, 15);
    floodFill(screen.canvas, c.startX, c.startY, 6, 15);
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int side = c.side(x, y);
        // A fill that stepped diagonally would pass between the wall's pixels and colour the far
        // side, which must remain 0.
        const std::uint8_t expected = side == 0 ? 15 : side > 0 ? 6 : 0;
        ASSERT_EQ(screen.model.raster.at(x, y), expected) << "pixel " << x << "," << y;
      }
    }
  }
}

TEST(FloodFill, ChangesNothingFromABorderPixelOrFromOutsideTheRaster) {
  TestScreen screen(DisplayMode::EgaVga);
  drawBox(screen.canvas, 100, 100, 200, 150, 15);
  // All flags are set first, so the comparison below also shows that none was cleared.
  screen.model.printed.fill(true);
  const ScreenModel before = screen.model;

  // The starts are a pixel of the box's left edge, then one step past the left, right and bottom
  // sides of the raster.
  floodFill(screen.canvas, 100, 120, 6, 15);
  floodFill(screen.canvas, -1, 120, 6, 15);
  floodFill(screen.canvas, 640, 120, 6, 15);
  floodFill(screen.canvas, 150, 350, 6, 15);

  EXPECT_EQ(screen.model.raster.pixels, before.raster.pixels);
  EXPECT_EQ(screen.model.printed, before.printed);
}

TEST(FloodFill, EndsWhenTheFillColourIsAlreadyThereOrIsTheBorder) {
  struct FillCase {
    const char* name;
    std::uint8_t fill, border;
    std::uint8_t insideAfter;
  };
  // In the second case filled pixels look just like unfilled ones, so a fill that tracked its
  // progress by colour alone would never end. In the third the fill lays down its own border as it
  // goes.
  const FillCase cases[] = {
      {"whole raster, new colour", 3, 15, 3},
      {"whole raster, colour already there", 0, 15, 0},
      {"fill in the border colour", 15, 15, 15},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestScreen screen(DisplayMode::EgaVga);
    screen.model.printed.fill(true);
    floodFill(screen.canvas, 320, 175, c.fill, c.border);
    EXPECT_EQ(screen.pixelsOf(c.insideAfter).size(), 640u * 350u);
    // The flags go off even where the pixels keep their old colour, as in the case that fills 0
    // with 0.
    EXPECT_TRUE(std::none_of(screen.model.printed.begin(), screen.model.printed.end(),
                             [](bool printed) { return printed; }));
  }
}

// ---------------------------------------------------------------- arcs

struct EllipseCase {
  DisplayMode mode;
  // The aspect is the upward radius over the sideways one, in 256ths: 128 halves it, so radius 60
  // reaches 30 up.
  int cx, cy, radius, aspect256;
};

// How far (in pixels, roughly) a point lies outside the ellipse; negative
// inside. Good to a fraction of a pixel near the curve.
float distanceOutside(const EllipseCase& e, int x, int y) {
  const float rx = static_cast<float>(e.radius);
  const float ry = rx * static_cast<float>(e.aspect256) / 256.0f;
  const float dx = static_cast<float>(x - e.cx);
  const float dy = static_cast<float>(y - e.cy);
  // The ellipse equation is 0 on the curve, and dividing it by its slope turns it into pixels.
  // With radii 60 and 30, a point 31 below the centre gives 0.068 / 0.069, or about 1.
  const float value = dx * dx / (rx * rx) + dy * dy / (ry * ry) - 1.0f;
  const float gradient = 2.0f * std::hypot(dx / (rx * rx), dy / (ry * ry));
  // At the centre the slope is 0 and cannot divide, so the point is reported as deep inside.
  return gradient > 0.0f ? value / gradient : -rx;
}

TEST(DrawArc, WholeEllipseIsAThinConnectedOutlineThatHoldsAFill) {
  const EllipseCase cases[] = {
      {DisplayMode::EgaVga, 260, 110, 145, 187},  // the face
      {DisplayMode::Cga, 260, 110, 145, 107},    {DisplayMode::EgaVga, 260, 150, 60, 128},
      {DisplayMode::EgaVga, 260, 160, 50, 102},  {DisplayMode::Cga, 260, 160, 60, 102},
      {DisplayMode::EgaVga, 320, 175, 300, 40},  // very flat
      {DisplayMode::EgaVga, 320, 175, 20, 700},  // taller than wide
      {DisplayMode::EgaVga, 100, 100, 3, 187},
  };
  for (const EllipseCase& e : cases) {
    const std::string label = std::to_string(e.radius) + "_" + std::to_string(e.aspect256);
    SCOPED_TRACE(label);
    TestScreen screen(e.mode, label);
    drawArc(screen.canvas, e.cx, e.cy, e.radius, 1, 0.0f, kTwoPi, e.aspect256);
    const PointSet outline = screen.pixelsOf(1);
    EXPECT_TRUE(eightConnected(outline));
    for (const auto& [x, y] : outline) {
      EXPECT_LE(std::abs(distanceOutside(e, x, y)), 0.6f) << "pixel " << x << "," << y;
    }

    // Filling from the centre tests the outline for gaps, since a single opening would let colour
    // 14 out.
    floodFill(screen.canvas, e.cx, e.cy, 14, 1);
    for (int y = 0; y < screen.model.raster.height; ++y) {
      for (int x = 0; x < screen.model.raster.width; ++x) {
        const float distance = distanceOutside(e, x, y);
        const std::uint8_t pixel = screen.model.raster.at(x, y);
        if (distance > 0.0f) {
          ASSERT_NE(pixel, 14) << "fill leaked to " << x << "," << y;
        }
        // Pixels between 1.5 inside and the curve are not judged, as they may belong to the
        // outline or the fill.
        if (distance < -1.5f) {
          ASSERT_EQ(pixel, 14) << "fill missed " << x << "," << y;
        }
      }
    }
  }
}

TEST(DrawArc, ReachesExactlyItsRadiiOnTheAxes) {
  struct ExtentCase {
    DisplayMode mode;
    int radius, aspect256;
    // The radius times the aspect over 256, rounded to the nearest: 145 * 187 / 256 is 105.9, so
    // 106, and 100 * 4 / 256 is 1.56, so 2.
    int vertical;
  };
  const ExtentCase cases[] = {
      {DisplayMode::EgaVga, 60, 128, 30},    // aspect 0.5
      {DisplayMode::EgaVga, 145, 187, 106},  // the default aspects
      {DisplayMode::Cga, 145, 107, 61},
      {DisplayMode::EgaVga, 50, 102, 20},  // aspect 0.4
      {DisplayMode::EgaVga, 60, 102, 24},
      {DisplayMode::EgaVga, 100, 4, 2},  // flatter than one step per column
      {DisplayMode::EgaVga, 100, 0, 0},  // a horizontal line
  };
  const int cx = 260;
  const int cy = 110;
  for (const ExtentCase& c : cases) {
    const std::string label = std::to_string(c.radius) + "_" + std::to_string(c.aspect256);
    SCOPED_TRACE(label);
    TestScreen screen(c.mode, label);
    drawArc(screen.canvas, cx, cy, c.radius, 1, 0.0f, kTwoPi, c.aspect256);
    const PointSet pixels = screen.pixelsOf(1);
    EXPECT_TRUE(eightConnected(pixels));
    int left = cx, right = cx, top = cy, bottom = cy;
    for (const auto& [x, y] : pixels) {
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
    EXPECT_EQ(left, cx - c.radius);
    EXPECT_EQ(right, cx + c.radius);
    EXPECT_EQ(top, cy - c.vertical);
    EXPECT_EQ(bottom, cy + c.vertical);
    // The extremes alone could be met off the axes, so the four tips are also required to lie
    // exactly on them.
    EXPECT_TRUE(pixels.contains({cx - c.radius, cy}));
    EXPECT_TRUE(pixels.contains({cx + c.radius, cy}));
    EXPECT_TRUE(pixels.contains({cx, cy - c.vertical}));
    EXPECT_TRUE(pixels.contains({cx, cy + c.vertical}));
  }
}

// The pixels of an arc, and those of the whole ellipse it belongs to.
struct ArcPixels {
  PointSet arc;
  PointSet ellipse;
};

// Uses a fresh screen for each shape, as both are drawn in colour 1 and would otherwise mix.
ArcPixels drawArcAndEllipse(int cx, int cy, int radius, float start, float end, int aspect256) {
  ArcPixels result;
  {
    TestScreen screen(DisplayMode::EgaVga, "arc");
    drawArc(screen.canvas, cx, cy, radius, 1, start, end, aspect256);
    result.arc = screen.pixelsOf(1);
  }
  {
    TestScreen screen(DisplayMode::EgaVga, "ellipse");
    drawArc(screen.canvas, cx, cy, radius, 1, 0.0f, kTwoPi, aspect256);
    result.ellipse = screen.pixelsOf(1);
  }
  // An arc must be a cut from its ellipse's own pixels, not a curve rounded separately.
  EXPECT_TRUE(std::includes(result.ellipse.begin(), result.ellipse.end(), result.arc.begin(),
                            result.arc.end()));
  return result;
}

TEST(DrawArc, SmileIsTheLowerHalf) {
  const int cx = 260, cy = 150;
  // Angles run anticlockwise from the right, so these go from just past the left end, through the
  // bottom, to just short of the right end.
  const ArcPixels smile = drawArcAndEllipse(cx, cy, 60, 3.21f, 6.2f, 128);
  EXPECT_TRUE(smile.arc.contains({cx, cy + 30}));
  for (const auto& [x, y] : smile.arc) EXPECT_GT(y, cy) << "pixel " << x << "," << y;
  for (const auto& [x, y] : smile.ellipse) {
    // The ends lie 30 * sin of their angles below the centre, about 2.1 and 2.5 rows, so from row
    // 3 on nothing may be missing.
    if (y >= cy + 3) {
      EXPECT_TRUE(smile.arc.contains({x, y})) << "missing " << x << "," << y;
    }
  }
}

TEST(DrawArc, FrownIsTheUpperHalfBetweenItsAngles) {
  const int cx = 260, cy = 160;
  const ArcPixels frown = drawArcAndEllipse(cx, cy, 50, 0.3f, 2.9f, 102);
  // The top is 50 * 102 / 256, or 19.9, rounded to 20 rows above the centre.
  EXPECT_TRUE(frown.arc.contains({cx, cy - 20}));
  for (const auto& [x, y] : frown.arc) {
    EXPECT_LT(y, cy) << "pixel " << x << "," << y;
    // The ends lie at 50 * cos(0.3), about 47.8 pixels from the centre.
    EXPECT_LE(std::abs(x - cx), 48) << "pixel " << x << "," << y;
  }
  for (const auto& [x, y] : frown.ellipse) {
    // Stops at 46 columns to stay clear of the cut ends, where rounding decides which pixels
    // belong.
    if (y < cy && std::abs(x - cx) <= 46) {
      EXPECT_TRUE(frown.arc.contains({x, y})) << "missing " << x << "," << y;
    }
  }
}

TEST(DrawArc, StartAfterEndWrapsThroughZero) {
  const int cx = 260, cy = 150;
  // The start is larger than the end, so the arc must equal the two pieces it makes when split at
  // angle zero, with no pixel lost at the joint.
  const ArcPixels wrapped = drawArcAndEllipse(cx, cy, 60, 6.0f, 0.5f, 128);
  const ArcPixels beforeZero = drawArcAndEllipse(cx, cy, 60, 6.0f, kTwoPi, 128);
  const ArcPixels afterZero = drawArcAndEllipse(cx, cy, 60, 0.0f, 0.5f, 128);

  PointSet both = beforeZero.arc;
  both.insert(afterZero.arc.begin(), afterZero.arc.end());
  EXPECT_EQ(wrapped.arc, both);
  EXPECT_TRUE(wrapped.arc.contains({cx + 60, cy}));
  // Angles just short of a full turn lie below the centre and small ones above it. Checking both
  // sides shows that neither piece is a stub.
  EXPECT_TRUE(std::any_of(beforeZero.arc.begin(), beforeZero.arc.end(),
                          [&](const Point& p) { return p.second > cy; }));
  EXPECT_TRUE(std::any_of(afterZero.arc.begin(), afterZero.arc.end(),
                          [&](const Point& p) { return p.second < cy; }));
  // The far end lies at 60 * cos(0.5), about 52.7 pixels right of the centre.
  for (const auto& [x, y] : wrapped.arc) EXPECT_GE(x - cx, 52) << "pixel " << x << "," << y;
}

TEST(DrawArc, RadiusZeroPlotsTheCentre) {
  TestScreen screen(DisplayMode::EgaVga);
  // With no radius there is no curve to follow, yet the result must be one pixel and not nothing.
  drawArc(screen.canvas, 260, 110, 0, 1, 0.0f, kTwoPi, 187);
  EXPECT_EQ(screen.pixelsOf(1), (PointSet{{260, 110}}));
}

}  // namespace
}  // namespace twq
