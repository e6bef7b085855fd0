// SPDX-License-Identifier: MIT
#include "devices/browser/browser_learner.h"

#include <emscripten/emscripten.h>

#include <array>

#include "records/learner_name.h"

namespace {

// The page's web/progress.js keeps the name under this key. A storage that
// refuses (a private window's) holds none. Its UTF-8 into the buffer, cut
// at its size less one and ended with a zero: the bytes written.
EM_JS(int, keptLearnerText, (char* buffer, int size), {
  let name = "";
  try {
    name = localStorage.getItem("tablewright-quickstep-learner") || "";
  } catch {
  }
  const bytes = new TextEncoder().encode(name);
  const length = Math.min(bytes.length, size - 1);
  HEAPU8.set(bytes.subarray(0, length), buffer);
  HEAPU8[buffer + length] = 0;
  return length;
});

}  // namespace

namespace twq {

std::string keptLearnerName() {
  // One byte more than a name may take, so that a longer one shows as such.
  std::array<char, kLearnerNameBytes + 2> buffer{};
  const int length = keptLearnerText(buffer.data(), static_cast<int>(buffer.size()));
  std::string name(buffer.data(), static_cast<std::size_t>(length));
  return learnerNameProblem(name).empty() ? name : "";
}

}  // namespace twq
