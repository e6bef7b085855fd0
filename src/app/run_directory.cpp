// SPDX-License-Identifier: MIT
#include "app/run_directory.h"

#include <system_error>

namespace twq {

// Makes a directory the current one for the whole process; both steps share one error code, so a
// failed creation skips the entry and whyNot gets that first reason.
bool enterRunDirectory(const std::filesystem::path& directory, std::string& whyNot) {
  std::error_code failure;
  std::filesystem::create_directories(directory, failure);
  if (!failure) {
    std::filesystem::current_path(directory, failure);
  }
  if (failure) {
    whyNot = "cannot run in '" + directory.string() + "': " + failure.message();
    return false;
  }
  return true;
}

}  // namespace twq
