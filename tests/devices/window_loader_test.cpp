// SPDX-License-Identifier: MIT
// Whether a start that may take either device loads the window's module:
// only where a display could show the window, so that a terminal run over
// SSH opens none of the window's libraries. And a module that is not there
// is a window that cannot open, for the loader's reason.
#include "devices/window/loader/window_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/environment_setting.h"
#include "support/temporary_directory.h"

namespace twq {
namespace {

using testing::EnvironmentSetting;

TEST(WindowCouldOpenTest, OnlyADisplayNamedOrAWaylandSocketThereOrAChosenDriver) {
  const testing::TemporaryDirectory runtime;
  std::ofstream(runtime.path() / "wayland-0") << "";
  std::ofstream(runtime.path() / "wayland-7") << "";
  const std::string socket = (runtime.path() / "wayland-7").string();
  const std::string noSockets = (runtime.path() / "empty").string();
  std::filesystem::create_directory(noSockets);
  struct Case {
    const char* what;
    const char* display;
    const char* waylandDisplay;
    const char* runtimeDirectory;
    const char* videoDriver;
    bool could;
  };
  const Case cases[] = {
      {"nothing: a terminal over SSH", nullptr, nullptr, nullptr, nullptr, false},
      {"an empty DISPLAY", "", nullptr, nullptr, nullptr, false},
      {"an X display", ":0", nullptr, nullptr, nullptr, true},
      {"a driver chosen", nullptr, nullptr, nullptr, "wayland", true},
      {"a runtime folder with no socket", nullptr, nullptr, noSockets.c_str(), nullptr, false},
      {"wayland-0 in the runtime folder", nullptr, nullptr, runtime.path().c_str(), nullptr, true},
      {"the socket named there", nullptr, "wayland-7", runtime.path().c_str(), nullptr, true},
      {"a socket named but not there", nullptr, "wayland-3", runtime.path().c_str(), nullptr,
       false},
      {"a socket named without a runtime folder", nullptr, "wayland-7", nullptr, nullptr, false},
      {"a socket's whole path", nullptr, socket.c_str(), nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    const EnvironmentSetting display("DISPLAY", c.display);
    const EnvironmentSetting wayland("WAYLAND_DISPLAY", c.waylandDisplay);
    const EnvironmentSetting runtimeDirectory("XDG_RUNTIME_DIR", c.runtimeDirectory);
    const EnvironmentSetting videoDriver("SDL_VIDEODRIVER", c.videoDriver);
    std::string whyNot;
    EXPECT_EQ(windowCouldOpen(whyNot), c.could) << c.what;
    EXPECT_EQ(whyNot.empty(), c.could) << c.what << ": " << whyNot;
  }
}

TEST(LoadWindowDeviceTest, AModuleThatIsNotThereIsAWindowThatCannotOpen) {
  const testing::TemporaryDirectory directory;
  const std::string missing = (directory.path() / "no-module.so").string();
  const EnvironmentSetting module("TWQ_WINDOW_MODULE", missing.c_str());
  std::string whyNot;
  EXPECT_EQ(loadWindowDevice(whyNot), nullptr);
  EXPECT_EQ(whyNot, missing + ": cannot open shared object file: No such file or directory");
}

}  // namespace
}  // namespace twq
