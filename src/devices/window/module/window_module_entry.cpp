// SPDX-License-Identifier: MIT
// The window module's one exported name (window_module.h).
#include <string>
#include <type_traits>

#include "devices/window/window_device.h"
#include "devices/window/window_module.h"

// Compares the two version strings before opening anything, then passes the host's results writer
// on to the window device. The device is released to a raw pointer, which the caller must own; a
// mismatch returns null with the reason in `whyNot`.
extern "C" twq::Device* twq_open_window_device(const twq::WindowModuleHost& host,
                                               std::string& whyNot) {
  if (std::string(host.version) != TWQ_VERSION) {
    whyNot = "the window's module is of version " TWQ_VERSION ", the program of " +
             std::string(host.version);
    return nullptr;
  }
  return twq::openWindowDevice(whyNot, host.writeResultsOnSuddenEnd).release();
}

static_assert(std::is_same_v<decltype(&twq_open_window_device), twq::OpenWindowDeviceEntry>,
              "the entry has the type that the program calls it by");
