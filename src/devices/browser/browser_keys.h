// SPDX-License-Identifier: MIT
// What a key pressed on the page means to the tutor: a key text of the PC
// keyboard, or a key the browser keeps for itself.
#pragma once

#include <string_view>

#include "screen/device.h"

namespace twq {

// A keydown as the browser reports it: `key` is what the key means on the
// learner's layout ("a", "Enter", "ArrowUp", "é"), `code` where it sits on
// the keyboard ("KeyA", "Numpad8").
struct BrowserKeyEvent {
  std::string_view key;
  std::string_view code;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

struct BrowserKey {
  enum class Kind {
    BrowsersOwn,  // reload, full screen, the browser's shortcuts, a modifier alone
    Unshowable,   // a character code page 437 lacks: kept from the browser, dropped
    Key,          // a key text for the queue
  };
  Kind kind = Kind::BrowsersOwn;
  KeyText key;

  // Whether the page takes the key, so the browser does nothing with it.
  [[nodiscard]] bool taken() const { return kind != Kind::BrowsersOwn; }

  friend bool operator==(const BrowserKey&, const BrowserKey&) = default;
};

// Enter, Escape, Backspace and Ctrl+C as their control codes; the cursor
// keys, F1-F10 and F12 as PC scan codes; characters through code page 437.
// Tab and Shift+Tab stay the browser's (they move the focus between the
// tutor and the page's buttons), and so do F5 and F11 (reload, full
// screen) and every combination with Alt, Ctrl or the command key but
// Ctrl+C and AltGr.
BrowserKey translateBrowserKey(const BrowserKeyEvent& event);

}  // namespace twq
