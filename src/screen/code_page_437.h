// SPDX-License-Identifier: MIT
// Code page 437, the character set of the screen cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace twq {

// The Unicode character that a code page 437 code shows (codes 0-31 and 127
// as their graphic symbols, 0 as a blank).
char32_t unicodeOf(std::uint8_t code);

// The code page 437 code of a Unicode character, if the code page has it.
std::optional<std::uint8_t> codePage437Of(char32_t character);

// Appends the UTF-8 form of a Unicode character.
void appendUtf8(std::string& out, char32_t character);

}  // namespace twq
