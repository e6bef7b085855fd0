// SPDX-License-Identifier: MIT
// What a frame costs the terminal device: rendering the model into cells and
// writing the bytes that bring the terminal to it.
#include <benchmark/benchmark.h>

#include "devices/headless/headless_device.h"
#include "devices/terminal/setup/terminal_capabilities.h"
#include "devices/terminal/text/frame_renderer.h"
#include "devices/terminal/text/frame_writer.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

// A terminal of 24-bit colour and UTF-8, as most are today.
TerminalCapabilities trueColourTerminal() {
  TerminalCapabilities capabilities;
  capabilities.colours = ColourDepth::TrueColour;
  return capabilities;
}
const TerminalCapabilities kTrueColourTerminal = trueColourTerminal();

void oneCellChange(benchmark::State& state) {
  HeadlessDevice device;
  ScreenServices screen(device);
  screen.setDisplayMode(AdapterKind::Monochrome);
  FrameRenderer renderer;
  FrameWriter writer(kTrueColourTerminal);
  writer.update(renderer.render(screen.model()), {});
  std::int64_t bytes = 0;
  char typed = 'a';
  for (auto _ : state) {
    typed = typed == 'a' ? 'b' : 'a';
    screen.locate(12, 40);
    screen.printText(std::string(1, typed), PrintEnding::Stay);
    bytes += static_cast<std::int64_t>(writer.update(renderer.render(screen.model()), {}).size());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(oneCellChange);

// Renders and writes two screens in turn, so that every frame changes all
// that differs between them; counts the bytes written.
void frameInTurn(benchmark::State& state, const std::array<ScreenModel, 2>& models) {
  FrameRenderer renderer;
  FrameWriter writer(kTrueColourTerminal);
  std::int64_t bytes = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    next = 1 - next;
    bytes += static_cast<std::int64_t>(writer.update(renderer.render(models[next]), {}).size());
  }
  state.SetBytesProcessed(bytes);
}

// Every cell changes at every frame: two full screens of text in turn.
void fullTextScreen(benchmark::State& state) {
  std::array<ScreenModel, 2> models;
  for (std::size_t i = 0; i < models.size(); ++i) {
    HeadlessDevice device;
    ScreenServices screen(device);
    screen.setDisplayMode(AdapterKind::Monochrome);
    screen.setColor(static_cast<int>(7 + i * 3), static_cast<int>(i));
    screen.clearScreen();
    for (int row = 0; row < 24; ++row) {
      screen.printText(std::string(80, static_cast<char>('A' + row + static_cast<int>(i))),
                       PrintEnding::Stay);
    }
    models[i] = screen.model();
    models[i].revision = i + 1;
  }
  frameInTurn(state, models);
}
BENCHMARK(fullTextScreen)->Unit(benchmark::kMicrosecond);

// A whole EgaVga raster as block art: a filled face and its negative in
// turn, so that every cell's pixels change and none comes from the cache.
void fullEgaVgaRaster(benchmark::State& state) {
  std::array<ScreenModel, 2> models;
  for (std::size_t i = 0; i < models.size(); ++i) {
    HeadlessDevice device;
    ScreenServices screen(device);
    screen.setDisplayMode(AdapterKind::EgaVga);
    ScreenModel model = screen.model();
    for (std::size_t p = 0; p < model.raster.pixels.size(); ++p) {
      const auto x = p % 640;
      const auto y = p / 640;
      model.raster.pixels[p] = static_cast<std::uint8_t>(((x / 3 + y / 5 + i) % 4 == 0) ? 14 : 1);
    }
    model.printed.fill(false);
    model.revision = i + 1;
    models[i] = model;
  }
  frameInTurn(state, models);
}
BENCHMARK(fullEgaVgaRaster)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace twq
