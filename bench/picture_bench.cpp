// SPDX-License-Identifier: MIT
// What the pixel devices pay to show the screen: the model turned into the
// RGB picture, a blink of the cursor, the comparison that finds what a
// change touched, and the picture scaled to a window.
#include <benchmark/benchmark.h>

#include "devices/headless/headless_device.h"
#include "devices/picture/picture.h"
#include "devices/picture/picture_scaler.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

// A screen with text on every row and, in the graphics modes, a filled face.
ScreenModel busyScreen(AdapterKind kind) {
  HeadlessDevice device;
  ScreenServices screen(device);
  screen.setDisplayMode(kind);
  for (int row = 0; row < 24; ++row) {
    screen.printText("PROBLEM # 7   12 X 9 = 108   THREE TRIES   " + std::to_string(row),
                     PrintEnding::EndLine);
  }
  if (kind != AdapterKind::Monochrome) {
    screen.drawArc(260, 110, 100, 1);
    screen.floodFill(260, 110, 1, 1);
  }
  screen.locate(13, 10);
  ScreenModel model = screen.model();
  model.cursorVisible = true;
  return model;
}

std::int64_t pictureBytes(const Picture& picture) {
  return static_cast<std::int64_t>(picture.pixels.size() * sizeof(std::uint32_t));
}

// Arg: the AdapterKind.
void paintWholePicture(benchmark::State& state) {
  const ScreenModel model = busyScreen(static_cast<AdapterKind>(state.range(0)));
  Picture picture;
  for (auto _ : state) {
    paintPicture(model, {}, picture);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * pictureBytes(picture));
}
BENCHMARK(paintWholePicture)->Arg(1)->Arg(3);

void blinkTheCursor(benchmark::State& state) {
  const ScreenModel model = busyScreen(AdapterKind::EgaVga);
  Picture picture;
  paintPicture(model, {}, picture);
  bool lit = false;
  for (auto _ : state) {
    lit = !lit;
    benchmark::DoNotOptimize(paintCursorCell(model, {true, lit}, picture));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(blinkTheCursor);

void findTheChangedArea(benchmark::State& state) {
  const ScreenModel model = busyScreen(AdapterKind::EgaVga);
  Picture before;
  paintPicture(model, {}, before);
  Picture after = before;
  paintCursorCell(model, {true, true}, after);
  for (auto _ : state) {
    benchmark::DoNotOptimize(changedArea(before, after));
  }
  state.SetBytesProcessed(state.iterations() * pictureBytes(after));
}
BENCHMARK(findTheChangedArea);

// Arg: the output height of a 4:3 window; 0 scales only the cursor's cell.
void scaleToWindow(benchmark::State& state) {
  const ScreenModel model = busyScreen(AdapterKind::EgaVga);
  Picture picture;
  paintPicture(model, {}, picture);
  const int height = state.range(0) == 0 ? 960 : static_cast<int>(state.range(0));
  const PixelSize place{height * 4 / 3, height};
  const PixelSize source{picture.width, picture.height};
  const PictureScaler scaler(source, place, preScale(source, place, {1 << 20, 1 << 20}));
  const PixelRect rect = state.range(0) == 0 ? scaler.placeRectOf({9 * 8, 12 * 14, 8, 14})
                                             : PixelRect{0, 0, place.width, place.height};
  std::vector<std::uint32_t> out(static_cast<std::size_t>(rect.width * rect.height));
  for (auto _ : state) {
    scaler.scale(picture, rect, out.data(), rect.width);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(out.size() * sizeof(std::uint32_t)));
}
BENCHMARK(scaleToWindow)->Arg(0)->Arg(768)->Arg(1080)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace twq
