// SPDX-License-Identifier: MIT
// The tutor in a window of its own (SDL2), full screen by default.
#pragma once

#include <memory>
#include <string>

#include "screen/device.h"

namespace twq {

// Opens the window, or gives back nullptr and the reason when no window can
// be had (no display). Leaves nothing half open on failure.
std::unique_ptr<Device> openWindowDevice(std::string& whyNot);

}  // namespace twq
