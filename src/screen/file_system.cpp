// SPDX-License-Identifier: MIT
#include "screen/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "screen/errors.h"

namespace twq {

namespace {

class SystemFileSystem final : public FileSystem {
 public:
  int open(const std::string& name, Access access) override {
    // O_NONBLOCK so that a FIFO or a device cannot hold the open; it is
    // refused right after, and a regular file ignores the flag.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | accessFlags(access);
    const auto descriptor =
        static_cast<int>(retryInterrupted([&] { return ::open(name.c_str(), flags, 0644); }));
    // A file opened to be appended to is created if missing, so only its
    // directory can be missing; and a signal handler may be the caller.
    if (descriptor < 0 && access == Access::Append) {
      return descriptor;
    }
    if (descriptor < 0) {
      // The system says ENOENT for a missing file and for a missing
      // directory alike; only the file is "not found", the directory is a
      // wrong path. Some file systems (Emscripten's in memory) also give
      // ENOENT or EACCES for a path through a plain file, which is just as
      // wrong a path.
      if (descriptor != -ENOTDIR && !inDirectory(name)) {
        return -ENOTDIR;
      }
      return descriptor;
    }
    struct stat status {};
    const int kindError = ::fstat(descriptor, &status) != 0 ? errno
                          : S_ISDIR(status.st_mode)         ? EISDIR
                          : !S_ISREG(status.st_mode)        ? ENXIO
                                                            : 0;
    if (kindError != 0) {
      ::close(descriptor);
      return -kindError;
    }
    return descriptor;
  }

  long read(int descriptor, char* buffer, std::size_t size) override {
    return retryInterrupted([&] { return ::read(descriptor, buffer, size); });
  }

  long readAt(int descriptor, long offset, char* buffer, std::size_t size) override {
    return retryInterrupted([&] { return ::pread(descriptor, buffer, size, offset); });
  }

  long size(int descriptor) override {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
      return -errno;
    }
    return static_cast<long>(status.st_size);
  }

  long write(int descriptor, const char* data, std::size_t size) override {
    return retryInterrupted([&] { return ::write(descriptor, data, size); });
  }

  int flush(int descriptor) override {
    return static_cast<int>(retryInterrupted([&] { return ::fsync(descriptor); }));
  }

  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
  }

  int remove(const std::string& name) override { return ::unlink(name.c_str()) == 0 ? 0 : -errno; }

  int close(int descriptor) override {
    // Not retried: the descriptor is released even when close reports an
    // interruption, and a second close could hit a descriptor opened since.
    if (::close(descriptor) == 0 || errno == EINTR) {
      return 0;
    }
    return -errno;
  }

 private:
  static int accessFlags(Access access) {
    switch (access) {
      case Access::Read: return O_RDONLY;
      case Access::Write: return O_WRONLY | O_CREAT | O_EXCL;
      case Access::Append: return O_RDWR | O_APPEND | O_CREAT;
    }
    return O_RDONLY;
  }

  // Whether the name's directory part may name a directory: false only
  // when it is missing or something else, not when it cannot be looked at.
  static bool inDirectory(const std::string& name) {
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) {
      return true;  // the current directory
    }
    const std::string directory = slash == 0 ? "/" : name.substr(0, slash);
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0) {
      return errno != ENOENT && errno != ENOTDIR;
    }
    return S_ISDIR(status.st_mode);
  }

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
    // The name is there but is not a regular file: a directory, a link,
    // a FIFO or a device.
    case EISDIR:
    case ELOOP:
    case ENXIO: return error_code::kPathFileAccessError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return error_code::kDiskFull;
    case EMFILE:
    case ENFILE: return error_code::kTooManyFiles;
#ifdef ENOMEDIUM
    case ENOMEDIUM: return error_code::kDiskNotReady;
#endif
    default: return error_code::kDeviceIoError;
  }
}

}  // namespace twq
