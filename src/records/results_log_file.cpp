// SPDX-License-Identifier: MIT
#include "records/results_log_file.h"

#include <cerrno>
#include <vector>

#include "records/results_log.h"

namespace twq {
namespace {

constexpr std::size_t kChunk = 65536;

using AppendText = FixedText<kLongestAppend>;

// What must come before the line: the header in an empty file, a line end
// after an unfinished last line, else nothing; and the file's length. False
// and the errno when the file cannot be looked at.
bool addWhatComesBefore(FileSystem& files, int descriptor, std::string_view header,
                        AppendText& text, long& size, int& errnoValue) noexcept {
  size = files.size(descriptor);
  if (size < 0) {
    errnoValue = static_cast<int>(-size);
    return false;
  }
  if (size == 0) {
    text.append(header);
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

int appendToLog(FileSystem& files, const char* name, std::string_view header,
                std::string_view line) noexcept {
  bool created = false;
  const int descriptor = files.openForAppending(name, created);
  if (descriptor < 0) {
    return -descriptor;
  }
  AppendText text;
  int failure = 0;
  long sizeBefore = 0;
  bool leftAsItWas = true;
  if (addWhatComesBefore(files, descriptor, header, text, sizeBefore, failure)) {
    text.append(line);
    // One write, so that the line lands whole even beside an older tutor
    // that appends without the lock.
    const std::string_view whole = text.text();
    const long written = files.write(descriptor, whole.data(), whole.size());
    if (written < 0) {
      failure = static_cast<int>(-written);
    } else if (static_cast<std::size_t>(written) < whole.size()) {
      failure = ENOSPC;
      // Half a line would be read as a line of its own, or spoil the next.
      leftAsItWas = files.truncate(descriptor, sizeBefore) == 0;
    } else {
      leftAsItWas = false;
      if (const int flushed = files.flush(descriptor); flushed < 0) failure = -flushed;
    }
  }
  // Still locked: a tutor waiting for the lock then finds the name gone and
  // makes the file anew.
  if (created && leftAsItWas) {
    files.remove(name);
  }
  const int closed = files.close(descriptor);
  if (failure == 0 && closed < 0) {
    failure = -closed;
  }
  return failure;
}

int appendToResultsLog(FileSystem& files, const char* name, std::string_view line) noexcept {
  return appendToLog(files, name, resultsLogHeader(), line);
}

LogScan scanLog(FileSystem& files, const std::string& name,
                const std::function<void(const LogLine&)>& eachLine) {
  const int descriptor = files.open(name);
  if (descriptor < 0) {
    return descriptor == -ENOENT ? LogScan{} : LogScan{LogScan::State::Unreadable, -descriptor};
  }
  std::vector<char> chunk(kChunk);
  std::string line;
  line.reserve(kLongestLogLine);
  bool tooLong = false;
  const auto endLine = [&] {
    eachLine({tooLong ? std::string_view{} : std::string_view{line}, tooLong});
    line.clear();
    tooLong = false;
  };
  for (;;) {
    const long count = files.read(descriptor, chunk.data(), chunk.size());
    if (count < 0) {
      files.close(descriptor);
      return {LogScan::State::Unreadable, static_cast<int>(-count)};
    }
    if (count == 0) break;
    std::string_view rest(chunk.data(), static_cast<std::size_t>(count));
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view part = rest.substr(0, end);
      if (!tooLong) {
        if (line.size() + part.size() > kLongestLogLine) {
          tooLong = true;
          line.clear();
        } else {
          line.append(part);
        }
      }
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
      endLine();
    }
  }
  if (!line.empty() || tooLong) endLine();
  files.close(descriptor);
  return {LogScan::State::Read, 0};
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
