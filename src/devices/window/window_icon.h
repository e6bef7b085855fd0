// SPDX-License-Identifier: MIT
// The tutor's face for the window's title bar, the taskbar and the window
// switcher: the icon theme's picture of the same size, drawn at build time
// from the level-1 feedback screen (tools/icon) and embedded, so that the
// window has its own icon wherever the program is started from.
#pragma once

#include <array>
#include <cstdint>

namespace twq {

// Large enough for a window switcher; window managers scale it down for a
// title bar.
inline constexpr int kWindowIconSize = 64;

// 8-bit RGBA, row-major.
extern const std::array<std::uint8_t,
                        static_cast<std::size_t>(kWindowIconSize) * kWindowIconSize * 4>
    kWindowIconRgba;

}  // namespace twq
