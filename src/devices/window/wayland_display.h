// SPDX-License-Identifier: MIT
// What the window asks of a Wayland display itself, beside SDL: whether
// it has a seat, and whether its connection broke.
//
// A seat is a keyboard and a pointer, or a place for them. SDL 2.26 sets
// up its mouse in the seat's record as it starts on Wayland, and on a
// compositor that announces no seat (weston's headless backend, a kiosk
// with nothing plugged in) that record is null: SDL_Init then dies with
// SIGSEGV. So the seat is asked for before SDL is, and such a display
// passed by.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace twq {

enum class WaylandSeat {
  Offered,  // the compositor announces a seat
  Missing,  // it announces none: no keys could reach the tutor anyway
};

// Connects to the display that WAYLAND_DISPLAY and XDG_RUNTIME_DIR name, as
// SDL would, and reads its globals. Nothing when no Wayland display answers.
std::optional<WaylandSeat> waylandSeat();

// Whether the window is a Wayland one whose connection broke (the
// compositor ended), which SDL reports only as a request to quit.
bool waylandDisplayLost(SDL_Window* window);

// A list of SDL's video drivers as SDL_VIDEODRIVER gives it (names
// separated by commas, in any case) without the Wayland one.
std::string driversWithoutWayland(std::string_view drivers);

}  // namespace twq
