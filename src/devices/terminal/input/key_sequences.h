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

// The key of an escape sequence (Escape, Csi, Ss3, LinuxFunction), if it
// is one. A cut sequence is none, but for a lone ESC and rxvt's keys that
// end in '$', whose bytes are whole before the grammar's end.
std::optional<KeyText> keyOfSequence(const Sequence& sequence, const std::vector<KeyString>& own);

// The bytes that the grammar read on after the end of a key (after rxvt's
// '$': intermediate and final bytes), which are keys typed next; printable
// ASCII, and nothing for any other sequence.
std::string typedAfterKey(const Sequence& sequence);

// The bytes the sequence came in, as a terminfo entry spells them.
std::string bytesOf(const Sequence& sequence);

}  // namespace twq
