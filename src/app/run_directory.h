// SPDX-License-Identifier: MIT
// Makes a directory the current one for the run, so the configuration file,
// which is named without a directory, is kept there.
#pragma once

#include <filesystem>
#include <string>

namespace twq {

// Creates the directory and any missing parents, then enters it. False and
// the reason when either step fails.
bool enterRunDirectory(const std::filesystem::path& directory, std::string& whyNot);

}  // namespace twq
