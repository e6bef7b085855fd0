// SPDX-License-Identifier: MIT
// The page's files: the configuration file lives in the browser's
// IndexedDB storage, so that a later visit finds it.
#pragma once

#include <string>

#include "files/file_system.h"

namespace twq {

// Mounts the page's storage as the current directory, with what an earlier
// visit kept in it. Where the browser keeps nothing (storage refused, or no
// IndexedDB at all), the files live as long as the page, and a line under
// the picture says that the display kind cannot be kept between visits:
// once, however often the storage refuses.
void enterKeptDirectory();

// Removes everything the page keeps but the results log, from the storage
// as well, so that the next run starts as the first visit did. The way out
// of a stored file that ends every run the same way; the log never ends a
// run, and the runs it keeps are the parent's.
void forgetKeptFiles();

// The system's files, saved to the browser's storage as soon as a file
// written in full takes its name: a file is written under a name of its own
// and renamed over the old one when it is complete and closed. A file
// appended to (the results log) is saved when it is closed. A storage that
// refuses leaves the files in memory, for as long as the page.
class KeptFileSystem final : public FileSystem {
 public:
  int open(const std::string& name) override;
  int createBeside(const std::string& name, std::string& created) override;
  void removeAbandonedBeside(const std::string& name) override;
  int openForAppending(const std::string& name, bool& created) override;
  long read(int descriptor, char* buffer, std::size_t size) override;
  long readAt(int descriptor, long offset, char* buffer, std::size_t size) override;
  long size(int descriptor) override;
  long write(int descriptor, const char* data, std::size_t size) override;
  int truncate(int descriptor, long size) override;
  int flush(int descriptor) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;
  int close(int descriptor) override;

 private:
  int appending_ = -1;  // the one file appended to at a time
};

}  // namespace twq
