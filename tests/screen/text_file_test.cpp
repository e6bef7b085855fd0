#include "screen/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "screen/errors.h"
#include "screen/file_system.h"
#include "support/faulty_file_system.h"
#include "support/temporary_directory.h"

namespace twq {
namespace {

using Access = FileSystem::Access;

using testing::FaultyFileSystem;
using testing::TemporaryDirectory;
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

class TextFileTest : public ::testing::Test {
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
  // The first number of a file holding these bytes.
  float firstNumberOf(const std::string& bytes) {
    store("numbers", bytes);
    TextFile file(systemFileSystem());
    file.openForReading(pathOf("numbers"));
    return file.readNumber();
  }

  TemporaryDirectory directory_;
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
  for (const float expected : {1, 2, 3, 4, 5, 0}) {
    EXPECT_EQ(file.readNumber(), expected);
  }
  EXPECT_EQ(errorCodeOf([&] { file.readNumber(); }), error_code::kInputPastEndOfFile);
}

TEST_F(TextFileTest, ReadsFieldsAcrossChunkBordersAndOverlongFields) {
  store("numbers", std::string(4094, ' ') + "123\r\n" + std::string(100000, '0') + " 7");
  TextFile file(systemFileSystem());
  file.openForReading(pathOf("numbers"));
  EXPECT_EQ(file.readNumber(), 123);
  EXPECT_EQ(file.readNumber(), 0);
  EXPECT_EQ(file.readNumber(), 7);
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
      {"folder", Access::Write, error_code::kPathFileAccessError},
  };
  for (const auto& [name, access, code] : cases) {
    TextFile file(systemFileSystem());
    const std::string path = pathOf(name);
    const auto open = [&, access = access] {
      access == Access::Read ? file.openForReading(path) : file.openForWriting(path);
    };
    EXPECT_EQ(errorCodeOf(open), code) << name;
    EXPECT_FALSE(file.isOpen()) << name;
  }
  // A directory opens for reading; reading it fails.
  TextFile file(systemFileSystem());
  file.openForReading(pathOf("folder"));
  EXPECT_EQ(errorCodeOf([&] { file.readNumber(); }), error_code::kPathFileAccessError);
}

TEST_F(TextFileTest, ReportsFailingCallsWithTheirCodes) {
  store("numbers", " 1 \r\n");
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
      {Call::Close, EDQUOT, Access::Write, error_code::kDiskFull},
      {Call::Close, EIO, Access::Read, 0},  // nothing read is lost
  };
  for (const auto& [call, errnoValue, access, code] : cases) {
    FaultyFileSystem files;
    files.failOn(call, errnoValue);
    TextFile file(files);
    const int raised = errorCodeOf([&, access = access] {
      if (access == Access::Read) {
        file.openForReading(pathOf("numbers"));
        file.readNumber();
      } else {
        file.openForWriting(pathOf("numbers"));
        file.writeNumberLine(1);
      }
      file.close();
    });
    EXPECT_EQ(raised, code) << "errno " << errnoValue;
    file.close();
    EXPECT_EQ(files.openDescriptors(), 0) << "errno " << errnoValue;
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
  EXPECT_EQ(errorCodeOf([&] { file.writeNumberLine(2); }), error_code::kDiskFull);
  file.close();
  EXPECT_EQ(contentOf("numbers"), " 2");
}

TEST_F(TextFileTest, ClosesSilentlyWhenDestroyed) {
  faulty_.failOn(Call::Close, EIO);
  {
    TextFile file(faulty_);
    file.openForWriting(pathOf("numbers"));
    file.writeNumberLine(3);
  }
  EXPECT_EQ(faulty_.openDescriptors(), 0);
  EXPECT_EQ(contentOf("numbers"), " 3 \r\n");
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
