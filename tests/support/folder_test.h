// SPDX-License-Identifier: MIT
// A test of files in a fresh folder of its own, named, written and read
// back byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/temporary_directory.h"

namespace twq::testing {

class FolderTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string pathOf(const std::string& name) const {
    return (directory_.path() / name).string();
  }
  void store(const std::string& name, const std::string& bytes) const {
    std::ofstream(pathOf(name), std::ios::binary) << bytes;
  }
  [[nodiscard]] std::string contentOf(const std::string& name) const {
    std::ifstream in(pathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TemporaryDirectory directory_;
};

}  // namespace twq::testing
