// SPDX-License-Identifier: MIT
#include "devices/browser/browser_keys.h"

#include <gtest/gtest.h>

#include "screen/keys.h"

namespace twq {
namespace {

// Checks how a browser's keydown becomes a key of the tutor. Tables of KeyCase give the key's
// name, its place on the keyboard and the modifiers; each row is made into a BrowserKeyEvent, and
// translateBrowserKey must give the expected BrowserKey. There are three outcomes: a key text as
// the PC keyboard would send it, a key that is taken but cannot be shown, and a key left to the
// browser.
BrowserKey keyText(std::string text) {
  return {BrowserKey::Kind::Key, std::move(text)};
}
// Arrows, function keys and the like have no character, so their text is built from the scan code
// by keys::extendedKey and the tables need not spell out its bytes.
BrowserKey extended(keys::ScanCode code) {
  return keyText(keys::extendedKey(code));
}
// A default BrowserKey means the key is left to the browser.
const BrowserKey kBrowsers{};
// Not the same as a key left to the browser: it carries no text, but it still counts as taken.
const BrowserKey kUnshowable{BrowserKey::Kind::Unshowable, {}};

// Shift has no field here, since it already shows in the key's name, as "N" instead of "n".
struct Modifiers {
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};
constexpr Modifiers kNone{};
constexpr Modifiers kCtrl{true, false, false};
constexpr Modifiers kAlt{false, true, false};
// AltGr is given as Ctrl and Alt together, so Ctrl being down is not enough to make a key a
// control command.
constexpr Modifiers kAltGr{true, true, false};
constexpr Modifiers kCommand{false, false, true};

// key is what the press produces under the current layout, code the place of the key whatever the
// layout.
struct KeyCase {
  const char* key;
  const char* code;
  Modifiers modifiers;
  BrowserKey expected;
};

TEST(BrowserKeysTest, KeysBecomeTheKeyTextsOfThePcKeyboard) {
  // Ctrl+C is found by letter or by place: the Cyrillic row has only the place KeyC, the Dvorak
  // row only the letter c, and both give 3. On the keypad the name decides, so Numpad8 is Up or
  // "8". Text beyond ASCII is turned from UTF-8 into one byte of the code page, C3 A9 into 82 hex.
  const KeyCase cases[] = {
      {"Enter", "Enter", kNone, keyText("\r")},
      {"Enter", "NumpadEnter", kNone, keyText("\r")},
      {"Escape", "Escape", kNone, keyText("\x1b")},
      {"Backspace", "Backspace", kNone, keyText("\b")},
      {"c", "KeyC", kCtrl, keyText("\x03")},
      {"C", "KeyC", kCtrl, keyText("\x03")},
      {"\xD1\x81", "KeyC", kCtrl, keyText("\x03")},  // Cyrillic layout
      {"c", "KeyJ", kCtrl, keyText("\x03")},         // Dvorak puts C on J
      {"ArrowUp", "ArrowUp", kNone, extended(keys::Up)},
      {"ArrowDown", "ArrowDown", kNone, extended(keys::Down)},
      {"ArrowLeft", "ArrowLeft", kNone, extended(keys::Left)},
      {"ArrowRight", "ArrowRight", kNone, extended(keys::Right)},
      {"Home", "Home", kNone, extended(keys::Home)},
      {"End", "End", kNone, extended(keys::End)},
      {"Insert", "Insert", kNone, extended(keys::Insert)},
      {"Delete", "Delete", kNone, extended(keys::Delete)},
      {"PageUp", "PageUp", kNone, extended(keys::PageUp)},
      {"PageDown", "PageDown", kNone, extended(keys::PageDown)},
      {"F1", "F1", kNone, extended(keys::F1)},
      {"F4", "F4", kNone, extended(keys::F4)},
      {"F6", "F6", kNone, extended(keys::F6)},
      {"F10", "F10", kNone, extended(keys::F10)},
      {"F12", "F12", kNone, extended(keys::F12)},
      {"ArrowUp", "Numpad8", kNone, extended(keys::Up)},  // keypad without Num Lock
      {"8", "Numpad8", kNone, keyText("8")},              // keypad with Num Lock
      {"a", "KeyA", kNone, keyText("a")},
      {"N", "KeyN", kNone, keyText("N")},
      {" ", "Space", kNone, keyText(" ")},
      {"\xC3\xA9", "Digit2", kNone, keyText("\x82")},     // é is 130
      {"\xC2\xBD", "Backquote", kNone, keyText("\xAB")},  // ½ is 171
      {"@", "KeyQ", kAltGr, keyText("@")},
      {"\xE2\x82\xAC", "KeyE", kAltGr, kUnshowable},  // € is not in the code page
      {"\xF0\x9F\x98\x80", "", kNone, kUnshowable},   // nor is an emoji
  };
  for (const auto& [key, code, modifiers, expected] : cases) {
    const BrowserKeyEvent event{key, code, modifiers.ctrl, modifiers.alt, modifiers.meta};
    EXPECT_EQ(translateBrowserKey(event), expected) << key << " at " << code;
  }
}

// The page's own buttons (web/keypad.js, and the button that forgets a
// stored file) send a keydown with the key's name alone: no place on a
// keyboard, no modifier.
TEST(BrowserKeysTest, ThePagesButtonsTypeWhatTheKeyboardsKeysDo) {
  // With code empty in each row, the name alone has to be enough. "F" is a plain letter here,
  // though longer names such as "F1" begin with it.
  const KeyCase cases[] = {
      {"0", "", kNone, keyText("0")},
      {"1", "", kNone, keyText("1")},
      {"2", "", kNone, keyText("2")},
      {"3", "", kNone, keyText("3")},
      {"4", "", kNone, keyText("4")},
      {"5", "", kNone, keyText("5")},
      {"6", "", kNone, keyText("6")},
      {"7", "", kNone, keyText("7")},
      {"8", "", kNone, keyText("8")},
      {"9", "", kNone, keyText("9")},
      {"Y", "", kNone, keyText("Y")},
      {"N", "", kNone, keyText("N")},
      {"Enter", "", kNone, keyText("\r")},
      {"Backspace", "", kNone, keyText("\b")},
      {"Escape", "", kNone, keyText("\x1b")},
      {"ArrowLeft", "", kNone, extended(keys::Left)},
      {"ArrowRight", "", kNone, extended(keys::Right)},
      {"F", "", kNone, keyText("F")},
  };
  for (const auto& [key, code, modifiers, expected] : cases) {
    const BrowserKeyEvent event{key, code, modifiers.ctrl, modifiers.alt, modifiers.meta};
    EXPECT_EQ(translateBrowserKey(event), expected) << key;
  }
}

TEST(BrowserKeysTest, TheBrowsersOwnKeysStayTheBrowsers) {
  // Several rows differ from a taken key by a modifier alone: ArrowLeft and Enter are taken
  // without Alt, and c with Ctrl but not with Command. Names such as "Dead" or "Process" are not
  // text to be typed, and the place KeyA must not turn "Process" into an a.
  const KeyCase cases[] = {
      {"F5", "F5", kNone, kBrowsers},               // reload
      {"F11", "F11", kNone, kBrowsers},             // full screen
      {"r", "KeyR", kCtrl, kBrowsers},              // reload
      {"w", "KeyW", kCtrl, kBrowsers},              // close the tab
      {"ArrowLeft", "ArrowLeft", kAlt, kBrowsers},  // back
      {"Enter", "Enter", kAlt, kBrowsers},
      {"c", "KeyC", kCommand, kBrowsers},  // copy on a Mac
      {"Shift", "ShiftLeft", kNone, kBrowsers},
      {"Control", "ControlLeft", kCtrl, kBrowsers},
      {"Dead", "BracketLeft", kNone, kBrowsers},  // the accent before its letter
      {"Unidentified", "", kNone, kBrowsers},
      {"Process", "KeyA", kNone, kBrowsers},  // an input method composing
      {"CapsLock", "CapsLock", kNone, kBrowsers},
      {"Tab", "Tab", kNone, kBrowsers},  // the focus to the page's buttons, and back
  };
  for (const auto& [key, code, modifiers, expected] : cases) {
    const BrowserKeyEvent event{key, code, modifiers.ctrl, modifiers.alt, modifiers.meta};
    EXPECT_EQ(translateBrowserKey(event), expected) << key << " at " << code;
  }
}

TEST(BrowserKeysTest, OnlyKeysTheTutorTakesAreKeptFromTheBrowser) {
  EXPECT_TRUE(translateBrowserKey({"a", "KeyA"}).taken());
  // The euro sign cannot be shown, yet it is taken, so the browser does not act on the Ctrl and
  // Alt that came with it.
  EXPECT_TRUE(translateBrowserKey({"\xE2\x82\xAC", "KeyE", true, true}).taken());
  EXPECT_FALSE(translateBrowserKey({"F5", "F5"}).taken());
}

}  // namespace
}  // namespace twq
