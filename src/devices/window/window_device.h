// SPDX-License-Identifier: MIT
// The tutor in a window of its own (SDL2), full screen by default.
#pragma once

#include <memory>
#include <string>

#include "screen/device.h"

namespace twq {

// Opens the window, or gives back nullptr and the reason when no window can
// be had (no display). Leaves nothing half open on failure. A request to
// end at once calls `writeResults` (writeResultsOnSuddenEnd of the program
// that keeps the run's results) before the process ends.
std::unique_ptr<Device> openWindowDevice(std::string& whyNot, void (*writeResults)() noexcept);

}  // namespace twq
