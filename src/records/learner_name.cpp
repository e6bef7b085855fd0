// SPDX-License-Identifier: MIT
#include "records/learner_name.h"

#include "base/utf8_decoder.h"

namespace twq {

std::string learnerNameProblem(std::string_view name) {
  const Utf8Text text = decodeUtf8(name);
  if (text.refused) return "the learner's name is not UTF-8 text";
  if (text.characters.empty()) return "the learner's name is empty";
  if (text.characters.size() > kLongestLearnerName) {
    return "the learner's name is longer than " + std::to_string(kLongestLearnerName) +
           " characters";
  }
  for (const char32_t c : text.characters) {
    // C0, DEL and C1: a tab or a line end would split the logs' lines.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      return "the learner's name holds a tab or another control character";
    }
  }
  return "";
}

}  // namespace twq
