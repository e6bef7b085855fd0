// SPDX-License-Identifier: MIT
// Adding a run's line to the results log on the disk.
#pragma once

#include <string_view>

#include "screen/file_system.h"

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

}  // namespace twq
