// SPDX-License-Identifier: MIT
#include "devices/browser/browser_canvas.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "devices/picture/layout.h"

// clang-format off
// The canvas's size in device pixels, and a watch on it: the page's layout
// decides it, the picture follows.
EM_JS(void, watchCanvasSize, (), {
  const canvas = document.getElementById("screen");
  Module.twqStats = {draws: 0, firstDrawAt: null, lastDrawAt: null};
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

EM_JS(void, drawOnCanvas, (const std::uint32_t* pixels, int width, int height, int across,
                           int down, int outputWidth, int outputHeight, int x, int y,
                           int placeWidth, int placeHeight), {
  const canvas = document.getElementById("screen");
  if (!canvas) return;
  const page = Module.twqCanvas || (Module.twqCanvas = {
    source: document.createElement("canvas"),
    scaled: document.createElement("canvas"),
  });
  const source = page.source;
  if (source.width !== width || source.height !== height) {
    source.width = width;
    source.height = height;
  }
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  source.getContext("2d").putImageData(new ImageData(bytes, width, height), 0, 0);

  const scaled = page.scaled;
  if (scaled.width !== width * across || scaled.height !== height * down) {
    scaled.width = width * across;
    scaled.height = height * down;
  }
  const sharp = scaled.getContext("2d");
  sharp.imageSmoothingEnabled = false;
  sharp.drawImage(source, 0, 0, scaled.width, scaled.height);

  if (canvas.width !== outputWidth || canvas.height !== outputHeight) {
    canvas.width = outputWidth;
    canvas.height = outputHeight;
  }
  const shown = canvas.getContext("2d", {alpha: false});
  shown.fillStyle = "#000";
  shown.fillRect(0, 0, outputWidth, outputHeight);
  shown.imageSmoothingEnabled = true;
  shown.imageSmoothingQuality = "high";
  shown.drawImage(scaled, x, y, placeWidth, placeHeight);

  const stats = Module.twqStats;
  stats.draws += 1;
  stats.lastDrawAt = performance.now();
  if (stats.firstDrawAt === null) stats.firstDrawAt = stats.lastDrawAt;
});
// clang-format on

namespace twq {
namespace {

// What browsers take as a canvas's side without complaint.
constexpr PixelSize kLargestCanvas{8192, 8192};

std::uint32_t rgbaOf(std::uint32_t xrgb) {
  // Little-endian memory: the lowest byte is the first, red.
  return 0xFF000000U | (xrgb & 0xFFU) << 16 | (xrgb & 0xFF00U) | (xrgb >> 16 & 0xFFU);
}

}  // namespace

BrowserCanvas::BrowserCanvas() {
  watchCanvasSize();
}

void BrowserCanvas::draw(const Picture& picture) {
  const PixelSize output{canvasWidth(), canvasHeight()};
  const PixelRect place = letterbox(output);
  if (place.width <= 0 || place.height <= 0 || picture.pixels.empty()) {
    return;
  }
  rgba_.resize(picture.pixels.size());
  std::transform(picture.pixels.begin(), picture.pixels.end(), rgba_.begin(), rgbaOf);
  const ScaleFactors factors =
      preScale({picture.width, picture.height}, {place.width, place.height}, kLargestCanvas);
  drawOnCanvas(rgba_.data(), picture.width, picture.height, factors.across, factors.down,
               output.width, output.height, place.x, place.y, place.width, place.height);
}

}  // namespace twq
