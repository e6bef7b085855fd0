// SPDX-License-Identifier: MIT
#include "records/results_log_file.h"

#include <cerrno>

#include "records/results_log.h"

namespace twq {
namespace {

constexpr std::size_t kChunk = 65536;

// The header, a line end and the line: all that one append writes.
using AppendText = FixedText<1024>;

// What must come before the line: the header in an empty file, a line end
// after an unfinished last line, else nothing. False and the errno when
// the file cannot be looked at.
bool addWhatComesBefore(FileSystem& files, int descriptor, AppendText& text,
                        int& errnoValue) noexcept {
  const long size = files.size(descriptor);
  if (size < 0) {
    errnoValue = static_cast<int>(-size);
    return false;
  }
  if (size == 0) {
    text.append(resultsLogHeader());
    return true;
  }
  char last = '\n';
  const long count = files.readAt(descriptor, size - 1, &last, 1);
  if (count < 0) {
    errnoValue = static_cast<int>(-count);
    return false;
  }
  if (count == 1 && last != '\n') {
    text.append("\n");
  }
  return true;
}

}  // namespace

int appendToResultsLog(FileSystem& files, const char* name, std::string_view line) noexcept {
  const int descriptor = files.openForAppending(name);
  if (descriptor < 0) {
    return -descriptor;
  }
  AppendText text;
  int failure = 0;
  if (addWhatComesBefore(files, descriptor, text, failure)) {
    text.append(line);
    // One write, so that the line lands whole at the end even when two
    // runs end at once; a part written is not followed by the rest, which
    // another run's line may already follow.
    const std::string_view whole = text.text();
    const long written = files.write(descriptor, whole.data(), whole.size());
    if (written < 0) {
      failure = static_cast<int>(-written);
    } else if (static_cast<std::size_t>(written) < whole.size()) {
      failure = ENOSPC;
    } else if (const int flushed = files.flush(descriptor); flushed < 0) {
      failure = -flushed;
    }
  }
  const int closed = files.close(descriptor);
  if (failure == 0 && closed < 0) {
    failure = -closed;
  }
  return failure;
}

LogReading readResultsLog(FileSystem& files, const std::string& name) {
  LogReading reading;
  const int descriptor = files.open(name);
  if (descriptor < 0) {
    if (descriptor != -ENOENT) {
      reading.state = LogReading::State::Unreadable;
      reading.errnoValue = -descriptor;
    }
    return reading;
  }
  std::string chunk(kChunk, '\0');
  for (;;) {
    const long count = files.read(descriptor, chunk.data(), chunk.size());
    if (count < 0) {
      files.close(descriptor);
      return {LogReading::State::Unreadable, {}, static_cast<int>(-count)};
    }
    if (count == 0) break;
    reading.text.append(chunk.data(), static_cast<std::size_t>(count));
  }
  files.close(descriptor);
  reading.state = LogReading::State::Read;
  return reading;
}

}  // namespace twq
