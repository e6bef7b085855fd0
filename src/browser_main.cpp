// SPDX-License-Identifier: MIT
// The tutor as a web page (Emscripten): one run after another on the page's
// canvas, the configuration file kept in the browser's storage.
#include <cstdio>
#include <exception>
#include <string>

#include "devices/browser/browser_device.h"
#include "devices/browser/browser_files.h"
#include "flow/program.h"
#include "screen/screen_services.h"

int main() {
  twq::enterKeptDirectory();
  twq::BrowserDevice device;
  twq::KeptFileSystem files;
  for (;;) {
    twq::RunOutcome outcome;
    try {
      twq::ScreenServices screen(device, files);
      outcome = twq::runProgram(screen);
    } catch (const std::exception& failure) {
      outcome = {1, std::string(twq::kProgramName) + ": " + failure.what(), {}};
    }
    if (!outcome.errorLine.empty()) {
      std::fprintf(stderr, "%s\n", outcome.errorLine.c_str());
    }
    if (!outcome.logProblem.empty()) {
      std::fprintf(stderr, "%s\n", outcome.logProblem.c_str());
    }
    device.awaitNewRun(outcome.exitStatus, outcome.errorLine);
  }
}
