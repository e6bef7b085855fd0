// SPDX-License-Identifier: MIT
// How a failing service reports: a numeric error code, as the program's
// error report shows it. The screens never catch these; the flow attaches
// the location of the failing step and hands them to the error routine.
#pragma once

#include <string_view>

namespace twq {

namespace error_code {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEndOfFile = 62;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace error_code

struct ServiceError {
  int code = 0;
};

[[noreturn]] inline void raiseError(int code) {
  throw ServiceError{code};
}

// The message text of an error code ("Illegal function call", ...).
std::string_view errorMessage(int code);

// Thrown when the program must end at once with this exit status: the
// learner closed the window (0), or broke off a typed line (130).
struct ProgramEnd {
  int status = 0;
};

inline constexpr int kBreakStatus = 130;

}  // namespace twq
