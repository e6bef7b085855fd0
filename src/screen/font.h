// SPDX-License-Identifier: MIT
// The code page 437 glyphs, embedded at build time from Debian's console
// fonts. Each glyph row is one byte, the leftmost pixel in the high bit.
#pragma once

#include <cstdint>
#include <span>

namespace twq {

enum class GlyphHeight { Eight = 8, Fourteen = 14, Sixteen = 16 };

// The rows of the glyph of a code page 437 code, top row first.
std::span<const std::uint8_t> glyphRows(GlyphHeight height, std::uint8_t code);

}  // namespace twq
