// SPDX-License-Identifier: MIT
// The failures the system can report for a file, each with the error code
// the learner is told for it: the table that every test of a failing file
// goes through.
#pragma once

#include <cerrno>

namespace twq::testing {

struct ErrnoCase {
  int errnoValue;
  int code;
};

inline constexpr ErrnoCase kFileErrnos[] = {
    {EACCES, 70}, {EPERM, 70},   {EROFS, 70},  {EISDIR, 75},    {ELOOP, 75},
    {ENXIO, 75},  {ENOSPC, 61},  {EDQUOT, 61}, {EFBIG, 61},     {EMFILE, 67},
    {ENFILE, 67}, {ENOTDIR, 76}, {EIO, 57},    {ENOMEDIUM, 71}, {EINVAL, 57},
};

}  // namespace twq::testing
