// SPDX-License-Identifier: MIT
#include "devices/terminal/setup/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace twq {
namespace {

// tigetstr's and tigetflag's answers for "no such capability" and "not of
// this type".
bool validString(const char* value) {
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

bool anyForm(const char* name) {
  // ncurses spells "RGB" as a flag; some entries give it as a number or a
  // string of bits per colour.
  return tigetflag(name) > 0 || tigetnum(name) > 0 || validString(tigetstr(name));
}

}  // namespace

TerminfoAnswers readTerminfo(const std::string& terminal) {
  TerminfoAnswers answers;
  int status = 0;
  // The descriptor only serves libtinfo's guess of the size, which is not
  // used; an unknown terminal is no error but an empty answer.
  if (setupterm(terminal.c_str(), STDOUT_FILENO, &status) != OK) {
    return answers;
  }
  TERMINAL* const entry = cur_term;
  answers.found = true;
  answers.colours = tigetnum("colors");
  answers.directColour = anyForm("RGB") || anyForm("Tc");
  for (const char* name : kTerminfoStrings) {
    const char* value = tigetstr(name);
    if (validString(value)) {
      answers.strings.emplace(name, value);
    }
  }
  del_curterm(entry);
  cur_term = nullptr;
  return answers;
}

}  // namespace twq
