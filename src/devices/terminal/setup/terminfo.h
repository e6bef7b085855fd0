// SPDX-License-Identifier: MIT
// What the terminfo database says of a terminal, read through libtinfo; the
// seam through which tests give the answers of any terminal.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace twq {

struct TerminfoAnswers {
  bool found = false;         // the database has an entry for the terminal
  int colours = -1;           // "colors", -1 when absent
  bool directColour = false;  // "RGB" (ncurses) or "Tc" (tmux's name for it)
  // The string capabilities the device uses (see kTerminfoStrings), by
  // name; absent ones are left out.
  std::map<std::string, std::string> strings;

  friend bool operator==(const TerminfoAnswers&, const TerminfoAnswers&) = default;
};

// The names of the string capabilities that are read: the line-drawing set,
// the keypad's modes and the keys' strings.
inline constexpr const char* kTerminfoStrings[] = {
    "acsc", "smacs", "rmacs", "smkx", "rmkx", "kcuu1", "kcud1", "kcub1", "kcuf1", "khome",
    "kend", "kich1", "kdch1", "kpp",  "knp",  "kf1",   "kf2",   "kf3",   "kf4",   "kf5",
    "kf6",  "kf7",   "kf8",   "kf9",  "kf10", "kf11",  "kf12",  "Cs"};

using TerminfoLookup = std::function<TerminfoAnswers(const std::string& terminal)>;

// The terminfo database's entry for the terminal, through libtinfo.
TerminfoAnswers readTerminfo(const std::string& terminal);

}  // namespace twq
