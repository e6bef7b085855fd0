// SPDX-License-Identifier: MIT
#include "devices/browser/browser_files.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_ASYNC_JS(void, mountKeptDirectory, (const char* path), {
  const directory = UTF8ToString(path);
  FS.mkdir(directory);
  FS.mount(IDBFS, {}, directory);
  FS.chdir(directory);
  await new Promise((resolve) => FS.syncfs(true, (error) => {
    if (error) console.warn("tablewright-quickstep: nothing kept from earlier visits:", error);
    resolve();
  }));
});

EM_ASYNC_JS(void, saveKeptDirectory, (), {
  await new Promise((resolve) => FS.syncfs(false, (error) => {
    if (error) console.warn("tablewright-quickstep: the settings could not be kept:", error);
    resolve();
  }));
});
// clang-format on

namespace twq {

void enterKeptDirectory() {
  mountKeptDirectory("/tutor");
}

int KeptFileSystem::open(const std::string& name, Access access) {
  return systemFileSystem().open(name, access);
}

long KeptFileSystem::read(int descriptor, char* buffer, std::size_t size) {
  return systemFileSystem().read(descriptor, buffer, size);
}

long KeptFileSystem::readAt(int descriptor, long offset, char* buffer, std::size_t size) {
  return systemFileSystem().readAt(descriptor, offset, buffer, size);
}

long KeptFileSystem::size(int descriptor) {
  return systemFileSystem().size(descriptor);
}

long KeptFileSystem::write(int descriptor, const char* data, std::size_t size) {
  return systemFileSystem().write(descriptor, data, size);
}

int KeptFileSystem::flush(int descriptor) {
  return systemFileSystem().flush(descriptor);
}

int KeptFileSystem::rename(const std::string& from, const std::string& to) {
  const int result = systemFileSystem().rename(from, to);
  if (result == 0) {
    // Awaited, so that a reload right after the choice finds it kept.
    saveKeptDirectory();
  }
  return result;
}

int KeptFileSystem::remove(const std::string& name) {
  return systemFileSystem().remove(name);
}

int KeptFileSystem::close(int descriptor) {
  return systemFileSystem().close(descriptor);
}

}  // namespace twq
