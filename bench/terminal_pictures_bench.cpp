// SPDX-License-Identifier: MIT
// What a terminal that shows pixels is sent, and how long a frame takes:
// the whole EgaVga splash, and a change of one character's cell on it, in
// each picture protocol at a common cell size.
#include <benchmark/benchmark.h>

#include "devices/headless/headless_device.h"
#include "devices/terminal/pictures/pixel_screen.h"
#include "flow/title_sequence.h"
#include "run/run_state.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

// The splash as the title sequence leaves it for its pause.
ScreenModel splash() {
  HeadlessDevice device;
  device.type("n\r");
  ScreenServices screen(device);
  screen.setDisplayMode(AdapterKind::EgaVga);
  RunState state;
  state.adapter = AdapterKind::EgaVga;
  showTitleSequence(screen, state);
  return device.pauses().front().screen;
}

// The splash with one more character: the cell at row 20, column 10 gets
// white pixels where an "x" would have them.
ScreenModel splashWithOneCharacter() {
  ScreenModel model = splash();
  const int top = 19 * model.cellHeight();
  for (int line = 3; line < 11; ++line) {
    model.raster.at(72 + line - 3, top + line) = 15;
    model.raster.at(79 - (line - 3), top + line) = 15;
  }
  ++model.revision;
  return model;
}

PictureChoice choiceFor(const benchmark::State& state) {
  const auto protocol = static_cast<PictureProtocol>(state.range(0));
  // xterm's cells for sixel, kitty's for the others (see BENCHMARKS.md).
  return {protocol, protocol == PictureProtocol::Sixel ? CellPixels{8, 17} : CellPixels{9, 18}};
}

void wholeSplash(benchmark::State& state) {
  const ScreenModel model = splash();
  PixelScreen pixels(choiceFor(state));
  std::size_t bytes = 0;
  for (auto _ : state) {
    pixels.writer().invalidate();
    pixels.take(model);
    bytes = pixels.update(Milliseconds{0}).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void oneCharacterChange(benchmark::State& state) {
  const ScreenModel before = splash();
  const ScreenModel after = splashWithOneCharacter();
  PixelScreen pixels(choiceFor(state));
  pixels.take(before);
  pixels.update(Milliseconds{0});
  std::size_t bytes = 0;
  bool changed = false;
  for (auto _ : state) {
    // Back and forth: each frame is a one-cell change.
    pixels.take(changed ? before : after);
    changed = !changed;
    bytes = pixels.update(Milliseconds{0}).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void protocols(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("protocol");
  for (const PictureProtocol protocol :
       {PictureProtocol::Kitty, PictureProtocol::Sixel, PictureProtocol::Iterm2}) {
    benchmark->Arg(static_cast<int>(protocol));
  }
  benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(wholeSplash)->Apply(protocols);
BENCHMARK(oneCharacterChange)->Apply(protocols);

}  // namespace
}  // namespace twq
