// SPDX-License-Identifier: MIT
// The tutor as a web page (Emscripten): one run after another on the page's
// canvas, the configuration file kept in the browser's storage.
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <string>

#include "devices/browser/browser_device.h"
#include "devices/browser/browser_files.h"
#include "devices/browser/browser_learner.h"
#include "flow/error_location.h"
#include "flow/program.h"
#include "screen/screen_services.h"

namespace {

// Whether the run ended with a report from reading the stored file, from
// writing it, or from writing the default file in its place. Such a file
// ends every later run the same way, and a page cannot be told to delete it
// as a file on a disk can.
bool endedAtStoredFile(const twq::RunOutcome& outcome) {
  constexpr std::array kStoredFileSteps{twq::ErrorLocation::LoadConfiguration,
                                        twq::ErrorLocation::SaveConfiguration,
                                        twq::ErrorLocation::WriteDefaultConfiguration};
  return std::any_of(
      kStoredFileSteps.begin(), kStoredFileSteps.end(), [&](twq::ErrorLocation step) {
        return outcome.errorLine.ends_with(" at " + std::to_string(twq::locationNumber(step)));
      });
}

}  // namespace

int main() {
  twq::enterKeptDirectory();
  twq::BrowserDevice device;
  twq::KeptFileSystem files;
  for (;;) {
    twq::RunOutcome outcome;
    try {
      twq::ScreenServices screen(device, files);
      // Who practises, as the Progress view chose it by the run's first
      // problem.
      twq::RunRecords records(files, twq::keptLearnerName);
      outcome = twq::runProgram(screen, records);
    } catch (const std::exception& failure) {
      outcome = {1, std::string(twq::kProgramName) + ": " + failure.what(), {}};
    }
    // Lines put whole, without printf: the page's code has no other use for
    // its formatting.
    if (!outcome.errorLine.empty()) {
      std::fputs((outcome.errorLine + "\n").c_str(), stderr);
    }
    if (!outcome.logProblem.empty()) {
      std::fputs((outcome.logProblem + "\n").c_str(), stderr);
    }
    // The status means something to a developer, not to a learner: the
    // console has it, the page says only that the tutor has ended.
    std::puts((std::string(twq::kProgramName) + ": the run ended with status " +
               std::to_string(outcome.exitStatus))
                  .c_str());
    if (device.awaitNewRun(outcome.errorLine, endedAtStoredFile(outcome)) ==
        twq::BrowserDevice::NextRun::WithoutKeptFiles) {
      twq::forgetKeptFiles();
    }
  }
}
