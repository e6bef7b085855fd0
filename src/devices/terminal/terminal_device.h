// SPDX-License-Identifier: MIT
// The tutor in a text terminal (ANSI/xterm), for machines without a desktop.
#pragma once

#include <unistd.h>

#include <memory>
#include <string>

#include "screen/device.h"

namespace twq {

// Takes over the terminal (raw keys, alternate screen), or gives back nullptr
// and the reason when standard input and output are not a terminal. The
// terminal is given back exactly as it was when the device is destroyed, and
// on every other way out (signals, a failed start). The tests give the
// terminal side of a pseudo-terminal for both streams.
std::unique_ptr<Device> openTerminalDevice(std::string& whyNot, int input = STDIN_FILENO,
                                           int output = STDOUT_FILENO);

// What is wrong with the terminal's settings in the environment (a value
// of TWQ_GRAPHICS that names no way of showing pictures), as a line for
// the learner; empty when nothing is. openTerminalDevice refuses to start
// with it too.
std::string terminalSettingProblem();

}  // namespace twq
