// SPDX-License-Identifier: MIT
// The program's side of the window's module (window_module.h): loaded only
// when a window is wanted, so that the terminal's runs, help and the
// version open none of the desktop's libraries, and a machine without them
// still runs the terminal.
#pragma once

#include <memory>
#include <string>

#include "screen/device.h"

namespace twq {

// Whether a window could open at all: a display named, a Wayland socket in
// the runtime folder, or a video driver chosen. Where none is, the module
// is not worth loading for a start that would take the terminal anyway;
// the reason is in `whyNot`.
[[nodiscard]] bool windowCouldOpen(std::string& whyNot);

// Loads the module and opens the window through it; nullptr and the reason
// (the loader's own, for a module or library missing) when none opens.
// TWQ_WINDOW_MODULE names the module's file in place of the one found
// beside the program or in its library folder.
std::unique_ptr<Device> loadWindowDevice(std::string& whyNot);

}  // namespace twq
