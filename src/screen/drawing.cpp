// SPDX-License-Identifier: MIT
#include "screen/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace twq {

namespace {

constexpr float kTwoPi = 2.0F * std::numbers::pi_v<float>;

}  // namespace

void RasterCanvas::plot(int x, int y, std::uint8_t colour) {
  if (!contains(x, y)) return;
  model_.raster.at(x, y) = colour;
  const int cellHeight = model_.cellHeight();
  if (cellHeight > 0) {
    model_.printed[ScreenModel::cellIndex(y / cellHeight + 1, x / kCellWidth + 1)] = false;
  }
}

void RasterCanvas::plotRun(int x1, int x2, int y, std::uint8_t colour) {
  if (y < 0 || y >= model_.raster.height) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, model_.raster.width - 1);
  if (x1 > x2) return;
  std::fill(&model_.raster.at(x1, y), &model_.raster.at(x2, y) + 1, colour);
  const int cellHeight = model_.cellHeight();
  if (cellHeight > 0) {
    const int row = y / cellHeight + 1;
    for (int column = x1 / kCellWidth + 1; column <= x2 / kCellWidth + 1; ++column) {
      model_.printed[ScreenModel::cellIndex(row, column)] = false;
    }
  }
}

void drawLine(RasterCanvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // Always stepping from the lower end of the major axis makes a line and
  // its reverse cover the same pixels, so redrawing a line backwards (as a
  // box does with its edges) never leaves stray pixels.
  using Wide = std::int64_t;  // any two ints and their difference
  const bool steep = std::abs(Wide{y2} - y1) > std::abs(Wide{x2} - x1);
  if (steep ? y1 > y2 : x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const Wide majorStart = steep ? y1 : x1;
  const Wide minorStart = steep ? x1 : y1;
  const auto major = static_cast<std::uint64_t>((steep ? y2 : x2) - majorStart);
  const Wide minorDelta = Wide{steep ? x2 : y2} - minorStart;
  const Wide minorStep = minorDelta < 0 ? -1 : 1;
  const auto minorLength = static_cast<std::uint64_t>(std::abs(minorDelta));
  const std::uint64_t firstError = major / 2;
  // Only the steps whose major coordinate lies on the raster, however far
  // away the ends are. The usual running error starts at major / 2, loses
  // minorLength a step and gets major back with each minor step, staying in
  // 0 .. major - 1; so the minor steps before step k are the fewest that keep
  // it from going negative. No product here reaches 2^64.
  const Wide extent = steep ? canvas.height() : canvas.width();
  const Wide firstStep = std::max<Wide>(0, -majorStart);
  const Wide lastStep = std::min(static_cast<Wide>(major), extent - 1 - majorStart);
  for (Wide step = firstStep; step <= lastStep; ++step) {
    const std::uint64_t lost = static_cast<std::uint64_t>(step) * minorLength;
    const std::uint64_t minorSteps =
        lost <= firstError ? 0 : (lost - firstError + major - 1) / major;
    const Wide along = majorStart + step;
    const Wide across = minorStart + minorStep * static_cast<Wide>(minorSteps);
    canvas.plot(static_cast<int>(steep ? across : along), static_cast<int>(steep ? along : across),
                colour);
  }
}

void drawBox(RasterCanvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  drawLine(canvas, x1, y1, x2, y1, colour);
  drawLine(canvas, x2, y1, x2, y2, colour);
  drawLine(canvas, x2, y2, x1, y2, colour);
  drawLine(canvas, x1, y2, x1, y1, colour);
}

void floodFill(RasterCanvas& canvas, int x, int y, std::uint8_t fillColour,
               std::uint8_t borderColour) {
  if (!canvas.contains(x, y) || canvas.pixel(x, y) == borderColour) return;

  const int width = canvas.width();
  const int height = canvas.height();

  // The fill colour may equal what is already there (or even the border),
  // so the pixels themselves cannot tell which runs are done.
  std::vector<std::uint8_t> visited(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  const auto isVisited = [&](int px, int py) {
    return visited[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(px)] != 0;
  };
  const auto isOpen = [&](int px, int py) {
    return canvas.pixel(px, py) != borderColour && !isVisited(px, py);
  };

  struct Seed {
    int x;
    int y;
  };
  std::vector<Seed> seeds{{x, y}};
  // Queues one seed for each stretch of open pixels in row sy between lx
  // and rx; each seed later grows into the whole run it lies in.
  const auto queueRunsOfRow = [&](int lx, int rx, int sy) {
    if (sy < 0 || sy >= height) return;
    bool inStretch = false;
    for (int px = lx; px <= rx; ++px) {
      const bool open = isOpen(px, sy);
      if (open && !inStretch) seeds.push_back({px, sy});
      inStretch = open;
    }
  };

  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    // A run is marked visited as a whole, so a seed whose pixel was reached
    // through another seed of the same run has nothing left to do.
    if (!isOpen(seed.x, seed.y)) continue;
    int left = seed.x;
    while (left > 0 && isOpen(left - 1, seed.y)) --left;
    int right = seed.x;
    while (right + 1 < width && isOpen(right + 1, seed.y)) ++right;

    canvas.plotRun(left, right, seed.y, fillColour);
    const auto rowStart = visited.begin() + static_cast<std::ptrdiff_t>(seed.y) * width;
    std::fill(rowStart + left, rowStart + right + 1, std::uint8_t{1});

    queueRunsOfRow(left, right, seed.y - 1);
    queueRunsOfRow(left, right, seed.y + 1);
  }
}

namespace {

// The outline of one quarter of the ellipse (offsets right of and above the
// centre, both at least 0), found by the midpoint method: a unit step along
// the flatter axis each time, so the points form an 8-connected chain that a
// fill cannot slip through. The test values are exact integers: the ellipse
// x^2 / r^2 + y^2 / (r * a / 256)^2 = 1, scaled by (2 * r * a)^2 so that the
// half-pixel midpoints become whole numbers.
template <typename Visit>
void traceQuarterEllipse(int radius, int aspect256, Visit visit) {
  const std::int64_t aspectSquared = static_cast<std::int64_t>(aspect256) * aspect256;
  const std::int64_t unitSquared = std::int64_t{256} * 256;
  const std::int64_t limit = 4 * static_cast<std::int64_t>(radius) * radius * aspectSquared;
  // Negative inside the ellipse, positive outside, at (twiceX / 2, twiceY / 2).
  const auto ellipseValue = [&](std::int64_t twiceX, std::int64_t twiceY) {
    return twiceX * twiceX * aspectSquared + twiceY * twiceY * unitSquared - limit;
  };

  int x = 0;
  auto y = static_cast<int>((static_cast<std::int64_t>(radius) * aspect256 + 128) / 256);
  visit(x, y);
  // Flat part: x steps, y follows while the slope stays below one.
  while (x * aspectSquared < y * unitSquared) {
    ++x;
    if (ellipseValue(2 * x, 2 * y - 1) >= 0) --y;
    visit(x, y);
  }
  // Steep part: y steps down to the centre row, x follows.
  while (y > 0) {
    --y;
    if (ellipseValue(2 * x + 1, 2 * y) < 0) ++x;
    visit(x, y);
  }
  // A very flat ellipse reaches the centre row before its horizontal end.
  while (2 * x + 1 < 2 * radius) {
    ++x;
    visit(x, y);
  }
}

}  // namespace

void drawArc(RasterCanvas& canvas, int cx, int cy, int radius, std::uint8_t colour,
             float startAngle, float endAngle, int aspect256) {
  // A negative aspect describes no ellipse; it draws like 0, a flat line.
  aspect256 = std::max(aspect256, 0);
  // Angles are taken on the unscaled circle: undo the vertical scaling.
  const float verticalUnscale = aspect256 > 0 ? 256.0F / static_cast<float>(aspect256) : 1.0F;
  const bool wraps = startAngle > endAngle;
  const auto onArc = [&](int dx, int dyUp) {
    float angle = std::atan2(static_cast<float>(dyUp) * verticalUnscale, static_cast<float>(dx));
    if (angle < 0.0F) angle += kTwoPi;
    return wraps ? angle >= startAngle || angle <= endAngle
                 : angle >= startAngle && angle <= endAngle;
  };
  const auto plotIfOnArc = [&](int dx, int dyUp) {
    // The centre may lie anywhere, so the sum may leave the range of int.
    const std::int64_t x = std::int64_t{cx} + dx;
    const std::int64_t y = std::int64_t{cy} - dyUp;
    if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height()) return;
    if (onArc(dx, dyUp)) canvas.plot(static_cast<int>(x), static_cast<int>(y), colour);
  };

  traceQuarterEllipse(radius, aspect256, [&](int qx, int qy) {
    plotIfOnArc(qx, qy);
    if (qx != 0) plotIfOnArc(-qx, qy);
    if (qy != 0) {
      plotIfOnArc(qx, -qy);
      if (qx != 0) plotIfOnArc(-qx, -qy);
    }
  });
}

}  // namespace twq
