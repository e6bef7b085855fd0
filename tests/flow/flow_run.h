// A whole run of the program driven the way a learner drives it: keys typed
// ahead into the headless device, a fresh current directory for the
// configuration file, file calls that can be made to fail, and the screen
// kept at every moment the program waits (each pause, each key wait).
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "devices/headless/headless_device.h"
#include "flow/program.h"
#include "screen/file_system.h"
#include "screen/screen_services.h"

namespace twq::testing {

inline constexpr const char* kConfigurationFile = "TBW-QSTP.CFG";

// The program uses the current directory, so each run gets one of its own.
class TemporaryDirectory {
 public:
  TemporaryDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "twq-flow-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::filesystem::filesystem_error("mkdtemp",
                                              std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// The system's files, with opening for one access, reading or writing made
// to fail with a chosen errno (tests run as root, where permissions never
// refuse).
class FaultyFileSystem final : public FileSystem {
 public:
  void failOpen(Access access, int errnoValue) {
    openFails_ = access;
    openErrno_ = errnoValue;
  }
  void failReads(int errnoValue) { readErrno_ = errnoValue; }
  void failWrites(int errnoValue) { writeErrno_ = errnoValue; }

  int open(const std::string& name, Access access) override {
    if (openFails_ == access) return -openErrno_;
    return real_.open(name, access);
  }
  long read(int descriptor, char* buffer, std::size_t size) override {
    return readErrno_ != 0 ? -readErrno_ : real_.read(descriptor, buffer, size);
  }
  long write(int descriptor, const char* data, std::size_t size) override {
    return writeErrno_ != 0 ? -writeErrno_ : real_.write(descriptor, data, size);
  }
  int close(int descriptor) override { return real_.close(descriptor); }

 private:
  FileSystem& real_ = systemFileSystem();
  std::optional<Access> openFails_;
  int openErrno_ = 0;
  int readErrno_ = 0;
  int writeErrno_ = 0;
};

struct FlowRun {
  // The directory comes first and goes last: every file call happens in it.
  TemporaryDirectory directory;
  HeadlessDevice device;
  FaultyFileSystem files;
  ScreenServices screen{device, files};

  // The outcome, or nothing when the run stopped waiting for a key that the
  // script lacks.
  std::optional<RunOutcome> run() {
    try {
      return runProgram(screen);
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
    for (const auto& pause : pauses()) counts.push_back(pause.length / kPauseCount);
    return counts;
  }
};

}  // namespace twq::testing
