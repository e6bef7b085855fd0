// SPDX-License-Identifier: MIT
// Drawing in the graphics modes, in the colours in force.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/errors.h"
#include "screen/drawing.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

// Draws lines, boxes, fills and arcs into the model's raster. Each drawing method first requires a
// graphics mode, checks its colours through drawingColour, hands a RasterCanvas over the model to
// the free function of the same name, and calls changed() last. The short drawArc supplies a full
// turn and the mode's aspect, then goes through the checks of the long one.
constexpr int kCgaAspect256 = 107;
constexpr int kEgaAspect256 = 187;
constexpr float kFullTurn = 2.0F * std::numbers::pi_v<float>;

}  // namespace

void ScreenServices::requireGraphics() const {
  if (!model_.isGraphics()) {
    raiseError(error_code::kIllegalFunctionCall);
  }
}

// The range depends on the mode: 0 to 1 in Cga, 0 to 15 otherwise, so colour 2 raises an error in
// Cga.
std::uint8_t ScreenServices::drawingColour(int colour) const {
  const int highest = model_.mode == DisplayMode::Cga ? 1 : 15;
  if (colour < 0 || colour > highest) {
    raiseError(error_code::kIllegalFunctionCall);
  }
  return static_cast<std::uint8_t>(colour);
}

void ScreenServices::drawLine(int x1, int y1, int x2, int y2) {
  requireGraphics();
  RasterCanvas canvas(model_);
  // The twq:: is needed because the member of the same name hides the free function.
  twq::drawLine(canvas, x1, y1, x2, y2, drawingColour(foreground_));
  changed();
}

void ScreenServices::drawBox(int x1, int y1, int x2, int y2) {
  requireGraphics();
  RasterCanvas canvas(model_);
  twq::drawBox(canvas, x1, y1, x2, y2, drawingColour(foreground_));
  changed();
}

void ScreenServices::floodFill(int x, int y, int fillColour, int borderColour) {
  requireGraphics();
  RasterCanvas canvas(model_);
  twq::floodFill(canvas, x, y, drawingColour(fillColour), drawingColour(borderColour));
  changed();
}

void ScreenServices::drawArc(int cx, int cy, int radius, std::optional<int> colour) {
  requireGraphics();
  const int aspect256 = model_.mode == DisplayMode::Cga ? kCgaAspect256 : kEgaAspect256;
  // The aspect survives the trip through float: 107 / 256 is exact, and the long form multiplies
  // it back to 107.
  drawArc(cx, cy, radius, colour, 0.0F, kFullTurn, static_cast<float>(aspect256) / 256.0F);
}

void ScreenServices::drawArc(int cx, int cy, int radius, std::optional<int> colour,
                             float startAngle, float endAngle, float aspect) {
  requireGraphics();
  // Both ends are allowed; NaN fails the comparisons and is refused.
  const auto validAngle = [](float angle) { return angle >= 0.0F && angle <= kFullTurn; };
  // An aspect beyond the largest radius makes any radius but 0 too tall.
  if (radius < 0 || radius > kLargestRadius || !validAngle(startAngle) || !validAngle(endAngle) ||
      !(aspect >= 0.0F && aspect <= kLargestRadius)) {
    raiseError(error_code::kIllegalFunctionCall);
  }
  const auto aspect256 = static_cast<int>(std::lround(aspect * 256.0F));
  // The scaled radius, rounded to nearest, must fit too: radius 100 at 107 gives (10700 + 128) /
  // 256 = 42. The 64-bit product cannot overflow.
  if ((static_cast<std::int64_t>(radius) * aspect256 + 128) / 256 > kLargestRadius) {
    raiseError(error_code::kIllegalFunctionCall);
  }
  RasterCanvas canvas(model_);
  twq::drawArc(canvas, cx, cy, radius, drawingColour(colour.value_or(foreground_)), startAngle,
               endAngle, aspect256);
  changed();
}

}  // namespace twq
