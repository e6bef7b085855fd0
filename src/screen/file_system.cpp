#include "screen/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "screen/errors.h"

namespace twq {

namespace {

class SystemFileSystem final : public FileSystem {
 public:
  int open(const std::string& name, Access access) override {
    const int flags =
        O_CLOEXEC | (access == Access::Read ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC);
    return static_cast<int>(retryInterrupted([&] { return ::open(name.c_str(), flags, 0644); }));
  }

  long read(int descriptor, char* buffer, std::size_t size) override {
    return retryInterrupted([&] { return ::read(descriptor, buffer, size); });
  }

  long write(int descriptor, const char* data, std::size_t size) override {
    return retryInterrupted([&] { return ::write(descriptor, data, size); });
  }

  int close(int descriptor) override {
    // Not retried: the descriptor is released even when close reports an
    // interruption, and a second close could hit a descriptor opened since.
    if (::close(descriptor) == 0 || errno == EINTR) {
      return 0;
    }
    return -errno;
  }

 private:
  template <typename Call>
  static long retryInterrupted(Call call) {
    for (;;) {
      const auto result = call();
      if (result >= 0) {
        return static_cast<long>(result);
      }
      if (errno != EINTR) {
        return -errno;
      }
    }
  }
};

}  // namespace

FileSystem& systemFileSystem() {
  static SystemFileSystem files;
  return files;
}

int fileErrorCode(int errnoValue, FileSystem::Access access) {
  switch (errnoValue) {
    case ENOENT:
      // Only a missing directory makes a file impossible to create.
      return access == FileSystem::Access::Read ? error_code::kFileNotFound
                                                : error_code::kPathNotFound;
    case ENOTDIR: return error_code::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return error_code::kPermissionDenied;
    case EISDIR: return error_code::kPathFileAccessError;
    case ENOSPC:
    case EDQUOT: return error_code::kDiskFull;
    case EMFILE:
    case ENFILE: return error_code::kTooManyFiles;
#ifdef ENOMEDIUM
    case ENOMEDIUM: return error_code::kDiskNotReady;
#endif
    default: return error_code::kDeviceIoError;
  }
}

}  // namespace twq
