// SPDX-License-Identifier: MIT
// Answers to the queries at start that come too late to be waited for
// (over a slow link) must not arrive as typed keys. The device attributes
// and the cell size are control sequences, which the key decoder passes over
// as no key; the kitty graphics answer is an APC string, which it would type
// out, so it is taken out of the input here.
#pragma once

#include <string>
#include <string_view>

namespace twq {

class LateAnswerFilter {
 public:
  // The bytes without any APC string (ESC _ ... ESC \), also one that began
  // in an earlier read. An Escape at the end of a read is passed on: it is
  // the Escape key far more often than the start of a split answer.
  std::string keysOf(std::string_view bytes);

 private:
  bool insideString_ = false;
  bool afterEscape_ = false;  // inside the string, after an ESC
};

}  // namespace twq
