// SPDX-License-Identifier: MIT
// What the fuzz targets share besides libFuzzer's FuzzedDataProvider:
// a broken promise reported as a crash, so that libFuzzer keeps the input,
// and the input's bytes taken one by one from its front.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

namespace twq::fuzz {

inline void require(bool condition) {
  if (!condition) std::abort();
}

// The next byte, 0 once none is left. The provider's own integers come from
// the input's end; the seeds of fuzz/corpus are written front to back, the
// bytes that choose a case first, so the targets read them in that order.
inline std::uint8_t takeByte(FuzzedDataProvider& input) {
  std::uint8_t byte = 0;
  input.ConsumeData(&byte, 1);
  return byte;
}

}  // namespace twq::fuzz
