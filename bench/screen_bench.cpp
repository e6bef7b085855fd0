// SPDX-License-Identifier: MIT
// What the screen services cost on the paths a learner waits on: number
// texts, printing a screenful, drawing and filling a face, and the look at
// an empty key queue that a loop draining it makes.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "devices/headless/headless_device.h"
#include "screen/numbers.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

constexpr std::array kNumbers{0.0F,   7.0F,    -3.0F,   0.5F,       12.0F,       99.0F,
                              900.0F, 1000.0F, 1234.5F, 0.0001234F, 10000000.0F, 3.1415927F};

void formatNumbers(benchmark::State& state) {
  for (auto _ : state) {
    for (const float value : kNumbers) {
      benchmark::DoNotOptimize(formatNumber(value));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kNumbers.size()));
}
BENCHMARK(formatNumbers);

void readNumberTexts(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const float value : kNumbers) {
    texts.push_back(formatNumber(value));
  }
  texts.insert(texts.end(), {"4 2", "&H1F", "&O17", "1.5E+3", "7x", "", "  -0.25D2"});
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(textToNumber(text));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(readNumberTexts);

// Arg: the AdapterKind (1 Monochrome, 2 Cga, 3 EgaVga).
void printScreenful(benchmark::State& state) {
  HeadlessDevice device;
  ScreenServices screen(device);
  screen.setDisplayMode(static_cast<AdapterKind>(state.range(0)));
  const std::string line(79, 'x');
  for (auto _ : state) {
    screen.clearScreen();
    for (int row = 0; row < 25; ++row) {
      screen.printText(line, PrintEnding::EndLine);
    }
    benchmark::DoNotOptimize(screen.model().revision);
  }
  state.SetBytesProcessed(state.iterations() * 25 * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(printScreenful)->Arg(1)->Arg(2)->Arg(3);

// The level-1 face's size: a circle of radius 145 round on the 4:3 screen.
constexpr int kFaceX = 260;
constexpr int kFaceY = 110;
constexpr int kFaceRadius = 145;
constexpr float kFullTurn = 6.2831853F;
constexpr float kEgaVgaAspect = 187.0F / 256.0F;

void drawFaceOutline(benchmark::State& state) {
  HeadlessDevice device;
  ScreenServices screen(device);
  screen.setDisplayMode(AdapterKind::EgaVga);
  for (auto _ : state) {
    screen.drawArc(kFaceX, kFaceY, kFaceRadius, 1, 0.0F, kFullTurn, kEgaVgaAspect);
    benchmark::DoNotOptimize(screen.model().raster.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(drawFaceOutline);

// Arg 0: the whole raster, bounded only by its edges; 1: inside the face.
void floodFillArea(benchmark::State& state) {
  HeadlessDevice device;
  ScreenServices screen(device);
  screen.setDisplayMode(AdapterKind::EgaVga);
  const bool face = state.range(0) == 1;
  if (face) {
    screen.drawArc(kFaceX, kFaceY, kFaceRadius, 1, 0.0F, kFullTurn, kEgaVgaAspect);
  }
  const auto& pixels = screen.model().raster.pixels;
  int colour = 2;
  std::int64_t filled = 0;
  for (auto _ : state) {
    // Alternating colours, so that every fill has the whole area to paint.
    colour = colour == 2 ? 3 : 2;
    screen.floodFill(kFaceX, kFaceY, colour, 1);
    benchmark::DoNotOptimize(pixels.data());
  }
  for (const std::uint8_t pixel : pixels) {
    filled += pixel == colour ? 1 : 0;
  }
  state.SetItemsProcessed(state.iterations() * filled);
  state.SetLabel(std::to_string(filled) + " pixels");
}
BENCHMARK(floodFillArea)->Arg(0)->Arg(1);

// An empty readKey takes in what input is pending and returns; a pause
// between the looks keeps each one a first look, not a wait for a key.
void pollEmptyKeyQueue(benchmark::State& state) {
  HeadlessDevice device;
  ScreenServices screen(device);
  screen.setDisplayMode(AdapterKind::EgaVga);
  for (auto _ : state) {
    screen.pause(0);
    benchmark::DoNotOptimize(screen.readKey());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(pollEmptyKeyQueue);

}  // namespace
}  // namespace twq
