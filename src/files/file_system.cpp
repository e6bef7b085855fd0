// SPDX-License-Identifier: MIT
#include "files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string_view>

#include "base/errors.h"

namespace twq {

namespace {

// The ending of new content's names, after the name of the file it is for;
// then the writer's process number, and another after a hyphen where that
// name is taken.
constexpr std::string_view kNewContentEnding = ".new";
constexpr int kNamesPerWriter = 100;

// Whether a name in the folder is one that createBeside gives for the file
// named `file`: file.newPID or file.newPID-COUNT (file.new and file.newN
// as well, as earlier versions named them).
bool isNewContentOf(std::string_view entry, std::string_view file) {
  if (!entry.starts_with(file) || !entry.substr(file.size()).starts_with(kNewContentEnding)) {
    return false;
  }
  std::string_view rest = entry.substr(file.size() + kNewContentEnding.size());
  const auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::size_t hyphen = rest.find('-');
  if (hyphen == std::string_view::npos) {
    return digits(rest);
  }
  return hyphen > 0 && hyphen + 1 < rest.size() && digits(rest.substr(0, hyphen)) &&
         digits(rest.substr(hyphen + 1));
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

class SystemFileSystem final : public FileSystem {
 public:
  int open(const std::string& name) override { return openRegular(name, O_RDONLY); }

  int createBeside(const std::string& name, std::string& created) override {
    const std::string stem = name + std::string(kNewContentEnding) + std::to_string(::getpid());
    for (int attempt = 0; attempt < kNamesPerWriter; ++attempt) {
      std::string candidate = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
      const int descriptor = openRegular(candidate, O_WRONLY | O_CREAT | O_EXCL);
      if (descriptor == -EEXIST) {
        continue;  // what an earlier process of this number left and could not clear
      }
      if (descriptor < 0) {
        return descriptor;
      }
      // Another tutor's clean-up may open the file between its creation
      // and the lock and take it for a leftover: it then holds the lock,
      // and removes the file once it has it, or has removed it before this
      // lock. Either way the file is given up to it and another name taken.
      // Where the file system keeps no locks, the file goes unlocked, and a
      // cleaner, which cannot lock it either, leaves it alone.
      const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
      if (!locked && errno == EWOULDBLOCK) {
        ::close(descriptor);
        continue;
      }
      struct stat opened {};
      struct stat named {};
      if (locked && (::fstat(descriptor, &opened) != 0 || ::lstat(candidate.c_str(), &named) != 0 ||
                     !sameFile(opened, named))) {
        ::close(descriptor);
        continue;
      }
      // The lock belongs to the open file, not to the descriptor: a copy of
      // the descriptor keeps it after the writer's close, until the rename.
      if (locked) {
        lockKeepers_[candidate] = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
      }
      created = std::move(candidate);
      return descriptor;
    }
    return -EEXIST;
  }

  void removeAbandonedBeside(const std::string& name) override {
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    const std::string file = name.substr(folder.size());
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) {
      return;
    }
    while (const dirent* entry = ::readdir(listing)) {
      if (isNewContentOf(entry->d_name, file)) {
        removeIfAbandoned(folder + entry->d_name);
      }
    }
    ::closedir(listing);
  }

  // Only its folder can be missing, and a signal handler may be the
  // caller: the error stays as the system gives it.
  int openForAppending(const std::string& name, bool& created) override {
    for (;;) {
      // Made here only when O_EXCL wins the race for the name.
      created = true;
      int descriptor = openKind(name, O_RDWR | O_APPEND | O_CREAT | O_EXCL);
      if (descriptor == -EEXIST) {
        created = false;
        descriptor = openKind(name, O_RDWR | O_APPEND);
        if (descriptor == -ENOENT) continue;  // removed in between
      }
      if (descriptor < 0) return descriptor;
      if (retryInterrupted([&] { return ::flock(descriptor, LOCK_EX); }) < 0 && errno != ENOLCK &&
          errno != EOPNOTSUPP) {
        const int failure = -errno;
        ::close(descriptor);
        return failure;
      }
      // A writer whose first write failed removes the file it made; the
      // name then stands for another file, or none.
      struct stat opened {};
      struct stat named {};
      if (::fstat(descriptor, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
          sameFile(opened, named)) {
        return descriptor;
      }
      ::close(descriptor);
    }
  }

  int truncate(int descriptor, long size) override {
    return static_cast<int>(retryInterrupted([&] { return ::ftruncate(descriptor, size); }));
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
    const int result = ::rename(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
    releaseLock(from);
    return result;
  }

  int remove(const std::string& name) override {
    const int result = ::unlink(name.c_str()) == 0 ? 0 : -errno;
    releaseLock(name);
    return result;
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
  // A new file's content is done with once it is renamed or removed.
  void releaseLock(const std::string& name) {
    const auto keeper = lockKeepers_.find(name);
    if (keeper != lockKeepers_.end()) {
      if (keeper->second >= 0) {
        ::close(keeper->second);
      }
      lockKeepers_.erase(keeper);
    }
  }

  // Opens a regular file only, never through a link. The system says
  // ENOENT for a missing file and for a missing directory alike; only the
  // file is "not found", the directory is a wrong path. Some file systems
  // (Emscripten's in memory) also give ENOENT or EACCES for a path through
  // a plain file, which is just as wrong a path.
  static int openRegular(const std::string& name, int access) {
    const int descriptor = openKind(name, access);
    if (descriptor < 0 && descriptor != -ENOTDIR && !inDirectory(name)) {
      return -ENOTDIR;
    }
    return descriptor;
  }

  // Opens a regular file only, never through a link, and with the system's
  // own error: calls a signal handler may make. O_NONBLOCK so that a FIFO
  // or a device cannot hold the open; it is refused right after, and a
  // regular file ignores the flag.
  static int openKind(const std::string& name, int access) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | access;
    const auto descriptor =
        static_cast<int>(retryInterrupted([&] { return ::open(name.c_str(), flags, 0644); }));
    if (descriptor < 0) {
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

  // Removes the file when no writer holds it locked, and only while its
  // name still stands for the file that was locked.
  static void removeIfAbandoned(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) {
      return;
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        sameFile(opened, named)) {
      ::unlink(path.c_str());
    }
    ::close(descriptor);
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

  // The copies of the descriptors of new files that hold their locks, by
  // the files' names.
  std::map<std::string, int> lockKeepers_;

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

std::string fileProblemReason(int errnoValue) {
  switch (errnoValue) {
    case ELOOP: return "it is a symbolic link";
    case ENXIO: return "it is not a regular file";
    case EISDIR: return "a folder has its name";
    default: return std::strerror(errnoValue);
  }
}

}  // namespace twq
