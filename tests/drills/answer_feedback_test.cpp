// SPDX-License-Identifier: MIT
#include "drills/answer_feedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "screen/font.h"
#include "support/headless_screen.h"
#include "support/ppm_picture.h"

namespace twq {
namespace {

using testing::HeadlessScreen;
using testing::padded;

// Centre and horizontal radius in pixels, the same in both graphics modes: the outline runs from x
// = 115 to x = 405. Only its height depends on the mode.
constexpr int kFaceX = 260;
constexpr int kFaceY = 110;
constexpr int kFaceRadius = 145;
// The mouth has this colour too, so the tests tell mouth and outline apart by position.
constexpr std::uint8_t kOutline = 1;
constexpr std::uint8_t kYellow = 14;

// A screen in one display kind with something stale on it, as the problem
// screen before a feedback leaves it. The raster is written to /tmp when a
// check fails, to look at the face.
class FeedbackTest : public ::testing::Test {
 protected:
  // Has to run before show, which passes kind_ on. FaceTest also takes the expected outline height
  // from kind_, so it must agree with the mode the screen is in.
  void start(AdapterKind kind) {
    kind_ = kind;
    on.screen.setDisplayMode(kind);
    if (kind == AdapterKind::EgaVga) on.screen.setColor(15, 1);
    on.screen.locate(13, 30);
    on.screen.printText("stale text", PrintEnding::EndLine);
  }
  // The default product serves the tests that do not look at it; those that check the printed
  // number pass their own.
  void show(bool right, int tryNumber, float product = 42) {
    showAnswerFeedback(on.screen, kind_, right, tryNumber, product);
  }

  void TearDown() override {
    // Without a failure there is nothing to look at, and the text mode has no raster to write.
    if (!HasFailure() || !on.screen.model().isGraphics()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info->name();
    // Names of parameterised tests can contain a slash, which would be taken for a directory in
    // the path.
    std::replace(test.begin(), test.end(), '/', '_');
    const std::string name = "/tmp/twq_feedback_" + test + ".ppm";
    testing::writePpm(on.screen.model(), name);
    std::cerr << "raster written to " << name << '\n';
  }

  [[nodiscard]] const Raster& raster() const { return on.screen.model().raster; }
  [[nodiscard]] std::vector<std::string> rows() const { return screenRows(on.screen.model()); }
  [[nodiscard]] std::vector<long> pauseLengths() const {
    std::vector<long> lengths;
    for (const auto& pause : on.device.pauses())
      lengths.push_back(static_cast<long>(pause.length.count()));
    return lengths;
  }

  HeadlessScreen on;
  AdapterKind kind_ = AdapterKind::Monochrome;
};

// The result becomes part of generated test names, where GoogleTest accepts only letters, digits
// and underscores.
std::string kindName(AdapterKind kind) {
  switch (kind) {
    case AdapterKind::Monochrome: return "Monochrome";
    case AdapterKind::Cga: return "Cga";
    case AdapterKind::EgaVga: return "EgaVga";
    case AdapterKind::NotChosen: break;
  }
  return "NotChosen";
}

std::vector<std::string> blankScreen() {
  return std::vector<std::string>(kRows, padded(""));
}

// ------------------------------------------------------------------ pauses

struct PauseCase {
  AdapterKind kind;
  bool right;
  // The length in units of kPauseCount, not in the device's own time unit; the test multiplies to
  // compare.
  long counts;
};

class FeedbackPauseTest : public FeedbackTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(FeedbackPauseTest, EveryTryPausesOnceWithItsKindsLengthAfterDrawing) {
  const PauseCase& c = GetParam();
  start(c.kind);
  // The three tries follow each other on one screen, so a try that paused twice or not at all
  // would change the number of lengths recorded.
  for (int tryNumber = 1; tryNumber <= 3; ++tryNumber) show(c.right, tryNumber);
  const long length = c.counts * kPauseCount.count();
  EXPECT_EQ(pauseLengths(), (std::vector<long>{length, length, length}));
  // The device keeps the screen as it stood at each pause. The last one matching the final rows
  // shows that the texts were complete before the pause began.
  EXPECT_EQ(on.device.pauses().back().rows(), rows());
}

// Cga and EgaVga hold a wrong answer longer than a right one, 5550 counts against 4000 and 2500,
// while Monochrome takes 4500 for both.
INSTANTIATE_TEST_SUITE_P(Kinds, FeedbackPauseTest,
                         ::testing::Values(PauseCase{AdapterKind::Monochrome, true, 4500},
                                           PauseCase{AdapterKind::Monochrome, false, 4500},
                                           PauseCase{AdapterKind::Cga, true, 4000},
                                           PauseCase{AdapterKind::Cga, false, 5550},
                                           PauseCase{AdapterKind::EgaVga, true, 2500},
                                           PauseCase{AdapterKind::EgaVga, false, 5550}),
                         [](const auto& tested) {
                           return kindName(tested.param.kind) +
                                  (tested.param.right ? "Right" : "Wrong");
                         });

// ------------------------------------------------------------------- texts

// What the text cells show: the message, the eyes, and the product only
// after EgaVga's third wrong try.
struct TextCase {
  AdapterKind kind;
  bool right;
  int tryNumber;
  std::vector<std::pair<int, std::string>> rows;  // the rows that are not blank
};

class FeedbackTextTest : public FeedbackTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(FeedbackTextTest, ClearsTheScreenAndPrintsOnlyItsTexts) {
  const TextCase& c = GetParam();
  start(c.kind);
  show(c.right, c.tryNumber, 56);
  std::vector<std::string> expected = blankScreen();
  // Rows count from 1 and the vector from 0, so row 12 goes to index 11. Rows not listed must be
  // blank, which catches the stale text of row 13 if the screen was not cleared.
  for (const auto& [row, text] : c.rows) expected[static_cast<std::size_t>(row - 1)] = padded(text);
  EXPECT_EQ(rows(), expected);
}

// The 25 blanks put the eyes in columns 26 to 30 and 36 to 40, the same columns that inEyes and
// the eye test rely on.
const std::string kEyes = std::string(25, ' ') + "( O )     ( O )";

// The third wrong try is listed for all three kinds, since only EgaVga then adds the product. The
// try number in the test name keeps EgaVga's three wrong cases apart.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FeedbackTextTest,
    ::testing::Values(
        TextCase{AdapterKind::Monochrome,
                 true,
                 1,
                 {{12, std::string(14, ' ') + " You got it correct! "}}},
        TextCase{AdapterKind::Monochrome,
                 false,
                 3,
                 {{12, std::string(24, ' ') + " You got it wrong! "}}},
        TextCase{AdapterKind::Cga, false, 3, {{11, kEyes}}},
        TextCase{AdapterKind::Cga, true, 1, {{11, kEyes}}},
        TextCase{AdapterKind::EgaVga, true, 3, {{5, kEyes}}},
        TextCase{AdapterKind::EgaVga, false, 1, {{5, kEyes}}},
        TextCase{AdapterKind::EgaVga, false, 2, {{5, kEyes}}},
        TextCase{AdapterKind::EgaVga, false, 3, {{5, kEyes}, {6, "The correct answer is  56 "}}}),
    [](const auto& tested) {
      return kindName(tested.param.kind) + (tested.param.right ? "Right" : "Wrong") + "Try" +
             std::to_string(tested.param.tryNumber);
    });

TEST_F(FeedbackTest, MonochromeKeepsTheColoursInForce) {
  start(AdapterKind::Monochrome);
  // A pair that start does not set for Monochrome, so finding it afterwards shows that the
  // feedback left the colours alone. Column 26 of row 12 holds the message's first letter.
  on.screen.setColor(14, 1);
  show(false, 3);
  EXPECT_EQ(on.screen.foreground(), 14);
  EXPECT_EQ(on.screen.background(), 1);
  EXPECT_EQ(on.screen.model().cell(12, 26).foreground, 14);
  EXPECT_EQ(on.screen.model().cell(12, 26).background, 1);
}

TEST_F(FeedbackTest, EgaVgaLeavesCyanOnBlackAndShowsTheProductInIt) {
  start(AdapterKind::EgaVga);  // white on blue, as the practice question leaves it
  show(false, 3, 56);
  EXPECT_EQ(on.screen.foreground(), 3);
  EXPECT_EQ(on.screen.background(), 0);
  EXPECT_EQ(on.screen.model().egaBackground, 0);
  // "The correct answer is  56 " is 26 characters long, the blanks around the number included, so
  // this covers the whole line.
  for (int column = 1; column <= 26; ++column) {
    EXPECT_EQ(on.screen.model().cell(6, column).foreground, 3) << "column " << column;
  }
  // Printing the product ends its line, which moves the cursor from row 6 to the start of row 7.
  EXPECT_EQ(on.cursorRow(), 7);
  EXPECT_EQ(on.cursorColumn(), 1);
}

// ------------------------------------------------------------------- faces

// A mouth as the face's geometry gives it: an arc of an ellipse whose angles
// are taken before the vertical scaling.
struct Arc {
  float cx;
  float cy;
  float radius;
  float start;
  float end;
  float aspect;

  // Angles are in radians and the aspect leaves the horizontal extent alone. For the EgaVga smile
  // the start angle 3.21 lies just past pi, so x is about 260 - 59.9 = 200.1.
  [[nodiscard]] float x(float angle) const { return cx + radius * std::cos(angle); }
  // Raster rows grow downwards, hence the minus: angles between 0 and pi lie above the centre,
  // those between pi and 2 pi below it. At 3.21 the sine is about -0.068, so the EgaVga smile
  // starts at y = 150 + 30 * 0.068, about 152.
  [[nodiscard]] float y(float angle) const { return cy - radius * aspect * std::sin(angle); }
};

struct FaceCase {
  const char* name;
  AdapterKind kind;
  bool right;
  Arc mouth;
  int eyeRow;
  std::uint8_t eyeColour;  // the foreground in force when the eyes are printed
};

class FaceTest : public FeedbackTest, public ::testing::WithParamInterface<FaceCase> {
 protected:
  // The outline's vertical radius at the mode's own aspect.
  [[nodiscard]] float outlineHeight() const {
    // With radius 145 this is about 60.6 rows in Cga and 105.9 in EgaVga, so the face spans y from
    // about 49 to 171 or from about 4 to 216.
    return kind_ == AdapterKind::Cga ? kFaceRadius * 107.0F / 256 : kFaceRadius * 187.0F / 256;
  }
  // Where a pixel lies against the outline: below 1 inside, above 1 outside.
  [[nodiscard]] float faceDistance(int x, int y) const {
    const float dx = static_cast<float>(x - kFaceX) / kFaceRadius;
    const float dy = static_cast<float>(y - kFaceY) / outlineHeight();
    // This is the squared ratio, with no root taken: a limit of 0.95 lies at about 0.975 of the
    // radius, and 0.9 at about 0.949.
    return dx * dx + dy * dy;
  }
  // The cells of the two "( O )", blanks included.
  [[nodiscard]] bool inEyes(int x, int y) const {
    // Pixels count from 0 and cells from 1, hence the + 1: with cells 8 pixels wide, x = 200 is
    // the first pixel of column 26.
    const int row = y / on.screen.model().cellHeight() + 1;
    const int column = x / kCellWidth + 1;
    return row == GetParam().eyeRow &&
           ((column >= 26 && column <= 30) || (column >= 36 && column <= 40));
  }
};

TEST_P(FaceTest, OutlineHoldsTheFillWhichFillsTheFaceInEgaVgaOnly) {
  const FaceCase& c = GetParam();
  start(c.kind);
  show(c.right, 1);
  const bool filled = c.kind == AdapterKind::EgaVga;
  const std::uint8_t inside = filled ? kYellow : 0;

  // Scanning in from the four sides, the first lit pixel is the outline,
  // at the radius and the mode's own height, and the face lies behind it.
  struct Scan {
    // The starting pixel and the step of one scan. expectedStop is an x for the horizontal scans
    // and a y for the vertical ones.
    int x, y, dx, dy;
    float expectedStop;
  };
  const int height = raster().height;
  const Scan scans[] = {
      {0, kFaceY, 1, 0, kFaceX - kFaceRadius},
      {639, kFaceY, -1, 0, kFaceX + kFaceRadius},
      {kFaceX, 0, 0, 1, kFaceY - outlineHeight()},
      {kFaceX, height - 1, 0, -1, kFaceY + outlineHeight()},
  };
  for (const Scan& s : scans) {
    int x = s.x;
    int y = s.y;
    while (raster().at(x, y) == 0) {
      x += s.dx;
      y += s.dy;
    }
    SCOPED_TRACE("outline met at " + std::to_string(x) + "," + std::to_string(y));
    // Only the coordinate that moved is compared; one pixel of slack covers rounding the ellipse
    // to the raster.
    EXPECT_NEAR(static_cast<float>(s.dx != 0 ? x : y), s.expectedStop, 1.0F);
    EXPECT_EQ(raster().at(x, y), kOutline);
    // Steps through the outline however many pixels it measures along this line, so that the next
    // pixel read belongs to the face.
    while (raster().at(x, y) == kOutline) {
      x += s.dx;
      y += s.dy;
    }
    EXPECT_EQ(raster().at(x, y), inside);
  }

  // Nothing lies outside the outline; inside it, but for the text cells and
  // the mouth, everything is the fill or the mouth.
  int litOutside = 0;
  int wrongInside = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < raster().width; ++x) {
      const std::uint8_t pixel = raster().at(x, y);
      const float distance = faceDistance(x, y);
      // The band between 0.95 and 1.05 is left unjudged, because there rounding decides whether a
      // pixel is outline, fill or background.
      if (distance > 1.05F && pixel != 0) ++litOutside;
      // The outline colour is allowed inside because the mouth uses it; the mouth's place and
      // shape are checked in the mouth test.
      if (distance < 0.95F && !inEyes(x, y) && pixel != inside && pixel != kOutline) {
        ++wrongInside;
      }
    }
  }
  EXPECT_EQ(litOutside, 0);
  EXPECT_EQ(wrongInside, 0);
}

TEST_P(FaceTest, EyesArePrintedCellsInColourZeroBoxesOnTheFace) {
  const FaceCase& c = GetParam();
  start(c.kind);
  show(c.right, 1);
  const int height = on.screen.model().cellHeight();
  const std::string eye = "( O )";
  for (const int firstColumn : {26, 36}) {
    EXPECT_EQ(on.text(c.eyeRow, firstColumn, 5), eye);
    for (int i = 0; i < 5; ++i) {
      const int column = firstColumn + i;
      const auto glyph = glyphRows(static_cast<GlyphHeight>(height),
                                   static_cast<std::uint8_t>(eye[static_cast<std::size_t>(i)]));
      int mismatches = 0;
      for (int gy = 0; gy < height; ++gy) {
        for (int gx = 0; gx < kCellWidth; ++gx) {
          // A glyph has one byte per row with the leftmost pixel in the highest bit, so gx = 0
          // tests 0x80 and gx = 7 tests 1.
          const bool set = (glyph[static_cast<std::size_t>(gy)] & (0x80U >> gx)) != 0;
          const int x = (column - 1) * kCellWidth + gx;
          const int y = (c.eyeRow - 1) * height + gy;
          // Clear glyph pixels must be 0 even in EgaVga, where yellow surrounds the cell: printing
          // replaces the whole cell and does not draw over the fill.
          if (raster().at(x, y) != (set ? c.eyeColour : 0)) ++mismatches;
        }
      }
      EXPECT_EQ(mismatches, 0) << "column " << column;
    }
  }
  // The cells around the eyes are the face itself.
  const int y = (c.eyeRow - 1) * height + height / 2;
  const std::uint8_t face = c.kind == AdapterKind::EgaVga ? kYellow : 0;
  // These columns of pixels touch the boxes from outside: the eyes cover 200 to 239 and 280 to
  // 319.
  for (const int x : {199, 240, 279, 320}) EXPECT_EQ(raster().at(x, y), face) << "x " << x;
}

TEST_P(FaceTest, MouthIsTheArcOfItsCentreRadiusAnglesAndAspect) {
  const FaceCase& c = GetParam();
  start(c.kind);
  show(c.right, 1);
  const Arc& m = c.mouth;

  // The mouth is what the outline colour draws well inside the outline.
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
  int otherColours = 0;
  std::vector<std::pair<int, int>> mouth;
  for (int y = 0; y < raster().height; ++y) {
    for (int x = 0; x < raster().width; ++x) {
      const std::uint8_t pixel = raster().at(x, y);
      // The outline has the mouth's colour, and so do the eyes in Cga, so both are kept out before
      // pixels are collected as mouth.
      if (faceDistance(x, y) >= 0.9F || inEyes(x, y)) continue;
      if (pixel == kOutline) {
        mouth.emplace_back(x, y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      } else if (pixel != 0 && pixel != kYellow) {
        ++otherColours;
      }
    }
  }
  // Stops the test here when no mouth was found, since the four limits would still hold their
  // INT_MAX and INT_MIN starting values.
  ASSERT_FALSE(mouth.empty());
  EXPECT_EQ(otherColours, 0) << "the mouth is drawn in colour 1";

  // Its ends at the start and end angles, its extent left and right of the
  // centre, and its lowest (smile) or highest (frown) point.
  for (const float angle : {m.start, m.end}) {
    const float ex = m.x(angle);
    const float ey = m.y(angle);
    const bool reached = std::any_of(mouth.begin(), mouth.end(), [&](const auto& p) {
      return std::abs(static_cast<float>(p.first) - ex) <= 1.5F &&
             std::abs(static_cast<float>(p.second) - ey) <= 1.5F;
    });
    EXPECT_TRUE(reached) << "no end near " << ex << "," << ey;
  }
  // The cosine only rises or only falls between each mouth's two angles, so the outermost pixels
  // left and right are the arc's ends.
  EXPECT_NEAR(minX, std::min(m.x(m.start), m.x(m.end)), 1.0F);
  EXPECT_NEAR(maxX, std::max(m.x(m.start), m.x(m.end)), 1.0F);
  // Each mouth passes the quarter turn where the sine is 1 or -1, so its extreme lies a full
  // vertical radius from the centre. The EgaVga smile reaches down to 150 + 60 * 0.5 = 180, the
  // frown up to 160 - 50 * 0.4 = 140.
  const float height = m.radius * m.aspect;
  if (c.right) {
    EXPECT_GT(minY, m.cy) << "a smile is the lower half";
    EXPECT_NEAR(maxY, m.cy + height, 1.0F);
  } else {
    EXPECT_LT(maxY, m.cy) << "a frown is the upper half";
    EXPECT_NEAR(minY, m.cy - height, 1.0F);
  }
}

// The braces list centre x and y, radius, start, end and aspect. Smiles run from just past pi to
// just short of 2 pi, frowns from 0.3 to 2.9, within 0 to pi.
INSTANTIATE_TEST_SUITE_P(
    Faces, FaceTest,
    ::testing::Values(
        FaceCase{
            "EgaVgaSmile", AdapterKind::EgaVga, true, {260, 150, 60, 3.21F, 6.2F, 0.5F}, 5, 15},
        FaceCase{
            "EgaVgaFrown", AdapterKind::EgaVga, false, {260, 160, 50, 0.3F, 2.9F, 0.4F}, 5, 15},
        FaceCase{"CgaSmile", AdapterKind::Cga, true, {260, 115, 60, 3.2F, 6.2F, 0.5F}, 11, 1},
        FaceCase{"CgaFrown", AdapterKind::Cga, false, {260, 160, 60, 0.3F, 2.9F, 0.4F}, 11, 1}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace twq
