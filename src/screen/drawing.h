// SPDX-License-Identifier: MIT
// Drawing on the raster of the graphics modes. Every pixel goes through a
// RasterCanvas, which also notes that the touched character cell no longer
// holds just what printing put there.
#pragma once

#include <cstdint>

#include "screen/screen_model.h"

namespace twq {

class RasterCanvas {
 public:
  explicit RasterCanvas(ScreenModel& model) : model_(model) {}

  [[nodiscard]] int width() const { return model_.raster.width; }
  [[nodiscard]] int height() const { return model_.raster.height; }
  [[nodiscard]] bool contains(int x, int y) const { return model_.raster.contains(x, y); }
  [[nodiscard]] std::uint8_t pixel(int x, int y) const { return model_.raster.at(x, y); }
  // Points outside the raster are not drawn.
  void plot(int x, int y, std::uint8_t colour);
  // A horizontal run from x1 to x2 inclusive (x1 <= x2), clipped.
  void plotRun(int x1, int x2, int y, std::uint8_t colour);

 private:
  ScreenModel& model_;
};

// A straight line one pixel wide, both end points included.
void drawLine(RasterCanvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour);

// The four edges of the rectangle with these opposite corners.
void drawBox(RasterCanvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour);

// Fills the area around (x, y) bounded by pixels of the border colour: runs
// of non-border pixels, spreading only up and down, so the fill never passes
// between border pixels that touch at their corners. Nothing happens when the
// start point has the border colour or lies outside the raster.
void floodFill(RasterCanvas& canvas, int x, int y, std::uint8_t fillColour,
               std::uint8_t borderColour);

// The largest radius of an ellipse, horizontal or vertical: far beyond any
// raster, and small enough that tracing one stays quick and exact.
inline constexpr int kLargestRadius = 32767;

// An ellipse, or an arc of one, centred on (cx, cy). The radius is the
// horizontal one; the vertical one is radius * aspect256 / 256, rounded;
// neither may exceed kLargestRadius. Angles are in radians, 0 pointing right
// and pi/2 up, growing counter-clockwise, measured before the vertical
// scaling; the arc runs from startAngle counter-clockwise to endAngle (0 to
// 2*pi draws the whole ellipse).
void drawArc(RasterCanvas& canvas, int cx, int cy, int radius, std::uint8_t colour,
             float startAngle, float endAngle, int aspect256);

}  // namespace twq
