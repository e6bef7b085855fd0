// SPDX-License-Identifier: MIT
// The wait at start for the terminal's answers to the picture queries.
#pragma once

#include <chrono>
#include <vector>

#include "devices/terminal/input/input_decoder.h"

namespace twq {

// Long enough for a terminal on this machine or a near one; a slower one's
// answers arrive later, when the decoder takes them as no keys.
inline constexpr std::chrono::milliseconds kAnswerWait{100};

// Reads the input until the device attributes have been answered (they are
// asked last), the input has closed, or the wait is over. Everything read
// goes through the decoder, so that its record holds the answers and keys
// typed meanwhile are appended to `keys`, in order. Bytes that come after
// the read with the attributes' answer are left for later reads.
void awaitAnswers(int input, InputDecoder& decoder, std::vector<KeyText>& keys,
                  std::chrono::milliseconds wait = kAnswerWait);

}  // namespace twq
