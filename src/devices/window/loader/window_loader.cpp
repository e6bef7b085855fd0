// SPDX-License-Identifier: MIT
#include "devices/window/loader/window_loader.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "devices/window/window_module.h"
#include "records/results_on_end.h"

namespace twq {
namespace {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The module of a build lies beside the program; an installed one in the
// library folder named at configuration, relative to the program's folder
// so that a package or a prefix moved elsewhere keeps finding it.
std::filesystem::path windowModuleFile() {
  if (std::string chosen = environmentValue("TWQ_WINDOW_MODULE"); !chosen.empty()) {
    return chosen;
  }
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  // A bare name, which dlopen looks for in the library path alone: never a
  // path relative to the directory the tutor runs in.
  if (error || folder.empty()) {
    return kWindowModuleFile;
  }
  const std::filesystem::path beside = folder / kWindowModuleFile;
  if (std::filesystem::exists(beside, error)) {
    return beside;
  }
  return (folder / TWQ_WINDOW_MODULE_DIR / kWindowModuleFile).lexically_normal();
}

bool waylandSocketExists() {
  const std::filesystem::path display = environmentValue("WAYLAND_DISPLAY");
  const std::string runtime = environmentValue("XDG_RUNTIME_DIR");
  if (display.is_relative() && runtime.empty()) {
    return false;
  }
  std::error_code error;
  return std::filesystem::exists(
      std::filesystem::path(runtime) / (display.empty() ? "wayland-0" : display), error);
}

}  // namespace

bool windowCouldOpen(std::string& whyNot) {
  if (!environmentValue("DISPLAY").empty() || !environmentValue("SDL_VIDEODRIVER").empty() ||
      waylandSocketExists()) {
    return true;
  }
  whyNot = "no graphical display (DISPLAY is unset and no Wayland display is there)";
  return false;
}

std::unique_ptr<Device> loadWindowDevice(std::string& whyNot) {
  // Never closed: the device's code is the module's, and the libraries
  // under SDL keep threads and exit handlers of their own.
  void* module = ::dlopen(windowModuleFile().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    whyNot = ::dlerror();
    return nullptr;
  }
  auto* open = reinterpret_cast<OpenWindowDeviceEntry>(::dlsym(module, kOpenWindowDeviceEntry));
  if (open == nullptr) {
    whyNot = ::dlerror();
    return nullptr;
  }
  const WindowModuleHost host{TWQ_VERSION, writeResultsOnSuddenEnd};
  return std::unique_ptr<Device>(open(host, whyNot));
}

}  // namespace twq
