// SPDX-License-Identifier: MIT
// The end of a run whose display went away under it (the X server or the
// Wayland compositor ended, the session was logged out): nothing of the
// window is left to give back, and the window system's library cannot be
// called again, so the process ends on the spot with one line that says
// why.
#pragma once

namespace twq {

// The exit status of a run that lost its display, as of one that could not
// start: no window could be kept.
inline constexpr int kDisplayClosedStatus = 1;

// Writes "tablewright-quickstep: the display was closed" to standard error
// and ends the process with kDisplayClosedStatus. Safe to call from the
// window system's error handlers.
[[noreturn]] void endForClosedDisplay();

}  // namespace twq
