// Picks the device the learner can see (a window, else the terminal) and
// runs the tutor on it.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "devices/terminal/terminal_device.h"
#include "devices/window/window_device.h"
#include "flow/program.h"
#include "screen/screen_services.h"

namespace {

std::unique_ptr<twq::Device> openDevice() {
  std::string windowProblem;
  if (auto window = twq::openWindowDevice(windowProblem)) {
    return window;
  }
  std::string terminalProblem;
  if (auto terminal = twq::openTerminalDevice(terminalProblem)) {
    return terminal;
  }
  std::fprintf(stderr,
               "%s: needs a graphical display or a terminal (no window: %s; no terminal: %s)\n",
               twq::kProgramName, windowProblem.c_str(), terminalProblem.c_str());
  return nullptr;
}

}  // namespace

int main() {
  std::unique_ptr<twq::Device> device = openDevice();
  if (!device) {
    return 1;
  }
  twq::RunOutcome outcome;
  try {
    twq::ScreenServices screen(*device);
    outcome = twq::runProgram(screen);
  } catch (const std::exception& failure) {
    device.reset();
    std::fprintf(stderr, "%s: %s\n", twq::kProgramName, failure.what());
    return 1;
  }
  // The window closes or the terminal is given back before the report line,
  // so that the line stays readable.
  device.reset();
  if (!outcome.errorLine.empty()) {
    std::fprintf(stderr, "%s\n", outcome.errorLine.c_str());
  }
  return outcome.exitStatus;
}
