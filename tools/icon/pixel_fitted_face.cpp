// SPDX-License-Identifier: MIT
#include "pixel_fitted_face.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

namespace twq {
namespace {

// How far inside the icon's edge the circle runs, in icon pixels: a pixel
// belongs to the face when its middle lies within the circle. A little
// inset keeps single pixels from poking out at the four extremes.
constexpr double kCircleInset = 0.3;
// The mouth: outline-coloured pixels this far from the face's middle or
// nearer (the outline itself lies at 1).
constexpr double kInnerFace = 0.9;
// The least size of an eye, in icon pixels: smaller, it reads as a speck.
constexpr int kLeastEyeWidth = 2;
constexpr int kLeastEyeHeight = 2;

// A point of the face with its circle as the unit disc: u to the right,
// v downwards, as round as the 4:3 screen shows it.
struct FacePoint {
  double u = 0;
  double v = 0;
};

struct Box {
  double left = 1;
  double top = 1;
  double right = -1;
  double bottom = -1;
};

// What the screen's drawing of the face is made of.
struct FaceFeatures {
  std::uint32_t fill = 0;
  std::uint32_t outline = 0;
  std::uint32_t eye = 0;
  Box leftEye;
  std::vector<FacePoint> mouth;
};

class FaceGeometry {
 public:
  explicit FaceGeometry(const FaceCutout& face)
      : centreX_(face.left + face.width / 2.0),
        centreY_(face.top + face.height / 2.0),
        radiusX_(face.width / 2.0),
        radiusY_(face.height / 2.0) {}

  // The middle of a raster pixel, and its edges.
  [[nodiscard]] FacePoint middleOf(int x, int y) const {
    return {(x + 0.5 - centreX_) / radiusX_, (y + 0.5 - centreY_) / radiusY_};
  }
  [[nodiscard]] Box boxOf(int x, int y) const {
    return {(x - centreX_) / radiusX_, (y - centreY_) / radiusY_, (x + 1 - centreX_) / radiusX_,
            (y + 1 - centreY_) / radiusY_};
  }
  [[nodiscard]] int middleX() const { return static_cast<int>(centreX_); }
  [[nodiscard]] int middleY() const { return static_cast<int>(centreY_); }

 private:
  double centreX_;
  double centreY_;
  double radiusX_;
  double radiusY_;
};

std::size_t indexOf(const Picture& picture, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
         static_cast<std::size_t>(x);
}

FaceFeatures measure(const Picture& screen, const FaceCutout& face) {
  const FaceGeometry geometry(face);
  FaceFeatures features;
  features.fill = screen.pixels[indexOf(screen, geometry.middleX(), geometry.middleY())];
  for (int x = face.left; x < face.left + face.width; ++x) {
    if (face.opaque[indexOf(screen, x, face.top)]) {
      features.outline = screen.pixels[indexOf(screen, x, face.top)];
      break;
    }
  }
  std::map<std::uint32_t, int> eyeColours;
  for (int y = face.top; y < face.top + face.height; ++y) {
    for (int x = face.left; x < face.left + face.width; ++x) {
      if (!face.opaque[indexOf(screen, x, y)]) {
        continue;
      }
      const std::uint32_t colour = screen.pixels[indexOf(screen, x, y)];
      const FacePoint point = geometry.middleOf(x, y);
      if (colour == features.outline && point.v > 0 && std::hypot(point.u, point.v) <= kInnerFace) {
        features.mouth.push_back(point);
      } else if (colour != features.fill && colour != features.outline && point.v < 0 &&
                 point.u < 0) {
        // The eye boxes, and the text printed in them.
        ++eyeColours[colour];
        const Box box = geometry.boxOf(x, y);
        Box& eye = features.leftEye;
        eye = {std::min(eye.left, box.left), std::min(eye.top, box.top),
               std::max(eye.right, box.right), std::max(eye.bottom, box.bottom)};
      }
    }
  }
  // The box's own colour outnumbers the text's.
  const auto most =
      std::max_element(eyeColours.begin(), eyeColours.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  features.eye = most != eyeColours.end() ? most->first : features.outline;
  return features;
}

// The icon's pixels as colours, drawn on its left half and mirrored.
class PixelGrid {
 public:
  explicit PixelGrid(int size)
      : size_(size), colours_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}

  [[nodiscard]] int size() const { return size_; }
  // Whether the pixel belongs to the face: its middle inside the circle,
  // less the outer corners of the circle's steps, which would make its
  // outline two pixels thick on the slants.
  [[nodiscard]] bool inside(int x, int y) const {
    if (!withinCircle(x, y)) {
      return false;
    }
    const bool left = withinCircle(x - 1, y);
    const bool right = withinCircle(x + 1, y);
    const bool up = withinCircle(x, y - 1);
    const bool down = withinCircle(x, y + 1);
    const auto onEdge = [&](int nx, int ny) {
      return withinCircle(nx, ny) && !(withinCircle(nx - 1, ny) && withinCircle(nx + 1, ny) &&
                                       withinCircle(nx, ny - 1) && withinCircle(nx, ny + 1));
    };
    const auto outerCorner = [&](bool openAcross, int nx, bool openUpDown, int ny) {
      return !openAcross && !openUpDown && onEdge(nx, y) && onEdge(x, ny);
    };
    return !(outerCorner(left, x + 1, up, y + 1) || outerCorner(right, x - 1, up, y + 1) ||
             outerCorner(left, x + 1, down, y - 1) || outerCorner(right, x - 1, down, y - 1));
  }
  // Sets the pixel and its mirror image across the middle.
  void set(int x, int y, std::uint32_t colour) {
    if (inside(x, y)) {
      at(x, y) = colour;
      at(size_ - 1 - x, y) = colour;
    }
  }
  [[nodiscard]] std::uint32_t get(int x, int y) const {
    return colours_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
                    static_cast<std::size_t>(x)];
  }

 private:
  std::uint32_t& at(int x, int y) {
    return colours_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
                    static_cast<std::size_t>(x)];
  }

  [[nodiscard]] bool withinCircle(int x, int y) const {
    const double radius = size_ / 2.0;
    return x >= 0 && y >= 0 && x < size_ && y < size_ &&
           std::hypot(x + 0.5 - radius, y + 0.5 - radius) <= radius - kCircleInset;
  }

  int size_;
  std::vector<std::uint32_t> colours_;
};

void drawDisc(PixelGrid& grid, const FaceFeatures& features) {
  const int half = (grid.size() + 1) / 2;
  for (int y = 0; y < grid.size(); ++y) {
    for (int x = 0; x < half; ++x) {
      if (!grid.inside(x, y)) {
        continue;
      }
      // The outline: every pixel of the face beside one that is not.
      const bool edge = !grid.inside(x - 1, y) || !grid.inside(x + 1, y) ||
                        !grid.inside(x, y - 1) || !grid.inside(x, y + 1);
      grid.set(x, y, edge ? features.outline : features.fill);
    }
  }
}

void drawEyes(PixelGrid& grid, const FaceFeatures& features) {
  const double radius = grid.size() / 2.0;
  const auto pixel = [&](double coordinate) {
    return static_cast<int>(std::lround(radius + coordinate * radius));
  };
  const Box& eye = features.leftEye;
  const int left = pixel(eye.left);
  const int top = pixel(eye.top);
  const int right = std::max(pixel(eye.right), left + kLeastEyeWidth);
  const int bottom = std::max(pixel(eye.bottom), top + kLeastEyeHeight);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      grid.set(x, y, features.eye);
    }
  }
}

// The mouth's left half as one pixel per column, in the row where the
// screen's mouth pixels of that column lie on average. (At the small sizes
// its ends climb by one row a column at most, so the pixels join up.)
void drawMouth(PixelGrid& grid, const FaceFeatures& features) {
  const double radius = grid.size() / 2.0;
  std::map<int, std::pair<double, int>> rowsByColumn;  // column: sum of rows, count
  for (const FacePoint& point : features.mouth) {
    const double x = radius + point.u * radius;
    if (x >= radius) {
      continue;
    }
    auto& [sum, count] = rowsByColumn[static_cast<int>(std::floor(x))];
    sum += radius + point.v * radius;
    ++count;
  }
  for (const auto& [column, rows] : rowsByColumn) {
    grid.set(column, static_cast<int>(std::floor(rows.first / rows.second)), features.outline);
  }
}

}  // namespace

ScreenEye leftEyeOf(const Picture& screen, const FaceCutout& face) {
  const FaceFeatures features = measure(screen, face);
  const Box& eye = features.leftEye;
  return {eye.left, eye.top, eye.right, eye.bottom, features.eye, features.fill};
}

std::vector<std::uint8_t> pixelFittedFaceIcon(const Picture& screen, const FaceCutout& face,
                                              int size) {
  const FaceFeatures features = measure(screen, face);
  PixelGrid grid(size);
  drawDisc(grid, features);
  drawEyes(grid, features);
  drawMouth(grid, features);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) *
                                 4U);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                 static_cast<std::size_t>(x)) *
                                4U];
      if (!grid.inside(x, y)) {
        continue;  // transparent black
      }
      const std::uint32_t colour = grid.get(x, y);
      out[0] = static_cast<std::uint8_t>(colour >> 16 & 0xFFU);
      out[1] = static_cast<std::uint8_t>(colour >> 8 & 0xFFU);
      out[2] = static_cast<std::uint8_t>(colour & 0xFFU);
      out[3] = 0xFF;
    }
  }
  return rgba;
}

}  // namespace twq
