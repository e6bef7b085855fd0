// SPDX-License-Identifier: MIT
// A time limit for a step that only a working device ends (a wait for a
// key written to a pseudo-terminal, for a window's event): past it the test
// program ends with a line that names what it waited for, rather than
// hanging until the test runner gives up without a word.
#pragma once

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string_view>

namespace twq {

class StallLimit {
 public:
  // The limit runs from here until the end of the scope.
  StallLimit(std::string_view waitedFor, unsigned seconds) {
    std::snprintf(message_, sizeof message_, "stalled for %u s waiting for %.*s\n", seconds,
                  static_cast<int>(waitedFor.size()), waitedFor.data());
    struct sigaction action {};
    action.sa_handler = stalled;
    ::sigaction(SIGALRM, &action, &previous_);
    ::alarm(seconds);
  }
  ~StallLimit() {
    ::alarm(0);
    ::sigaction(SIGALRM, &previous_, nullptr);
  }
  StallLimit(const StallLimit&) = delete;
  StallLimit& operator=(const StallLimit&) = delete;

 private:
  static void stalled(int /*signal*/) {
    std::size_t length = 0;
    while (message_[length] != '\0') {
      ++length;
    }
    (void)!::write(STDERR_FILENO, message_, length);
    ::_exit(1);
  }

  // Written before the alarm is set; the handler only reads it.
  static inline char message_[256] = {};
  struct sigaction previous_ {};
};

}  // namespace twq
