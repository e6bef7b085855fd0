// SPDX-License-Identifier: MIT
// The terminal's answers to the queries at start: what is asked, the wait
// for the answers where a screen needs them, and the wait at the end for
// those still owed.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "devices/terminal/input/input_decoder.h"
#include "devices/terminal/setup/picture_detection.h"

namespace twq {

// Long enough for a terminal on this machine or a near one; a slower one's
// answers arrive later, when the decoder takes them as no keys.
inline constexpr std::chrono::milliseconds kAnswerWait{100};

// What is asked at start, once the terminal shows the alternate screen:
// the cursor's colour where the terminal sets one, then the picture
// queries, the device attributes last, whose answer says that nothing
// else is coming. Empty when nothing needs asking.
std::string queriesAtStart(const PictureSettings& pictures, bool cursorColour);

// How long the end waits for answers still owed, the queries having been
// sent so long before: answers owed for a second are not coming (a
// terminal that answers nothing), and those of a slow link would otherwise
// land on the shell's line and on the screen.
std::chrono::milliseconds lateAnswerWait(std::chrono::milliseconds sinceAsked);

// Reads the input until the device attributes have been answered (they are
// asked last), the input has closed, or the wait is over. Everything read
// goes through the decoder, so that its record holds the answers and keys
// typed meanwhile are appended to `keys`, in order. Bytes that come after
// the read with the attributes' answer are left for later reads.
void awaitAnswers(int input, InputDecoder& decoder, std::vector<KeyText>& keys,
                  std::chrono::milliseconds wait = kAnswerWait);

}  // namespace twq
