// SPDX-License-Identifier: MIT
#include "base/errors.h"

namespace twq {

// Turns a numeric error code into its fixed message through one switch. A code without a case of
// its own, such as 0, falls to "Unprintable error", so every number yields a text. The views
// returned point at string literals, which last as long as the program and need no copy.
std::string_view errorMessage(int code) {
  switch (code) {
    case error_code::kIllegalFunctionCall: return "Illegal function call";
    case error_code::kOverflow: return "Overflow";
    case error_code::kFileNotFound: return "File not found";
    case error_code::kFileAlreadyOpen: return "File already open";
    case error_code::kDeviceIoError: return "Device I/O error";
    case error_code::kDiskFull: return "Disk full";
    case error_code::kInputPastEndOfFile: return "Input past end of file";
    case error_code::kTooManyFiles: return "Too many files";
    case error_code::kPermissionDenied: return "Permission denied";
    case error_code::kDiskNotReady: return "Disk not ready";
    case error_code::kDiskMediaError: return "Disk-media error";
    case error_code::kPathFileAccessError: return "Path/File access error";
    case error_code::kPathNotFound: return "Path not found";
    default: return "Unprintable error";
  }
}

}  // namespace twq
