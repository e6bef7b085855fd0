// SPDX-License-Identifier: MIT
#include "devices/window/display_closed.h"

#include <unistd.h>

#include <string>

#include "base/program_name.h"

namespace twq {

void endForClosedDisplay() {
  const std::string line = std::string(kProgramName) + ": the display was closed\n";
  // Written straight to the descriptor: the handler may have interrupted a
  // write to the stream, and nothing else is flushed on the way out.
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
  ::_exit(kDisplayClosedStatus);
}

}  // namespace twq
