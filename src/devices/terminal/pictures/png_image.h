// SPDX-License-Identifier: MIT
// Rows of the picture as a PNG file, the image format that both the kitty
// and the iTerm2 protocols take.
#pragma once

#include <string>

#include "devices/picture/picture.h"

namespace twq {

// The pixel rows [top, top + height) as a PNG file: with a palette when
// they hold at most 256 colours (the tutor's pictures hold at most 16),
// which keeps the file a fraction of the size of RGB.
std::string pngOfRows(const Picture& picture, int top, int height);

}  // namespace twq
