// SPDX-License-Identifier: MIT
// Rows of the picture as images of the kitty graphics protocol and of the
// iTerm2 inline image protocol, each placed at the start of a text row.
#pragma once

#include <string>
#include <string_view>

#include "devices/picture/picture.h"

namespace twq {

// Removes every image the tutor placed, and frees their data.
inline constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A,q=2\x1b\\";

// The PNG file as image `id` at text row `row` and column `column` of the
// terminal (from 1). An image
// sent again under the same id replaces the one shown there, so changing a
// row costs only that row. The cursor stays where it is (C=1) and the
// terminal sends no answer (q=2), which would arrive as typed keys.
std::string kittyImage(std::string_view png, int id, int row, int column);

// The PNG file, width x height pixels, at text row `row` and column
// `column`, without moving the cursor (which below the last row would
// scroll the screen).
std::string iterm2Image(std::string_view png, int width, int height, int row, int column);

}  // namespace twq
