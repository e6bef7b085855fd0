// SPDX-License-Identifier: MIT
#include "devices/browser/browser_canvas.h"

#include <emscripten/emscripten.h>

#include <algorithm>

// clang-format off
// The canvas's size in device pixels, and a watch on it: the page's layout
// decides it, the picture follows. The page's counters let a test see what
// each change cost.
EM_JS(void, watchCanvasSize, (), {
  const canvas = document.getElementById("screen");
  Module.twqStats = {draws: 0, drawnPixels: 0, firstDrawAt: null, lastDrawAt: null};
  if (!canvas || typeof ResizeObserver === "undefined") return;
  new ResizeObserver(() => Module._twq_redraw()).observe(canvas);
});

EM_JS(int, canvasWidth, (), {
  const canvas = document.getElementById("screen");
  return canvas ? Math.round(canvas.clientWidth * (window.devicePixelRatio || 1)) : 0;
});

EM_JS(int, canvasHeight, (), {
  const canvas = document.getElementById("screen");
  return canvas ? Math.round(canvas.clientHeight * (window.devicePixelRatio || 1)) : 0;
});

// Puts a rectangle of RGBA pixels on the canvas at (x, y), first giving the
// canvas the output's size; a canvas given a new size starts out black.
EM_JS(void, putOnCanvas, (const std::uint32_t* pixels, int width, int height, int x, int y,
                          int outputWidth, int outputHeight), {
  const canvas = document.getElementById("screen");
  if (!canvas) return;
  if (canvas.width !== outputWidth || canvas.height !== outputHeight) {
    canvas.width = outputWidth;
    canvas.height = outputHeight;
  }
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  canvas.getContext("2d", {alpha: false}).putImageData(new ImageData(bytes, width, height), x, y);

  const stats = Module.twqStats;
  stats.draws += 1;
  stats.drawnPixels += width * height;
  stats.lastDrawAt = performance.now();
  if (stats.firstDrawAt === null) {
    stats.firstDrawAt = stats.lastDrawAt;
    if (Module.onFirstPicture) Module.onFirstPicture();
  }
});
// clang-format on

namespace twq {
namespace {

// The canvas takes its pixels whole, so the pre-scale is only a sampling
// rule and needs no limit of a texture's size.
constexpr PixelSize kNoLimit{1 << 20, 1 << 20};

std::uint32_t rgbaOf(std::uint32_t xrgb) {
  // Little-endian memory: the lowest byte is the first, red.
  return 0xFF000000U | (xrgb & 0xFFU) << 16 | (xrgb & 0xFF00U) | (xrgb >> 16 & 0xFFU);
}

}  // namespace

BrowserCanvas::BrowserCanvas() {
  watchCanvasSize();
}

void BrowserCanvas::show(const Picture& picture, const PixelRect& changed, bool whole) {
  const PixelSize output{canvasWidth(), canvasHeight()};
  const PixelSize source{picture.width, picture.height};
  if (output != output_ || source != scaler_.source()) {
    output_ = output;
    place_ = letterbox(output);
    const PixelSize place{place_.width, place_.height};
    scaler_ = PictureScaler(source, place, preScale(source, place, kNoLimit));
    whole = true;
  }
  if (place_.width <= 0 || place_.height <= 0 || picture.pixels.empty()) {
    return;
  }
  const PixelRect rect =
      whole ? PixelRect{0, 0, place_.width, place_.height} : scaler_.placeRectOf(changed);
  if (rect.width <= 0 || rect.height <= 0) {
    return;
  }
  scaled_.resize(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
  scaler_.scale(picture, rect, scaled_.data(), rect.width);
  std::transform(scaled_.begin(), scaled_.end(), scaled_.begin(), rgbaOf);
  putOnCanvas(scaled_.data(), rect.width, rect.height, place_.x + rect.x, place_.y + rect.y,
              output.width, output.height);
}

}  // namespace twq
