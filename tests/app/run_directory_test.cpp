// SPDX-License-Identifier: MIT
#include "app/run_directory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temporary_directory.h"

namespace twq {
namespace {

using testing::TemporaryDirectory;

// Checks that enterRunDirectory makes a directory with its missing parents and moves the process
// into it, and that a file in its place is refused with a reason, leaving the process in the
// scratch directory where it started.
TEST(RunDirectory, IsCreatedWithItsParentsAndEntered) {
  TemporaryDirectory scratch(TemporaryDirectory::Enter::Yes);
  const std::filesystem::path wanted = scratch.path() / "state" / "tablewright-quickstep";
  std::string whyNot;
  ASSERT_TRUE(enterRunDirectory(wanted, whyNot)) << whyNot;
  EXPECT_EQ(std::filesystem::current_path(), wanted);
  // Entering it again, now that it exists, is no failure.
  ASSERT_TRUE(enterRunDirectory(wanted, whyNot)) << whyNot;
}

TEST(RunDirectory, ThatIsAFileIsRefusedWithItsName) {
  TemporaryDirectory scratch(TemporaryDirectory::Enter::Yes);
  const std::filesystem::path file = scratch.path() / "TBW-QSTP.CFG";
  std::ofstream(file) << " 2 \r\n";
  std::string whyNot;
  EXPECT_FALSE(enterRunDirectory(file, whyNot));
  // The start of the message is compared; the reason after the colon is left open.
  EXPECT_EQ(whyNot.rfind("cannot run in '" + file.string() + "': ", 0), 0U) << whyNot;
  EXPECT_EQ(std::filesystem::current_path(), scratch.path());
}

}  // namespace
}  // namespace twq
