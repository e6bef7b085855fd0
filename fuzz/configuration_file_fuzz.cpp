// SPDX-License-Identifier: MIT
// The configuration file's reader on arbitrary bytes, served by a file
// system in memory in reads of a chosen size, so that fields and line ends
// fall across every border.
//
// The first byte picks the size of a read; the rest is the file. Checks,
// besides the sanitizers:
// - reading number after number raises only 62 (no field left) or 6 (a
//   number too large), else gives a value;
// - each value, and where 62 and 6 come, is what a plain model gives that
//   cuts the whole content into fields and reads each with textToNumber.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "files/file_system.h"
#include "fuzz_input.h"
#include "screen/numbers.h"
#include "screen/text_file.h"

namespace twq {
namespace {

using fuzz::require;

// One file, read in pieces of at most readSize bytes.
class MemoryFileSystem final : public FileSystem {
 public:
  MemoryFileSystem(std::string_view content, std::size_t readSize)
      : content_(content), readSize_(readSize) {}

  int open(const std::string& /*name*/) override { return kDescriptor; }
  int createBeside(const std::string& /*name*/, std::string& /*created*/) override {
    return -EROFS;
  }
  void removeAbandonedBeside(const std::string& /*name*/) override {}
  int openForAppending(const std::string& /*name*/, bool& /*created*/) override { return -EROFS; }
  long read(int descriptor, char* buffer, std::size_t size) override {
    require(descriptor == kDescriptor);
    const std::size_t count = std::min({size, readSize_, content_.size() - next_});
    std::memcpy(buffer, content_.data() + next_, count);
    next_ += count;
    return static_cast<long>(count);
  }
  long readAt(int, long, char*, std::size_t) override { return -EBADF; }
  long size(int) override { return -EBADF; }
  long write(int, const char*, std::size_t) override { return -EBADF; }
  int truncate(int, long) override { return -EBADF; }
  int flush(int) override { return -EBADF; }
  int rename(const std::string&, const std::string&) override { return -EROFS; }
  int remove(const std::string&) override { return -EROFS; }
  int close(int descriptor) override { return descriptor == kDescriptor ? 0 : -EBADF; }

 private:
  static constexpr int kDescriptor = 3;
  std::string_view content_;
  std::size_t readSize_;
  std::size_t next_ = 0;
};

// What one read gives: a value, or the code raised.
struct Reading {
  float value = 0;
  int code = 0;
};

// The fields of the content, one after another, from the whole text.
class PlainReader {
 public:
  explicit PlainReader(std::string_view content)
      : content_(content.substr(0, content.find('\x1a'))) {}

  Reading next() {
    skipBlanks();
    if (next_ == content_.size()) return {0, error_code::kInputPastEndOfFile};
    const std::size_t end = std::min(content_.find_first_of(" ,\r\n", next_), content_.size());
    const std::string_view field = content_.substr(next_, end - next_);
    next_ = end;
    skipBlanks();
    if (next_ < content_.size() && (content_[next_] == ',' || content_[next_] == '\n')) {
      ++next_;
    } else if (next_ < content_.size() && content_[next_] == '\r') {
      ++next_;
      if (next_ < content_.size() && content_[next_] == '\n') ++next_;
    }
    try {
      return {textToNumber(field), 0};
    } catch (const ServiceError& error) {
      return {0, error.code};
    }
  }

 private:
  void skipBlanks() {
    while (next_ < content_.size() && content_[next_] == ' ') ++next_;
  }
  std::string_view content_;
  std::size_t next_ = 0;
};

}  // namespace
}  // namespace twq

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace twq;
  if (size == 0) return 0;
  FuzzedDataProvider input(data, size);
  static constexpr std::size_t kReadSizes[] = {1, 2, 3, 7, 64, 4096, 65536};
  const std::size_t readSize = kReadSizes[fuzz::takeByte(input) % 7];
  const std::string content = input.ConsumeRemainingBytesAsString();
  MemoryFileSystem files(content, readSize);
  TextFile file(files);
  file.openForReading("TBW-QSTP.CFG");
  PlainReader plain(content);
  for (int count = 0; count < 64; ++count) {
    Reading read;
    try {
      read.value = file.readNumber();
    } catch (const ServiceError& error) {
      read.code = error.code;
    }
    require(read.code == 0 || read.code == error_code::kInputPastEndOfFile ||
            read.code == error_code::kOverflow);
    const Reading expected = plain.next();
    require(read.code == expected.code);
    require(read.code != 0 || std::memcmp(&read.value, &expected.value, sizeof(float)) == 0);
    if (read.code == error_code::kInputPastEndOfFile) break;
  }
  file.close();
  return 0;
}
