// SPDX-License-Identifier: MIT
// The results log on the disk: a run's line added to it, the whole of it
// read back.
#pragma once

#include <string>
#include <string_view>

#include "files/file_system.h"

namespace twq {

// Appends the line to the file in one write, never rewriting what is
// there: after the header when the file is new or empty, and after a line
// end when the file's last line was left unfinished (a disk that filled up
// in the middle of a line), so that the line stands whole on its own. The
// same safeguards as the configuration file: never through a link, never
// into anything but a regular file. 0, or the errno of the call that
// failed (ENOSPC for a write that took only part of the line). Safe in a
// signal handler.
int appendToResultsLog(FileSystem& files, const char* name, std::string_view line) noexcept;

// The log as it could be read: its text, or that there is none, or the
// errno of the failure that keeps it from being read.
struct LogReading {
  enum class State { Read, Missing, Unreadable };
  State state = State::Missing;
  std::string text;
  int errnoValue = 0;
};

// Reads the whole file with the safeguards of the program's other files:
// never through a link, never anything but a regular file. A file that is
// not there is Missing.
LogReading readResultsLog(FileSystem& files, const std::string& name);

}  // namespace twq
