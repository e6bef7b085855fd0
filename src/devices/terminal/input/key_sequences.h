// SPDX-License-Identifier: MIT
// The escape sequences that terminals send for keys, as the PC key texts of
// the screen services: the cursor and editing keys, the function keys and
// the keypad of xterm, rxvt and the Linux console, Alt with a letter or a
// digit, the Escape key itself, and the terminal's own key strings from its
// terminfo entry, which come first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "devices/terminal/input/sequence_parser.h"
#include "devices/terminal/setup/terminal_capabilities.h"
#include "screen/device.h"

namespace twq {

// The key of an escape sequence (LoneEscape, Escape, Csi, Ss3,
// LinuxFunction), if it is one.
std::optional<KeyText> keyOfSequence(const Sequence& sequence, const std::vector<KeyString>& own);

// The bytes the sequence came in, as a terminfo entry spells them.
std::string bytesOf(const Sequence& sequence);

}  // namespace twq
