// SPDX-License-Identifier: MIT
// A fresh directory of the system's temporary directory for one test,
// removed with everything in it afterwards.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace twq::testing {

class TemporaryDirectory {
 public:
  enum class Enter { No, Yes };

  // With Enter::Yes it is also the current directory until the end, for
  // code that names its files without a directory.
  explicit TemporaryDirectory(Enter enter = Enter::No)
      : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "twq-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::filesystem::filesystem_error("mkdtemp",
                                              std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
    if (enter == Enter::Yes) {
      std::filesystem::current_path(path_);
    }
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace twq::testing
