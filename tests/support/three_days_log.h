// SPDX-License-Identifier: MIT
// A results log of three days of practice as a parent finds it after a
// few mishaps: runs out of the order of their days (the clock was set
// back), the header twice (two runs began the file at once), and three
// lines that cannot be read: one that is no line of the log, one cut off
// by a full disk, and one of a day that does not exist.
#pragma once

namespace twq::testing {

inline constexpr const char* kThreeDaysLog =
    "end time\tdisplay\tending"
    "\tlevel 1 posed\tlevel 1 1st try\tlevel 1 2nd try\tlevel 1 3rd try\tlevel 1 never right"
    "\tlevel 2 posed\tlevel 2 1st try\tlevel 2 2nd try\tlevel 2 3rd try\tlevel 2 never right"
    "\tlevel 3 posed\tlevel 3 1st try\tlevel 3 2nd try\tlevel 3 3rd try\tlevel 3 never right\n"
    "2024-03-04T16:05:00+01:00\tEGA/VGA\tresults\t10\t5\t2\t1\t2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2024-03-04T17:30:00+01:00\tEGA/VGA\tquit\t6\t3\t1\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "2024-03-07T15:45:00+01:00\tCGA\tmenu\t12\t11\t1\t0\t0\t5\t3\t1\t0\t1\t3\t2\t0\t0\t1\n"
    "2024-03-05T16:10:00+01:00\tEGA/VGA\tresults\t10\t7\t2\t0\t1\t4\t1\t1\t1\t1\t0\t0\t0\t0\t0\r\n"
    "end time\tdisplay\tending"
    "\tlevel 1 posed\tlevel 1 1st try\tlevel 1 2nd try\tlevel 1 3rd try\tlevel 1 never right"
    "\tlevel 2 posed\tlevel 2 1st try\tlevel 2 2nd try\tlevel 2 3rd try\tlevel 2 never right"
    "\tlevel 3 posed\tlevel 3 1st try\tlevel 3 2nd try\tlevel 3 3rd try\tlevel 3 never right\n"
    "my notes: Monday was a good day\n"
    "2024-03-06T10:00:00+01:00\tEGA/VGA\tresu\n"
    "2024-02-30T10:00:00+01:00\tEGA/VGA\tresults\t1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";

}  // namespace twq::testing
