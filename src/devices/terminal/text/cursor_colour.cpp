// SPDX-License-Identifier: MIT
#include "devices/terminal/text/cursor_colour.h"

namespace twq {
namespace {

constexpr std::string_view kStringTerminator = "\x1b\\";

}  // namespace

std::string cursorColourSetting(std::string_view colour) {
  return "\x1b]12;" + std::string(colour) + std::string(kStringTerminator);
}

std::string cursorColourBack(std::string_view answered) {
  if (answered.empty()) {
    return "\x1b]112" + std::string(kStringTerminator);
  }
  return cursorColourSetting(answered);
}

}  // namespace twq
