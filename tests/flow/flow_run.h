// SPDX-License-Identifier: MIT
// A whole run of the program driven the way a learner drives it: keys typed
// ahead into the headless device, a fresh current directory for the
// configuration file, file calls that can be made to fail, and the screen
// kept at every moment the program waits (each pause, each key wait).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/headless/headless_device.h"
#include "files/file_system.h"
#include "flow/program.h"
#include "screen/screen_services.h"
#include "support/faulty_file_system.h"
#include "support/temporary_directory.h"

namespace twq::testing {

inline constexpr const char* kConfigurationFile = "TBW-QSTP.CFG";

struct FlowRun {
  // The directory comes first and goes last: every file call happens in it.
  TemporaryDirectory directory{TemporaryDirectory::Enter::Yes};
  HeadlessDevice device;
  FaultyFileSystem files;
  ScreenServices screen{device, files};
  RunRecords records{files};

  // The outcome, or nothing when the run stopped waiting for a key that the
  // script lacks.
  std::optional<RunOutcome> run() {
    try {
      return runProgram(screen, records);
    } catch (const ScriptExhausted&) {
      return std::nullopt;
    }
  }

  void type(std::string_view keys) { device.type(keys); }
  void storeConfiguration(std::string_view bytes) const {
    std::ofstream(kConfigurationFile, std::ios::binary) << bytes;
  }
  // The file's bytes, or nothing when there is no such file.
  [[nodiscard]] std::optional<std::string> configurationBytes() const {
    if (!std::filesystem::is_regular_file(kConfigurationFile)) return std::nullopt;
    std::ifstream in(kConfigurationFile, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  [[nodiscard]] std::vector<std::string> rows() const { return screenRows(screen.model()); }
  [[nodiscard]] const ScreenModel& model() const { return screen.model(); }
  // The screens at the pauses, in order.
  [[nodiscard]] const std::vector<HeadlessDevice::WaitRecord>& pauses() const {
    return device.pauses();
  }
  // The lengths of the pauses, in counts.
  [[nodiscard]] std::vector<long> pauseCounts() const {
    std::vector<long> counts;
    for (const auto& pause : pauses())
      counts.push_back(static_cast<long>(pause.length / kPauseCount));
    return counts;
  }
};

}  // namespace twq::testing
