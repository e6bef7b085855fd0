// SPDX-License-Identifier: MIT
#include "face_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "devices/headless/headless_device.h"
#include "drills/answer_feedback.h"
#include "pixel_fitted_face.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

// A row of the 640x350 raster is 480/350 times as tall as a pixel is wide
// on the 4:3 screen.
constexpr double kRowHeight = 480.0 / 350.0;
// Free space on each side, as a share of the icon's side.
constexpr double kMargin = 1.0 / 32.0;
// The least width of the outline and the mouth, in icon pixels.
constexpr double kLineWidth = 1.2;

std::size_t indexOf(const Picture& picture, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
         static_cast<std::size_t>(x);
}

// The screen around the face: every pixel of the background colour that
// the picture's edge reaches.
std::vector<bool> outsideOfFace(const Picture& screen) {
  const std::uint32_t background = screen.pixels.front();
  std::vector<bool> outside(screen.pixels.size(), false);
  std::vector<std::pair<int, int>> open;
  auto reach = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) {
      return;
    }
    const std::size_t index = indexOf(screen, x, y);
    if (!outside[index] && screen.pixels[index] == background) {
      outside[index] = true;
      open.emplace_back(x, y);
    }
  };
  for (int x = 0; x < screen.width; ++x) {
    reach(x, 0);
    reach(x, screen.height - 1);
  }
  for (int y = 0; y < screen.height; ++y) {
    reach(0, y);
    reach(screen.width - 1, y);
  }
  while (!open.empty()) {
    const auto [x, y] = open.back();
    open.pop_back();
    reach(x + 1, y);
    reach(x - 1, y);
    reach(x, y + 1);
    reach(x, y - 1);
  }
  return outside;
}

// The square the icon shows, in the 4:3 screen's units (a pixel's width).
struct Square {
  double left = 0;
  double top = 0;
  double side = 0;
};

Square iconSquare(const FaceCutout& face) {
  const double width = face.width;
  const double height = face.height * kRowHeight;
  const double side = std::max(width, height) / (1.0 - 2.0 * kMargin);
  return {face.left + width / 2.0 - side / 2.0, face.top * kRowHeight + height / 2.0 - side / 2.0,
          side};
}

// At small sizes a line one screen pixel wide would fade into the yellow
// of the face: the outline's colour (that of the face's topmost pixel,
// which the mouth shares) is widened to about one icon pixel first.
std::vector<std::uint32_t> widenedLines(const Picture& screen, const FaceCutout& face,
                                        double step) {
  std::vector<std::uint32_t> pixels = screen.pixels;
  const double radius = (kLineWidth * step - 1.0) / 2.0;
  if (radius < 0.5) {
    return pixels;
  }
  std::uint32_t outline = 0;
  for (int x = face.left; x < face.left + face.width; ++x) {
    if (face.opaque[indexOf(screen, x, face.top)]) {
      outline = screen.pixels[indexOf(screen, x, face.top)];
      break;
    }
  }
  // A pixel is painted when the disk reaches past its middle.
  const double painted = radius + 0.5;
  const int across = static_cast<int>(std::ceil(painted));
  const int down = static_cast<int>(std::ceil(painted / kRowHeight));
  for (int y = face.top; y < face.top + face.height; ++y) {
    for (int x = face.left; x < face.left + face.width; ++x) {
      if (screen.pixels[indexOf(screen, x, y)] != outline || !face.opaque[indexOf(screen, x, y)]) {
        continue;
      }
      for (int dy = -down; dy <= down; ++dy) {
        for (int dx = -across; dx <= across; ++dx) {
          const double distance = std::hypot(dx, dy * kRowHeight);
          const int nx = x + dx;
          const int ny = y + dy;
          if (distance <= painted && nx >= 0 && ny >= 0 && nx < screen.width &&
              ny < screen.height && face.opaque[indexOf(screen, nx, ny)]) {
            pixels[indexOf(screen, nx, ny)] = outline;
          }
        }
      }
    }
  }
  return pixels;
}

// The scaled-down icon made the same mirrored (the face does not sit on
// the icon's pixels alike on both sides, so its halves differ by a shade),
// and its eyes set on whole pixels: each the screen's box in the eye's
// colour, at least two pixels by two, ringed by a pixel of the face's fill
// where the smear of the scale-down lay.
void fitEyes(std::vector<std::uint8_t>& rgba, const Picture& screen, const FaceCutout& face,
             int size) {
  const auto pixel = [&](int x, int y) {
    return rgba.begin() + static_cast<std::ptrdiff_t>(
                              (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                               static_cast<std::size_t>(x)) *
                              4U);
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size / 2; ++x) {
      std::copy_n(pixel(x, y), 4, pixel(size - 1 - x, y));
    }
  }
  const ScreenEye eye = leftEyeOf(screen, face);
  const double step = iconSquare(face).side / size;
  const double middle = size / 2.0;
  const double radiusAcross = face.width / 2.0 / step;
  const double radiusDown = face.height * kRowHeight / 2.0 / step;
  const auto across = [&](double u) {
    return static_cast<int>(std::lround(middle + u * radiusAcross));
  };
  const auto down = [&](double v) {
    return static_cast<int>(std::lround(middle + v * radiusDown));
  };
  const int left = across(eye.left);
  const int top = down(eye.top);
  const int right = std::max(across(eye.right), left + 2);
  const int bottom = std::max(down(eye.bottom), top + 2);
  const auto paint = [&](int x, int y, std::uint32_t colour) {
    for (const int column : {x, size - 1 - x}) {
      const auto out = pixel(column, y);
      out[0] = static_cast<std::uint8_t>(colour >> 16 & 0xFFU);
      out[1] = static_cast<std::uint8_t>(colour >> 8 & 0xFFU);
      out[2] = static_cast<std::uint8_t>(colour & 0xFFU);
      out[3] = 0xFF;
    }
  };
  for (int y = top - 1; y <= bottom; ++y) {
    for (int x = left - 1; x <= right; ++x) {
      const bool inEye = x >= left && x < right && y >= top && y < bottom;
      paint(x, y, inEye ? eye.eye : eye.fill);
    }
  }
}

// How much of the source pixel [index, index + 1) lies in [from, to).
double overlap(int index, double from, double to) {
  return std::max(0.0, std::min(to, index + 1.0) - std::max(from, static_cast<double>(index)));
}

}  // namespace

Picture drawSmilingFace() {
  HeadlessDevice device;
  ScreenServices screen(device);
  screen.setDisplayMode(AdapterKind::EgaVga);
  // On black, so that the blue outline stands apart from the screen.
  screen.setColor(15, 0);
  showAnswerFeedback(screen, AdapterKind::EgaVga, true, 1, 0.0F);
  Picture picture;
  paintPicture(screen.model(), BlinkPhase{}, picture);
  return picture;
}

FaceCutout cutOutFace(const Picture& screen) {
  const std::vector<bool> outside = outsideOfFace(screen);
  FaceCutout face;
  face.opaque.resize(outside.size());
  int right = -1;
  int bottom = -1;
  face.left = screen.width;
  face.top = screen.height;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (outside[indexOf(screen, x, y)]) {
        continue;
      }
      face.opaque[indexOf(screen, x, y)] = true;
      face.left = std::min(face.left, x);
      face.top = std::min(face.top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  face.width = right - face.left + 1;
  face.height = bottom - face.top + 1;
  return face;
}

std::vector<std::uint8_t> faceIcon(const Picture& screen, const FaceCutout& face, int size) {
  const Square square = iconSquare(face);
  const double step = square.side / size;
  const std::vector<std::uint32_t> pixels = widenedLines(screen, face, step);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) *
                                 4U);
  for (int row = 0; row < size; ++row) {
    const double top = (square.top + row * step) / kRowHeight;
    const double bottom = (square.top + (row + 1) * step) / kRowHeight;
    for (int column = 0; column < size; ++column) {
      const double left = square.left + column * step;
      const double right = left + step;
      // Colours weighted by covered area and opacity (premultiplied), so
      // the black screen around the face does not darken its edge.
      std::array<double, 3> colour{};
      double opacity = 0;
      double area = 0;
      for (int y = static_cast<int>(std::floor(top)); y < static_cast<int>(std::ceil(bottom));
           ++y) {
        for (int x = static_cast<int>(std::floor(left)); x < static_cast<int>(std::ceil(right));
             ++x) {
          const double weight = overlap(x, left, right) * overlap(y, top, bottom);
          area += weight;
          if (x < 0 || y < 0 || x >= screen.width || y >= screen.height ||
              !face.opaque[indexOf(screen, x, y)]) {
            continue;
          }
          const std::uint32_t pixel = pixels[indexOf(screen, x, y)];
          colour[0] += weight * static_cast<double>(pixel >> 16 & 0xFFU);
          colour[1] += weight * static_cast<double>(pixel >> 8 & 0xFFU);
          colour[2] += weight * static_cast<double>(pixel & 0xFFU);
          opacity += weight;
        }
      }
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                                 static_cast<std::size_t>(column)) *
                                4U];
      for (std::size_t channel = 0; channel < 3; ++channel) {
        out[channel] =
            opacity > 0 ? static_cast<std::uint8_t>(std::lround(colour[channel] / opacity)) : 0;
      }
      out[3] = static_cast<std::uint8_t>(std::lround(255.0 * opacity / area));
    }
  }
  return rgba;
}

std::vector<std::uint8_t> themeIcon(const Picture& screen, const FaceCutout& face, int size) {
  if (size <= kLargestPixelFittedIcon) {
    return pixelFittedFaceIcon(screen, face, size);
  }
  std::vector<std::uint8_t> icon = faceIcon(screen, face, size);
  if (size <= kLargestFittedEyes) {
    fitEyes(icon, screen, face, size);
  }
  return icon;
}

std::string faceSvg(const Picture& screen, const FaceCutout& face) {
  const Square square = iconSquare(face);
  // Runs of one colour in a row, grown downwards while the next row has the
  // same run: keyed by (left, width, colour), valued by first row.
  using Run = std::tuple<int, int, std::uint32_t>;
  std::map<Run, int> open;
  std::string rectangles;
  auto close = [&](const Run& run, int firstRow, int endRow) {
    const auto [left, width, colour] = run;
    std::array<char, 160> text{};
    std::snprintf(text.data(), text.size(),
                  "<rect x=\"%.3f\" y=\"%.3f\" width=\"%d\" height=\"%.3f\" fill=\"#%06x\"/>\n",
                  left - square.left, firstRow * kRowHeight - square.top, width,
                  (endRow - firstRow) * kRowHeight, colour);
    rectangles += text.data();
  };
  for (int y = face.top; y <= face.top + face.height; ++y) {
    std::map<Run, int> next;
    for (int x = face.left; y < face.top + face.height && x < face.left + face.width;) {
      if (!face.opaque[indexOf(screen, x, y)]) {
        ++x;
        continue;
      }
      const std::uint32_t colour = screen.pixels[indexOf(screen, x, y)];
      int end = x + 1;
      while (end < face.left + face.width && face.opaque[indexOf(screen, end, y)] &&
             screen.pixels[indexOf(screen, end, y)] == colour) {
        ++end;
      }
      const Run run{x, end - x, colour};
      const auto continued = open.find(run);
      next[run] = continued != open.end() ? continued->second : y;
      x = end;
    }
    for (const auto& [run, firstRow] : open) {
      if (!next.contains(run)) {
        close(run, firstRow, y);
      }
    }
    open = std::move(next);
  }
  std::array<char, 200> head{};
  std::snprintf(head.data(), head.size(),
                "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %.3f %.3f\" "
                "shape-rendering=\"crispEdges\">\n",
                square.side, square.side);
  return head.data() + rectangles + "</svg>\n";
}

}  // namespace twq
