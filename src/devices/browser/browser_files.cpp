// SPDX-License-Identifier: MIT
#include "devices/browser/browser_files.h"

#include <emscripten/emscripten.h>

#include "records/results_log.h"

// clang-format off
// Module.twqKept syncs the directory with the storage until the storage
// first refuses; from then on the files stay in memory.
EM_ASYNC_JS(void, mountKeptDirectory, (const char* path), {
  const directory = UTF8ToString(path);
  const refuse = (reason) => {
    console.warn("tablewright-quickstep: the display kind cannot be kept:", reason);
    Module.twqKept = null;
    const line = document.getElementById("unkept");
    if (line) line.hidden = false;
  };
  // Ends the sync under way, with its error if it failed.
  let settle = null;
  const sync = (populate) => new Promise((resolve) => {
    settle = (error) => {
      settle = null;
      if (error) refuse(error);
      resolve();
    };
    // A browser that blocks the storage may refuse at once or later.
    try {
      FS.syncfs(populate, (error) => settle && settle(error));
    } catch (error) {
      settle(error);
    }
  });
  let storage = null;
  try {
    storage = window.indexedDB || null;
  } catch (refused) {
    // Reading the property itself is refused where the storage is blocked.
  }
  FS.mkdir(directory);
  if (storage) FS.mount(IDBFS, {}, directory);
  FS.chdir(directory);
  if (!storage) {
    refuse("no IndexedDB");
    return;
  }
  Module.twqKept = {sync};
  await sync(true);
  // A write the storage takes and then drops (a full disk, a quota) aborts
  // its transaction, which Emscripten's file system never reports.
  const database = IDBFS.dbs[directory];
  if (database) {
    database.addEventListener("abort", (event) => settle && settle(event.target.error || "aborted"));
  }
});

EM_ASYNC_JS(void, saveKeptDirectory, (), {
  if (Module.twqKept) await Module.twqKept.sync(false);
});

EM_ASYNC_JS(void, removeKeptFiles, (const char* path, const char* kept), {
  const removeAll = (name) => {
    if (FS.isDir(FS.lstat(name).mode)) {
      for (const entry of FS.readdir(name)) {
        if (entry !== "." && entry !== "..") removeAll(name + "/" + entry);
      }
      FS.rmdir(name);
    } else {
      FS.unlink(name);
    }
  };
  const directory = UTF8ToString(path);
  const keptName = UTF8ToString(kept);
  for (const entry of FS.readdir(directory)) {
    if (entry !== "." && entry !== ".." && entry !== keptName) removeAll(directory + "/" + entry);
  }
  if (Module.twqKept) await Module.twqKept.sync(false);
});
// clang-format on

namespace twq {
namespace {

constexpr const char* kKeptDirectory = "/tutor";

}  // namespace

void enterKeptDirectory() {
  mountKeptDirectory(kKeptDirectory);
}

void forgetKeptFiles() {
  removeKeptFiles(kKeptDirectory, kResultsLogName);
}

int KeptFileSystem::open(const std::string& name) {
  return systemFileSystem().open(name);
}

int KeptFileSystem::createBeside(const std::string& name, std::string& created) {
  return systemFileSystem().createBeside(name, created);
}

void KeptFileSystem::removeAbandonedBeside(const std::string& name) {
  systemFileSystem().removeAbandonedBeside(name);
}

int KeptFileSystem::openForAppending(const std::string& name, bool& created) {
  const int descriptor = systemFileSystem().openForAppending(name, created);
  if (descriptor >= 0) {
    appending_ = descriptor;
  }
  return descriptor;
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

int KeptFileSystem::truncate(int descriptor, long size) {
  return systemFileSystem().truncate(descriptor, size);
}

// The storage takes a file at its rename, together with its new name in one
// transaction, so the data needs no step of its own. (Emscripten's own sync
// of a file waits for ever on a write the storage drops.)
int KeptFileSystem::flush(int /*descriptor*/) {
  return 0;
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
  const int result = systemFileSystem().close(descriptor);
  if (descriptor == appending_) {
    appending_ = -1;
    // Awaited, so that a tab closed right after the run finds its line kept.
    saveKeptDirectory();
  }
  return result;
}

}  // namespace twq
