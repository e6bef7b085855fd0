// SPDX-License-Identifier: MIT
// The thin seam between the text-file service and the operating system, so
// that tests can make any call fail with a chosen errno (they run as root,
// where permissions never refuse).
#pragma once

#include <cstddef>
#include <string>

namespace twq {

class FileSystem {
 public:
  enum class Access { Read, Write, Append };

  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  // A descriptor >= 0, or -errno. Only a regular file is ever opened, and
  // never through a symbolic link, since anyone who may write to the folder
  // could plant one: a link gives -ELOOP, a directory -EISDIR, any other
  // kind of file (a FIFO, a device, a socket) -ENXIO, and none of them
  // blocks. Read access opens an existing file; write access creates a new
  // file, failing with -EEXIST when the name is taken; append access opens
  // the file, or creates it, for reading and for writes that each go whole
  // to its end (O_APPEND). A file created is 0644 less the umask. Append
  // access is safe in a signal handler.
  virtual int open(const std::string& name, Access access) = 0;
  // Bytes read (0 at the end), or -errno.
  virtual long read(int descriptor, char* buffer, std::size_t size) = 0;
  // Bytes read from the offset on, leaving the file's position (0 at the
  // end), or -errno. Safe in a signal handler.
  virtual long readAt(int descriptor, long offset, char* buffer, std::size_t size) = 0;
  // The file's length in bytes, or -errno. Safe in a signal handler.
  virtual long size(int descriptor) = 0;
  // Bytes written, or -errno.
  virtual long write(int descriptor, const char* data, std::size_t size) = 0;
  // Puts the written data on the disk: 0, or -errno.
  virtual int flush(int descriptor) = 0;
  // Gives the file `from` the name `to` in one step, replacing whatever
  // had that name (a link itself, not its target): 0, or -errno.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  // 0, or -errno.
  virtual int remove(const std::string& name) = 0;
  // 0, or -errno.
  virtual int close(int descriptor) = 0;
};

// The operating system's own files (POSIX calls). Opening a name in a
// directory that does not exist reports ENOTDIR for reading too, where the
// system itself cannot tell it from a missing file.
FileSystem& systemFileSystem();

// The error code a learner would understand for a failed file operation.
int fileErrorCode(int errnoValue, FileSystem::Access access);

}  // namespace twq
