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
namespace {}  // namespace

void enterKeptDirectory() {
  mountKeptDirectory("/tutor");
}

int KeptFileSystem::open(const std::string& name, Access access) {
  const int descriptor = systemFileSystem().open(name, access);
  if (descriptor >= 0 && access == Access::Write) {
    writing_.insert(descriptor);
  }
  return descriptor;
}

long KeptFileSystem::read(int descriptor, char* buffer, std::size_t size) {
  return systemFileSystem().read(descriptor, buffer, size);
}

long KeptFileSystem::write(int descriptor, const char* data, std::size_t size) {
  return systemFileSystem().write(descriptor, data, size);
}

int KeptFileSystem::close(int descriptor) {
  const int result = systemFileSystem().close(descriptor);
  if (writing_.erase(descriptor) > 0) {
    // Awaited, so that a reload right after the choice finds it kept.
    saveKeptDirectory();
  }
  return result;
}

}  // namespace twq
