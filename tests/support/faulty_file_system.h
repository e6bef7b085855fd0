// SPDX-License-Identifier: MIT
// The system's files behind the file-system seam, with calls that can be
// made to fail with a chosen errno: tests run as root, where permissions
// never refuse.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "files/file_system.h"

namespace twq::testing {

// The system's files, with one kind of call made to fail with a chosen
// errno (after letting some bytes through, for writes), or with writes that
// take only a few bytes at a time.
class FaultyFileSystem final : public FileSystem {
 public:
  using Access = FileSystem::Access;

  enum class Call { None, Open, Read, ReadAt, Size, Write, Truncate, Flush, Rename, Close };

  void failOn(Call call, int errnoValue, std::size_t bytesWrittenFirst = 0) {
    failing_ = call;
    errno_ = errnoValue;
    bytesAllowed_ = bytesWrittenFirst;
    failingAccess_.reset();
  }
  // Opening for that access alone fails.
  void failOpen(Access access, int errnoValue) {
    failOn(Call::Open, errnoValue);
    failingAccess_ = access;
  }
  void limitWritesTo(std::size_t bytesPerCall) { bytesPerWrite_ = bytesPerCall; }
  // Writes report success and keep nothing, as on a link to /dev/null.
  void loseWrites() { losingWrites_ = true; }
  [[nodiscard]] int openDescriptors() const { return openDescriptors_; }
  [[nodiscard]] int readCalls() const { return readCalls_; }

  int open(const std::string& name) override {
    if (opensFail(Access::Read)) return -errno_;
    return counted(real_.open(name));
  }
  int createBeside(const std::string& name, std::string& created) override {
    if (opensFail(Access::Write)) return -errno_;
    return counted(real_.createBeside(name, created));
  }
  void removeAbandonedBeside(const std::string& name) override {
    real_.removeAbandonedBeside(name);
  }
  int openForAppending(const std::string& name, bool& created) override {
    if (opensFail(Access::Append)) return -errno_;
    return counted(real_.openForAppending(name, created));
  }
  long read(int descriptor, char* buffer, std::size_t size) override {
    ++readCalls_;
    return failing_ == Call::Read ? -errno_ : real_.read(descriptor, buffer, size);
  }
  long readAt(int descriptor, long offset, char* buffer, std::size_t size) override {
    return failing_ == Call::ReadAt ? -errno_ : real_.readAt(descriptor, offset, buffer, size);
  }
  long size(int descriptor) override {
    return failing_ == Call::Size ? -errno_ : real_.size(descriptor);
  }
  long write(int descriptor, const char* data, std::size_t size) override {
    size = std::min(size, bytesPerWrite_);
    if (losingWrites_) return static_cast<long>(size);
    if (failing_ == Call::Write) {
      if (bytesAllowed_ == 0) return -errno_;
      size = std::min(size, bytesAllowed_);
      bytesAllowed_ -= size;
    }
    return real_.write(descriptor, data, size);
  }
  int truncate(int descriptor, long size) override {
    return failing_ == Call::Truncate ? -errno_ : real_.truncate(descriptor, size);
  }
  int flush(int descriptor) override {
    return failing_ == Call::Flush ? -errno_ : real_.flush(descriptor);
  }
  int rename(const std::string& from, const std::string& to) override {
    return failing_ == Call::Rename ? -errno_ : real_.rename(from, to);
  }
  int remove(const std::string& name) override { return real_.remove(name); }
  // Like the system's: the descriptor is gone even when an error is reported.
  int close(int descriptor) override {
    const int result = real_.close(descriptor);
    openDescriptors_ -= result == 0 ? 1 : 0;
    return failing_ == Call::Close ? -errno_ : result;
  }

 private:
  [[nodiscard]] bool opensFail(Access access) const {
    return failing_ == Call::Open && failingAccess_.value_or(access) == access;
  }
  int counted(int descriptor) {
    openDescriptors_ += descriptor >= 0 ? 1 : 0;
    return descriptor;
  }

  FileSystem& real_ = systemFileSystem();
  Call failing_ = Call::None;
  std::optional<Access> failingAccess_;
  int errno_ = 0;
  std::size_t bytesAllowed_ = 0;
  std::size_t bytesPerWrite_ = SIZE_MAX;
  int openDescriptors_ = 0;
  int readCalls_ = 0;
  bool losingWrites_ = false;
};

}  // namespace twq::testing
