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

  // Opens an existing file for reading: a descriptor >= 0, or -errno. Only
  // a regular file is ever opened, and never through a symbolic link, since
  // anyone who may write to the folder could plant one: a link gives
  // -ELOOP, a directory -EISDIR, any other kind of file (a FIFO, a device, a
  // socket) -ENXIO, and none of them blocks.
  virtual int open(const std::string& name) = 0;
  // Creates a new regular file for the next content of `name`, beside it
  // under a name of its own: `name`, ".new" and the number of this process
  // (another number after it where that is taken). A descriptor for
  // writing, or -errno; the new file's name in `created`. The file stays
  // locked until it is renamed or removed (closed before, it is still being
  // written), which tells every other process that its writer is at work.
  virtual int createBeside(const std::string& name, std::string& created) = 0;
  // Removes what killed writers left beside `name`: the files named as
  // createBeside names them (for any process) that no writer holds locked,
  // and only regular files, never through a link. What cannot be removed
  // stays, and nothing is reported.
  virtual void removeAbandonedBeside(const std::string& name) = 0;
  // Opens a file to be added to, creating it (0644 less the umask) when it
  // is missing, with the refusals of open: a descriptor for reading and for
  // writes that each go whole to the file's end (O_APPEND), or -errno. The
  // descriptor holds the file locked against every other appender until it
  // is closed, so that what one writer looks at (is the file new? does it
  // end in a line end?) stays true until its write is done; a file removed
  // while this one waited for the lock is opened again under its name.
  // `created` tells whether this call made the file. Safe in a signal
  // handler.
  virtual int openForAppending(const std::string& name, bool& created) = 0;
  // Bytes read (0 at the end), or -errno.
  virtual long read(int descriptor, char* buffer, std::size_t size) = 0;
  // Bytes read from the offset on, leaving the file's position (0 at the
  // end), or -errno. Safe in a signal handler.
  virtual long readAt(int descriptor, long offset, char* buffer, std::size_t size) = 0;
  // The file's length in bytes, or -errno. Safe in a signal handler.
  virtual long size(int descriptor) = 0;
  // Bytes written, or -errno.
  virtual long write(int descriptor, const char* data, std::size_t size) = 0;
  // Cuts the file back to the given length: 0, or -errno. Safe in a signal
  // handler.
  virtual int truncate(int descriptor, long size) = 0;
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

// Why a file could not be used, in words a parent understands: the
// refusals of open ("it is a symbolic link", ...) or the system's own.
std::string fileProblemReason(int errnoValue);

}  // namespace twq
