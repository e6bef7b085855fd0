// SPDX-License-Identifier: MIT
// The name the program goes by: its command, the folder of its state, and
// the prefix of its messages on standard error. It stands this low so that
// the command line and the screens can both name it without knowing each
// other.
#pragma once

namespace twq {

inline constexpr const char* kProgramName = "tablewright-quickstep";

}  // namespace twq
