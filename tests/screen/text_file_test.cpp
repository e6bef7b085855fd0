// SPDX-License-Identifier: MIT
#include "screen/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "base/errors.h"
#include "files/file_system.h"
#include "support/faulty_file_system.h"
#include "support/folder_test.h"

namespace twq {
namespace {

using Access = FileSystem::Access;

using testing::FaultyFileSystem;
using Call = FaultyFileSystem::Call;

template <typename Action>
int errorCodeOf(Action action) {
  try {
    action();
  } catch (const ServiceError& error) {
    return error.code;
  }
  return 0;
}

class TextFileTest : public testing::FolderTest {
 protected:
  // The first number of a file holding these bytes.
  float firstNumberOf(const std::string& bytes) {
    store("numbers", bytes);
    TextFile file(systemFileSystem());
    file.openForReading(pathOf("numbers"));
    return file.readNumber();
  }

  // The names in the directory.
  [[nodiscard]] std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  FaultyFileSystem faulty_;
};

// Character 26, written in octal (\032) in the byte strings of these tests, ends the
// readable content.
TEST_F(TextFileTest, ReadsTheFirstFieldAsANumber) {
  const struct {
    const char* bytes;
    float value;
  } cases[] = {
      {" 2 \r\n", 2}, {"2.7", 2.7F},   {"-1\r\n", -1}, {"   7", 7},    {"\r\n5\r\n", 0},
      {"abc", 0},     {"12abc 5", 12}, {"3,4", 3},     {"&H1F\n", 31}, {"2\0325", 2},
  };
  for (const auto& [bytes, value] : cases) {
    EXPECT_EQ(firstNumberOf(bytes), value) << '"' << bytes << '"';
  }
}

TEST_F(TextFileTest, RaisesInputPastEndWhereNoFieldCanStart) {
  for (const char* bytes : {"", "   ", "\0322"}) {
    EXPECT_EQ(errorCodeOf([&] { firstNumberOf(bytes); }), error_code::kInputPastEndOfFile)
        << '"' << bytes << '"';
  }
  EXPECT_EQ(errorCodeOf([&] { firstNumberOf("1E39\r\n"); }), error_code::kOverflow);
}

TEST_F(TextFileTest, ReadsFieldsOneAfterAnotherUpToTheEndMark) {
  store("numbers", "1 ,2 3\r\n4\r5\n\n  \0329");
  TextFile file(systemFileSystem());
  file.openForReading(pathOf("numbers"));
  for (const float expected : {1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 0.0F}) {
    EXPECT_EQ(file.readNumber(), expected);
  }
  EXPECT_EQ(errorCodeOf([&] { file.readNumber(); }), error_code::kInputPastEndOfFile);
}

TEST_F(TextFileTest, ReadsFieldsAcrossChunkBordersAndOverlongFields) {
  store("numbers", std::string(65534, ' ') + "123\r\n" + std::string(100000, '0') + " 7");
  TextFile file(systemFileSystem());
  file.openForReading(pathOf("numbers"));
  EXPECT_EQ(file.readNumber(), 123);
  EXPECT_EQ(file.readNumber(), 0);
  EXPECT_EQ(file.readNumber(), 7);
}

TEST_F(TextFileTest, EveryCharacterOfALongFieldCounts) {
  EXPECT_EQ(firstNumberOf(std::string(1100, '0') + "2\r\n"), 2);
  EXPECT_EQ(firstNumberOf(std::string(200000, '0') + "3"), 3);
  EXPECT_EQ(firstNumberOf("1" + std::string(5000, '0') + "E-5000"), 1);
}

// A field that can no longer be a number needs no more of the file, however
// long it runs: a huge file of zero bytes is read one chunk deep.
TEST_F(TextFileTest, StopsReadingWhereTheNumberOfAFieldEnds) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the page's files live in memory, where 4 GB is not sparse";
#endif
  { std::ofstream(pathOf("sparse"), std::ios::binary) << "2"; }
  std::filesystem::resize_file(pathOf("sparse"), std::uintmax_t{4} << 30);
  TextFile file(faulty_);
  file.openForReading(pathOf("sparse"));
  EXPECT_EQ(file.readNumber(), 2);
  file.close();
  EXPECT_EQ(faulty_.readCalls(), 1);
}

TEST_F(TextFileTest, WritesTheNumberTextBlankAndLineEndReplacingTheContent) {
  store("numbers", "an older and longer content\r\n");
  TextFile file(systemFileSystem());
  file.openForWriting(pathOf("numbers"));
  file.writeNumberLine(2);
  file.writeNumberLine(-0.5F);
  file.close();
  EXPECT_EQ(contentOf("numbers"), " 2 \r\n-.5 \r\n");
  EXPECT_FALSE(file.isOpen());
}

TEST_F(TextFileTest, StaysOpenAfterInputPastEndUntilClosed) {
  store("numbers", "");
  TextFile file(systemFileSystem());
  file.openForReading(pathOf("numbers"));
  EXPECT_EQ(errorCodeOf([&] { file.readNumber(); }), error_code::kInputPastEndOfFile);
  EXPECT_EQ(errorCodeOf([&] { file.openForWriting(pathOf("numbers")); }),
            error_code::kFileAlreadyOpen);
  EXPECT_EQ(errorCodeOf([&] { file.openForReading(pathOf("numbers")); }),
            error_code::kFileAlreadyOpen);
  file.close();
  file.openForWriting(pathOf("numbers"));
  file.writeNumberLine(0);
  file.close();
  file.openForReading(pathOf("numbers"));
  EXPECT_EQ(file.readNumber(), 0);
}

TEST_F(TextFileTest, ReportsNamesThatCannotBeOpenedAsTheFile) {
  store("plain", " 1 \r\n");
  std::filesystem::create_directory(pathOf("folder"));
  std::filesystem::create_symlink(pathOf("plain"), pathOf("link"));
  std::filesystem::create_symlink("/dev/zero", pathOf("zeros"));
  std::filesystem::create_symlink("/dev/null", pathOf("nothing"));
#ifndef __EMSCRIPTEN__  // whose file systems have no FIFOs
  ASSERT_EQ(mkfifo(pathOf("fifo").c_str(), 0644), 0);
#endif
  const struct {
    const char* name;
    Access access;
    int code;
  } cases[] = {
      {"missing", Access::Read, error_code::kFileNotFound},
      {"nowhere/file", Access::Read, error_code::kPathNotFound},
      {"folder/missing", Access::Read, error_code::kFileNotFound},
      {"nowhere/file", Access::Write, error_code::kPathNotFound},
      {"plain/file", Access::Read, error_code::kPathNotFound},
      {"plain/file", Access::Write, error_code::kPathNotFound},
      // Anything but a regular file, and never through a link, without
      // waiting on a FIFO or reading a device.
      {"folder", Access::Read, error_code::kPathFileAccessError},
      {"folder", Access::Write, error_code::kPathFileAccessError},
      {"link", Access::Read, error_code::kPathFileAccessError},
      {"zeros", Access::Read, error_code::kPathFileAccessError},
      {"nothing", Access::Read, error_code::kPathFileAccessError},
#ifndef __EMSCRIPTEN__  // whose file systems have no FIFOs and no /dev/zero
      {"fifo", Access::Read, error_code::kPathFileAccessError},
      {"/dev/zero", Access::Read, error_code::kPathFileAccessError},
#endif
  };
  for (const auto& [name, access, code] : cases) {
    FaultyFileSystem files;
    TextFile file(files);
    const std::string path = name[0] == '/' ? std::string(name) : pathOf(name);
    const auto use = [&, access = access] {
      if (access == Access::Read) {
        file.openForReading(path);
        file.readNumber();
      } else {
        file.openForWriting(path);
        file.writeNumberLine(1);
        file.close();
      }
    };
    EXPECT_EQ(errorCodeOf(use), code) << name;
    EXPECT_FALSE(file.isOpen()) << name;
    EXPECT_EQ(files.readCalls(), 0) << name;
  }
  EXPECT_EQ(contentOf("plain"), " 1 \r\n");
  EXPECT_TRUE(std::filesystem::is_directory(pathOf("folder")));
  std::set<std::string> expected{"plain", "folder", "link", "zeros", "nothing"};
#ifndef __EMSCRIPTEN__
  expected.insert("fifo");
#endif
  EXPECT_EQ(entries(), expected);
}

// Whoever may write to the folder may plant a link of the file's name; the
// new content replaces the link and leaves what it points to alone.
TEST_F(TextFileTest, ReplacesALinkItselfNeverWhatItPointsTo) {
  store("precious", "not the tutor's");
  std::filesystem::create_symlink(pathOf("precious"), pathOf("numbers"));
  std::filesystem::create_symlink(pathOf("created"), pathOf("dangling"));
  for (const char* name : {"numbers", "dangling"}) {
    TextFile file(systemFileSystem());
    file.openForWriting(pathOf(name));
    file.writeNumberLine(2);
    file.close();
    EXPECT_FALSE(std::filesystem::is_symlink(pathOf(name))) << name;
    EXPECT_EQ(contentOf(name), " 2 \r\n") << name;
  }
  EXPECT_EQ(contentOf("precious"), "not the tutor's");
  EXPECT_FALSE(std::filesystem::exists(pathOf("created")));
}

TEST_F(TextFileTest, ReportsFailingCallsWithTheirCodesKeepingTheOldContent) {
  const struct {
    Call call;
    int errnoValue;
    Access access;
    int code;
  } cases[] = {
      {Call::Open, EACCES, Access::Read, error_code::kPermissionDenied},
      {Call::Open, EROFS, Access::Write, error_code::kPermissionDenied},
      {Call::Open, EMFILE, Access::Write, error_code::kTooManyFiles},
      {Call::Read, EIO, Access::Read, error_code::kDeviceIoError},
      {Call::Write, ENOSPC, Access::Write, error_code::kDiskFull},
      {Call::Flush, EIO, Access::Write, error_code::kDeviceIoError},
      {Call::Close, EDQUOT, Access::Write, error_code::kDiskFull},
      {Call::Rename, EXDEV, Access::Write, error_code::kDeviceIoError},
      {Call::Close, EIO, Access::Read, 0},  // nothing read is lost
  };
  for (const auto& [call, errnoValue, access, code] : cases) {
    store("numbers", " 1 \r\n");
    FaultyFileSystem files;
    files.failOn(call, errnoValue);
    TextFile file(files);
    const int raised = errorCodeOf([&, access = access] {
      if (access == Access::Read) {
        file.openForReading(pathOf("numbers"));
        file.readNumber();
      } else {
        file.openForWriting(pathOf("numbers"));
        file.writeNumberLine(2);
      }
      file.close();
    });
    EXPECT_EQ(raised, code) << "errno " << errnoValue;
    file.close();
    EXPECT_EQ(files.openDescriptors(), 0) << "errno " << errnoValue;
    EXPECT_EQ(contentOf("numbers"), " 1 \r\n") << "errno " << errnoValue;
    EXPECT_EQ(entries(), std::set<std::string>{"numbers"}) << "errno " << errnoValue;
  }
}

TEST_F(TextFileTest, KeepsWritingAfterShortWritesUntilTheDiskIsFull) {
  faulty_.limitWritesTo(1);
  TextFile file(faulty_);
  file.openForWriting(pathOf("numbers"));
  file.writeNumberLine(2);
  file.close();
  EXPECT_EQ(contentOf("numbers"), " 2 \r\n");

  faulty_.failOn(Call::Write, ENOSPC, 2);
  file.openForWriting(pathOf("numbers"));
  EXPECT_EQ(errorCodeOf([&] { file.writeNumberLine(3); }), error_code::kDiskFull);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(contentOf("numbers"), " 2 \r\n");
  EXPECT_EQ(entries(), std::set<std::string>{"numbers"});
}

// What saves killed before their rename left beside the file: the names of
// earlier versions (.new, .newN) and of writers long gone (.newPID-N).
std::set<std::string> hundredLeftovers() {
  std::set<std::string> names{"numbers.new", "numbers.new999999", "numbers.new424242-3"};
  for (int number = 1; names.size() < 100; ++number) {
    names.insert("numbers.new" + std::to_string(number));
  }
  return names;
}

TEST_F(TextFileTest, RemovesWhatKilledSavesLeftAtTheNextSaveOrStart) {
  for (const bool saving : {true, false}) {
    store("numbers", " 1 \r\n");
    for (const std::string& name : hundredLeftovers()) {
      store(name, " 3 ");
    }
    TextFile file(systemFileSystem());
    if (saving) {
      file.openForWriting(pathOf("numbers"));
      file.writeNumberLine(4);
    } else {
      file.openForReading(pathOf("numbers"));
      EXPECT_EQ(file.readNumber(), 1);
    }
    file.close();
    EXPECT_EQ(entries(), std::set<std::string>{"numbers"}) << (saving ? "saving" : "starting");
    EXPECT_EQ(contentOf("numbers"), saving ? " 4 \r\n" : " 1 \r\n");
  }
}

// Names that only look alike, and what is not a plain file, are not the
// tutor's to remove; a save works beside them, even beside a folder under
// the very name this process would write to first.
TEST_F(TextFileTest, SavesWhateverStandsBesideAndRemovesNoneOfItsOwn) {
  const std::set<std::string> others{"numbers.newer", "numbers.new.txt", "numbers.new-1",
                                     "numbers.new5x", "other.new3",      "numbers.new12-"};
  for (const std::string& name : others) {
    store(name, "kept");
  }
  store("precious", "not the tutor's");
  std::filesystem::create_symlink(pathOf("precious"), pathOf("numbers.new8"));
  std::filesystem::create_directory(pathOf("numbers.new" + std::to_string(::getpid())));
  TextFile file(systemFileSystem());
  file.openForWriting(pathOf("numbers"));
  file.writeNumberLine(2);
  file.close();
  EXPECT_EQ(contentOf("numbers"), " 2 \r\n");
  std::set<std::string> expected = others;
  expected.insert(
      {"numbers", "precious", "numbers.new8", "numbers.new" + std::to_string(::getpid())});
  EXPECT_EQ(entries(), expected);
  EXPECT_EQ(contentOf("precious"), "not the tutor's");
}

// Another tutor saving in the same folder holds its new content locked, from
// its creation until its rename, its own close included; flock locks
// belong to the open file, so another open in this process stands for the
// other tutor.
TEST_F(TextFileTest, LeavesTheNewContentOfAnotherWriterAlone) {
#ifdef __EMSCRIPTEN__
  // A page's files are its own, in its memory: no other writer shares
  // them, and Emscripten's flock locks nothing.
  GTEST_SKIP() << "no other writer in a page's files";
#endif
  store("numbers", " 1 \r\n");
  FileSystem& files = systemFileSystem();
  std::string writing;
  const int other = files.createBeside(pathOf("numbers"), writing);
  ASSERT_GE(other, 0);
  ASSERT_EQ(files.write(other, " 3 \r\n", 5), 5);
  ASSERT_EQ(files.flush(other), 0);
  ASSERT_EQ(files.close(other), 0);
  // A writer on another machine, or a tutor of a former version, that
  // holds its file locked.
  store("numbers.new7", " 7 ");
  const int held = ::open(pathOf("numbers.new7").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  TextFile file(files);
  file.openForWriting(pathOf("numbers"));
  file.writeNumberLine(2);
  file.close();
  EXPECT_EQ(contentOf("numbers"), " 2 \r\n");
  const std::string writingName = std::filesystem::path(writing).filename().string();
  EXPECT_EQ(entries(), (std::set<std::string>{"numbers", writingName, "numbers.new7"}));

  // The other writer's save ends as it would have anyway.
  ASSERT_EQ(files.rename(writing, pathOf("numbers")), 0);
  EXPECT_EQ(contentOf("numbers"), " 3 \r\n");
  // Once its writer is gone, the file is a leftover like any other.
  ::close(held);
  file.openForReading(pathOf("numbers"));
  file.close();
  EXPECT_EQ(entries(), std::set<std::string>{"numbers"});
}

TEST_F(TextFileTest, DropsUnfinishedContentWhenDestroyed) {
  store("numbers", " 1 \r\n");
  {
    TextFile file(faulty_);
    file.openForWriting(pathOf("numbers"));
    file.writeNumberLine(3);
  }
  EXPECT_EQ(faulty_.openDescriptors(), 0);
  EXPECT_EQ(contentOf("numbers"), " 1 \r\n");
  EXPECT_EQ(entries(), std::set<std::string>{"numbers"});
}

TEST(FileErrorCode, GivesTheCodeALearnerUnderstands) {
  const struct {
    int errnoValue;
    Access access;
    int code;
  } cases[] = {
      {ENOENT, Access::Read, error_code::kFileNotFound},
      {ENOENT, Access::Write, error_code::kPathNotFound},
      {ENOTDIR, Access::Read, error_code::kPathNotFound},
      {EPERM, Access::Write, error_code::kPermissionDenied},
      {EISDIR, Access::Read, error_code::kPathFileAccessError},
      {ELOOP, Access::Read, error_code::kPathFileAccessError},
      {ENXIO, Access::Read, error_code::kPathFileAccessError},
      {EFBIG, Access::Write, error_code::kDiskFull},
      {EDQUOT, Access::Write, error_code::kDiskFull},
      {ENFILE, Access::Read, error_code::kTooManyFiles},
      {ENOMEDIUM, Access::Read, error_code::kDiskNotReady},
      {EIO, Access::Write, error_code::kDeviceIoError},
      {EINVAL, Access::Read, error_code::kDeviceIoError},
  };
  for (const auto& [errnoValue, access, code] : cases) {
    EXPECT_EQ(fileErrorCode(errnoValue, access), code) << "errno " << errnoValue;
  }
}

}  // namespace
}  // namespace twq
