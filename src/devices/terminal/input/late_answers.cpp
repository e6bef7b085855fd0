// SPDX-License-Identifier: MIT
#include "devices/terminal/input/late_answers.h"

namespace twq {
namespace {

constexpr char kEscape = '\x1b';

}  // namespace

std::string LateAnswerFilter::keysOf(std::string_view bytes) {
  std::string keys;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char byte = bytes[at];
    if (insideString_) {
      // Uses the flag from the previous byte, before the next line renews it: only a backslash
      // directly after an ESC ends the string, even across two reads.
      insideString_ = !(afterEscape_ && byte == '\\');
      afterEscape_ = byte == kEscape;
    } else if (byte == kEscape && at + 1 < bytes.size() && bytes[at + 1] == '_') {
      insideString_ = true;
      afterEscape_ = false;
      ++at;
    } else {
      // Other sequences pass whole, such as ESC [ A, whose ESC has no '_' after it.
      keys += byte;
    }
  }
  return keys;
}

}  // namespace twq
