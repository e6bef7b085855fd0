// SPDX-License-Identifier: MIT
#include "devices/window/wayland_display.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace twq {
namespace {

// Runs for each announced global during the round trip in waylandSeat, whose local flag arrives as
// data. It only ever sets the flag, so the order of the globals and a second seat make no
// difference.
extern "C" void noteGlobal(void* data, wl_registry* /*registry*/, std::uint32_t /*name*/,
                           const char* interface, std::uint32_t /*version*/) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) {
    *static_cast<bool*>(data) = true;
  }
}

extern "C" void forgetGlobal(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

constexpr wl_registry_listener kListener{noteGlobal, forgetGlobal};

}  // namespace

std::optional<WaylandSeat> waylandSeat() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return std::nullopt;
  }
  bool seat = false;
  std::optional<WaylandSeat> answer;
  wl_registry* registry = wl_display_get_registry(display);
  // One round trip brings every global the compositor has.
  if (registry != nullptr && wl_registry_add_listener(registry, &kListener, &seat) == 0 &&
      wl_display_roundtrip(display) >= 0) {
    // A failure in any step above leaves the answer empty, so a broken connection is not taken for
    // a display without a seat.
    answer = seat ? WaylandSeat::Offered : WaylandSeat::Missing;
  }
  if (registry != nullptr) {
    wl_registry_destroy(registry);
  }
  wl_display_disconnect(display);
  return answer;
}

bool waylandDisplayLost(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL fills the structure only for a caller that has stated its version.
  SDL_VERSION(&info.version);
  // The subsystem is checked first because info.info is a union: wl is meaningful only for a
  // Wayland window.
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_WAYLAND &&
         wl_display_get_error(info.info.wl.display) != 0;
}

// Empty names are dropped too: "x11,Wayland,,kmsdrm" becomes "x11,kmsdrm", and "wayland" alone
// becomes an empty string.
std::string driversWithoutWayland(std::string_view drivers) {
  std::string kept;
  while (!drivers.empty()) {
    // The last name has no comma: for "x11" this gives 3, and the second clamp removes 3
    // characters, not 4.
    const std::size_t comma = std::min(drivers.find(','), drivers.size());
    const std::string_view name = drivers.substr(0, comma);
    drivers.remove_prefix(std::min(comma + 1, drivers.size()));
    const bool wayland = std::equal(name.begin(), name.end(), std::string_view("wayland").begin(),
                                    std::string_view("wayland").end(), [](char a, char b) {
                                      return std::tolower(static_cast<unsigned char>(a)) == b;
                                    });
    if (!wayland && !name.empty()) {
      kept += (kept.empty() ? "" : ",") + std::string(name);
    }
  }
  return kept;
}

}  // namespace twq
