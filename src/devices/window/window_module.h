// SPDX-License-Identifier: MIT
// The seam between the program and the window's shared module: the module
// holds the window device with SDL and the display libraries under it, so
// that a start without a window never loads them. The program finds the
// module's one entry by its C name and calls it as a window is wanted.
#pragma once

#include <string>

#include "screen/device.h"

namespace twq {

// What the program lends the module. The module carries its own copy of
// the services' code, so state the program keeps (the results for a
// sudden end) is reached through here, never through the module's copy.
struct WindowModuleHost {
  // The program's version: a module of another build is refused, as the
  // Device it would make may not be laid out as the program's.
  const char* version;
  // Writes the results line on a request to end at once (results_on_end.h).
  void (*writeResultsOnSuddenEnd)() noexcept;
};

// The entry: the window's device, owned by the caller, or nullptr and the
// reason in `whyNot`.
using OpenWindowDeviceEntry = Device* (*)(const WindowModuleHost& host, std::string& whyNot);
inline constexpr const char* kOpenWindowDeviceEntry = "twq_open_window_device";

// The module's file name, beside the program in a build and in the
// program's private library folder when installed.
inline constexpr const char* kWindowModuleFile = "tablewright-quickstep-window.so";

}  // namespace twq
