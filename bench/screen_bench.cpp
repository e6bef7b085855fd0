// What the screen services cost on the paths a learner waits on: printing a
// screenful, drawing and filling a face, the key poll of an idle screen.
#include <benchmark/benchmark.h>

#include <string>

#include "devices/headless/headless_device.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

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
}
BENCHMARK(printScreenful)->Arg(1)->Arg(2)->Arg(3);

void drawFilledFace(benchmark::State& state) {
  HeadlessDevice device;
  ScreenServices screen(device);
  screen.setDisplayMode(AdapterKind::EgaVga);
  for (auto _ : state) {
    screen.clearScreen();
    screen.drawArc(260, 110, 145, 1, 0.0F, 6.2831853F, 187.0F / 256.0F);
    screen.floodFill(260, 110, 14, 1);
    screen.drawArc(260, 150, 60, 1, 3.21F, 6.2F, 0.5F);
    benchmark::DoNotOptimize(screen.model().raster.pixels.data());
  }
}
BENCHMARK(drawFilledFace);

void pollEmptyKeyQueue(benchmark::State& state) {
  HeadlessDevice device;
  ScreenServices screen(device);
  screen.setDisplayMode(AdapterKind::EgaVga);
  for (auto _ : state) {
    device.type("k");
    benchmark::DoNotOptimize(screen.readKey());
  }
}
BENCHMARK(pollEmptyKeyQueue);

}  // namespace
}  // namespace twq
