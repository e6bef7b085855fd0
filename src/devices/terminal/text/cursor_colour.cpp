// SPDX-License-Identifier: MIT
#include "devices/terminal/text/cursor_colour.h"

namespace twq {
namespace {

constexpr std::string_view kStringTerminator = "\x1b\\";

// xterm leaves its cursor in the colour it had when told to take that of its
// own default background, which is white unless the learner chose another:
// the tutor's white cursor would show in whatever colour came before it.
// A white one step darker is told apart and looks the same.
constexpr std::string_view kWhite = "#ffffff";
constexpr std::string_view kWhiteToldApart = "#fefefe";

}  // namespace

std::string cursorColourSetting(std::string_view colour) {
  const std::string_view sent = colour == kWhite ? kWhiteToldApart : colour;
  return "\x1b]12;" + std::string(sent) + std::string(kStringTerminator);
}

std::string cursorColourBack(std::string_view answered) {
  if (answered.empty()) {
    return "\x1b]112" + std::string(kStringTerminator);
  }
  return cursorColourSetting(answered);
}

}  // namespace twq
