// SPDX-License-Identifier: MIT
// The tutor's logs on the disk (the results log and the problems log): a
// line added to one, and a log read back line by line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace twq {

// The most that one append writes: the header of a new log, a line end
// after an unfinished last line, and the line.
inline constexpr std::size_t kLongestAppend = 4096;

// Appends the line to the log in one write, never rewriting what is there:
// after the header when the file is new or empty, and after a line end
// when the file's last line was left unfinished (an older tutor's write
// cut short), so that the line stands whole on its own. The file is locked
// from the look at its end to the write, so that tutors ending at once
// write one header and whole lines. A write cut short (a full disk) is cut
// back off, and a new file whose first write failed is removed: a failure
// leaves the log as it was. The same safeguards as the configuration
// file: never through a link, never into anything but a regular file. 0,
// or the errno of the call that failed (ENOSPC for a write that took only
// part of the line). Safe in a signal handler.
int appendToLog(FileSystem& files, const char* name, std::string_view header,
                std::string_view line) noexcept;

// The results log's own header (results_log.h).
int appendToResultsLog(FileSystem& files, const char* name, std::string_view line) noexcept;

// The longest line that a reader of a log looks at: longer ones are none
// the tutor wrote, and are passed over in pieces rather than held whole.
inline constexpr std::size_t kLongestLogLine = 4096;

// What reading a log found: that it was read, that there is none, or the
// errno of the failure that keeps it from being read.
struct LogScan {
  enum class State { Read, Missing, Unreadable };
  State state = State::Missing;
  int errnoValue = 0;
};

// One line as the reader hands it on: its text without the line end, or,
// for a line longer than kLongestLogLine, only that it was too long.
struct LogLine {
  std::string_view text;
  bool tooLong = false;
};

// Reads the log line by line in memory that does not grow with the file,
// handing each line on as it comes, with the safeguards of the program's
// other files: never through a link, never anything but a regular file. A
// file that is not there is Missing. After a failure in the middle, the
// lines handed on so far stand.
LogScan scanLog(FileSystem& files, const std::string& name,
                const std::function<void(const LogLine&)>& eachLine);

// The log as it could be read, whole, for saving it elsewhere.
struct LogReading {
  using State = LogScan::State;
  State state = State::Missing;
  std::string text;
  int errnoValue = 0;
};

LogReading readResultsLog(FileSystem& files, const std::string& name);

}  // namespace twq
