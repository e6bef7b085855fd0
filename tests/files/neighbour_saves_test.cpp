// SPDX-License-Identifier: MIT
// Tutors that share a folder save into it at the same moments: one's
// clean-up of what killed saves left must never take what another is still
// writing, however their steps interleave.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/file_system.h"
#include "support/temporary_directory.h"

namespace twq {
namespace {

using testing::TemporaryDirectory;

// One save as a tutor makes it: clear the leftovers, write the new content
// beside the file, rename it over the file. 0, or the step that failed.
int saveOnce(FileSystem& files, const std::string& name, const std::string& content) {
  files.removeAbandonedBeside(name);
  std::string created;
  const int descriptor = files.createBeside(name, created);
  if (descriptor < 0) {
    return 1;
  }
  const bool written =
      files.write(descriptor, content.data(), content.size()) == static_cast<long>(content.size());
  if (files.close(descriptor) != 0 || !written) {
    return 2;
  }
  return files.rename(created, name) == 0 ? 0 : 3;
}

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NeighbourSavesTest, EightTutorsSavingAtOnceNeverFailOneAnother) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "a page's files have no other writer";
#endif
  constexpr int kTutors = 8;
  constexpr int kRounds = 300;
  const TemporaryDirectory directory;
  const std::string name = (directory.path() / "TBW-QSTP.CFG").string();
  std::vector<pid_t> tutors;
  for (int tutor = 0; tutor < kTutors; ++tutor) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::string content = " " + std::to_string(tutor % 3 + 1) + " \r\n";
      for (int round = 0; round < kRounds; ++round) {
        if (const int failed = saveOnce(systemFileSystem(), name, content); failed != 0) {
          ::_exit(10 * failed + tutor % 10);
        }
      }
      ::_exit(0);
    }
    tutors.push_back(child);
  }
  std::vector<int> statuses;
  for (const pid_t child : tutors) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  EXPECT_EQ(statuses, std::vector<int>(kTutors, 0))
      << "exit status 1x: no new file, 2x: its write, 3x: its rename found nothing";

  // The file holds one tutor's whole content, and the next save's
  // clean-up leaves nothing of anyone's beside it.
  const std::string last = contentOf(name);
  EXPECT_TRUE(last == " 1 \r\n" || last == " 2 \r\n" || last == " 3 \r\n") << last;
  ASSERT_EQ(saveOnce(systemFileSystem(), name, " 2 \r\n"), 0);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"TBW-QSTP.CFG"});
}

}  // namespace
}  // namespace twq
