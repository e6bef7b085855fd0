// The page's files: the configuration file lives in the browser's
// IndexedDB storage, so that a later visit finds it.
#pragma once

#include <set>
#include <string>

#include "screen/file_system.h"

namespace twq {

// Mounts the page's storage as the current directory, with what an earlier
// visit kept in it. Where the browser keeps nothing (storage refused), the
// files live as long as the page.
void enterKeptDirectory();

// The system's files, each file written to saved to the browser's storage
// as soon as it is closed.
class KeptFileSystem final : public FileSystem {
 public:
  int open(const std::string& name, Access access) override;
  long read(int descriptor, char* buffer, std::size_t size) override;
  long write(int descriptor, const char* data, std::size_t size) override;
  int close(int descriptor) override;

 private:
  std::set<int> writing_;
};

}  // namespace twq
