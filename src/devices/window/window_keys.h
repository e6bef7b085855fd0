// SPDX-License-Identifier: MIT
// What the learner's key presses in the window mean to the tutor: the key
// texts of the PC keyboard, or the window's own full-screen switch.
#pragma once

#include <SDL.h>

#include <string_view>
#include <vector>

#include "screen/device.h"

namespace twq {

struct KeyDown {
  enum class Kind {
    Ignored,           // a key whose character arrives as text input, or none
    Key,               // a key text for the queue
    ToggleFullScreen,  // Alt+Enter or F11: the window's business only
  };
  Kind kind = Kind::Ignored;
  KeyText key;

  friend bool operator==(const KeyDown&, const KeyDown&) = default;
};

// The keys that have no printable character: Enter, Escape, Backspace, Tab,
// Ctrl+C, the cursor and function keys. Printable characters come from text
// input instead, so that every keyboard layout types what its keys show.
KeyDown translateKeyDown(const SDL_Keysym& key, bool repeated);

// The key texts of typed text (UTF-8): one per character that code page 437
// has; the others cannot be shown and are dropped.
std::vector<KeyText> translateTextInput(std::string_view utf8);

}  // namespace twq
