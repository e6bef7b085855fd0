// SPDX-License-Identifier: MIT
// What reading the terminal's bytes costs: a paste of typed text, and the
// keys and answers a busy terminal sends, through the one parser.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "devices/terminal/input/input_decoder.h"

namespace twq {
namespace {

// Some 4 KB of what a terminal sends.
std::string bytesOf(const std::string& piece) {
  std::string bytes;
  while (bytes.size() < 4096) {
    bytes += piece;
  }
  return bytes;
}

void decode(benchmark::State& state, const std::string& bytes) {
  InputDecoder decoder;
  std::vector<KeyText> keys;
  keys.reserve(bytes.size());
  for (auto _ : state) {
    keys.clear();
    decoder.feed(bytes, keys);
    benchmark::DoNotOptimize(keys.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
}

void pastedText(benchmark::State& state) {
  decode(state, bytesOf("Seven times eight is fifty-six. \xc3\xa9\xe2\x94\x82\r\n"));
}
BENCHMARK(pastedText);

void keysAndAnswers(benchmark::State& state) {
  decode(state, bytesOf("\x1b[A\x1b[1;5C\x1bOP\x1b[3~\x1b_Gi=31;OK\x1b\\\x1b[6;17;8t"
                        "\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;16;22;28c"));
}
BENCHMARK(keysAndAnswers);

}  // namespace
}  // namespace twq
