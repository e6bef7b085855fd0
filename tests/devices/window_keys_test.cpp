// SPDX-License-Identifier: MIT
#include "devices/window/window_keys.h"

#include <gtest/gtest.h>

#include "screen/keys.h"

namespace twq {
namespace {

// Builds the key as SDL reports it in an event. The scancode is looked up from the key code, so
// both fields name the same key whichever of them the translation reads; the remaining fields stay
// zero.
SDL_Keysym keysym(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
  SDL_Keysym keysym{};
  keysym.scancode = SDL_GetScancodeFromKey(key);
  keysym.sym = key;
  keysym.mod = modifiers;
  return keysym;
}

KeyDown keyText(std::string text) {
  return {KeyDown::Kind::Key, std::move(text)};
}
KeyDown extended(keys::ScanCode code) {
  return keyText(keys::extendedKey(code));
}
const KeyDown kToggle{KeyDown::Kind::ToggleFullScreen, {}};
// A default KeyDown is what a key press gives when it does nothing, or when its character arrives
// separately as text input.
const KeyDown kIgnored{};

struct KeyCase {
  const char* name;
  SDL_Keysym key;
  KeyDown expected;
};

TEST(WindowKeysTest, KeysWithoutACharacterBecomeTheirKeyTexts) {
  // The modifiers decide between cases of one key. Return alone gives "\r", but with either Alt it
  // is the full-screen switch. The letter c gives byte 3 with either Ctrl and nothing without,
  // since the letter then comes through translateTextInput. Keypad 8 is Up without Num Lock and
  // nothing with it.
  const KeyCase cases[] = {
      {"Enter", keysym(SDLK_RETURN), keyText("\r")},
      {"keypad Enter", keysym(SDLK_KP_ENTER), keyText("\r")},
      {"Escape", keysym(SDLK_ESCAPE), keyText("\x1b")},
      {"Backspace", keysym(SDLK_BACKSPACE), keyText("\b")},
      {"Tab", keysym(SDLK_TAB), keyText("\t")},
      {"Ctrl+C", keysym(SDLK_c, KMOD_LCTRL), keyText("\x03")},
      {"right Ctrl+C", keysym(SDLK_c, KMOD_RCTRL), keyText("\x03")},
      {"Up", keysym(SDLK_UP), extended(keys::Up)},
      {"Down", keysym(SDLK_DOWN), extended(keys::Down)},
      {"Left", keysym(SDLK_LEFT), extended(keys::Left)},
      {"Right", keysym(SDLK_RIGHT), extended(keys::Right)},
      {"Home", keysym(SDLK_HOME), extended(keys::Home)},
      {"End", keysym(SDLK_END), extended(keys::End)},
      {"Insert", keysym(SDLK_INSERT), extended(keys::Insert)},
      {"Delete", keysym(SDLK_DELETE), extended(keys::Delete)},
      {"Page Up", keysym(SDLK_PAGEUP), extended(keys::PageUp)},
      {"Page Down", keysym(SDLK_PAGEDOWN), extended(keys::PageDown)},
      {"F1", keysym(SDLK_F1), extended(keys::F1)},
      {"F5", keysym(SDLK_F5), extended(keys::F5)},
      {"F10", keysym(SDLK_F10), extended(keys::F10)},
      {"F12", keysym(SDLK_F12), extended(keys::F12)},
      {"keypad 8 without Num Lock", keysym(SDLK_KP_8), extended(keys::Up)},
      {"keypad . without Num Lock", keysym(SDLK_KP_PERIOD), extended(keys::Delete)},
      {"keypad 8 with Num Lock", keysym(SDLK_KP_8, KMOD_NUM), kIgnored},
      {"a letter comes as text", keysym(SDLK_a), kIgnored},
      {"c without Ctrl comes as text", keysym(SDLK_c), kIgnored},
      {"Shift alone", keysym(SDLK_LSHIFT, KMOD_LSHIFT), kIgnored},
      {"Alt+Enter", keysym(SDLK_RETURN, KMOD_LALT), kToggle},
      {"right Alt+Enter", keysym(SDLK_RETURN, KMOD_RALT), kToggle},
      {"F11", keysym(SDLK_F11), kToggle},
  };
  for (const auto& [name, key, expected] : cases) {
    // The second argument tells whether the press is the repeat of a held key; here each one is a
    // first press.
    EXPECT_EQ(translateKeyDown(key, false), expected) << name;
  }
}

// If repeats counted, holding F11 or Alt+Enter would flip the window back and forth, while a held
// arrow or Backspace is meant to go on acting.
TEST(WindowKeysTest, HeldKeysRepeatButTheFullScreenSwitchDoesNot) {
  EXPECT_EQ(translateKeyDown(keysym(SDLK_UP), true), extended(keys::Up));
  EXPECT_EQ(translateKeyDown(keysym(SDLK_BACKSPACE), true), keyText("\b"));
  EXPECT_EQ(translateKeyDown(keysym(SDLK_F11), true), kIgnored);
  EXPECT_EQ(translateKeyDown(keysym(SDLK_RETURN, KMOD_LALT), true), kIgnored);
}

TEST(WindowKeysTest, TextInputGivesCodePage437Characters) {
  struct Case {
    const char* utf8;
    // One text per character, in order: "N1 " becomes three. Characters that cannot be given are
    // left out without a gap.
    std::vector<KeyText> expected;
  };
  // Some literals are split because a hex escape swallows every hex digit after it, so "\xAC" and
  // "b" must stand apart. As an example, C3 A9 decodes to 3 * 64 + 41 = 233, which is é. In the
  // last two cases E0 80 A0 would spell a space in three bytes, ED A0 80 is the surrogate D800,
  // and F4 90 80 80 is 110000 hex, one past the last character.
  const Case cases[] = {
      {"a", {"a"}},
      {"N1 ", {"N", "1", " "}},
      {"\xC3\xA9", {"\x82"}},  // é is 130
      {"\xC2\xBD", {"\xAB"}},  // ½ is 171
      {"\xE2\x82\xAC", {}},    // € is not in the code page
      {"\xC3\xA4\xE2\x82\xAC"
       "b",
       {"\x84", "b"}},  // ä, €, b
      {"\xF0\x9F\x98\x80"
       "x",
       {"x"}},  // an emoji is dropped
      {"\xFF"
       "y\xC3",
       {"y"}},  // malformed bytes are skipped
      // Longer forms than a character needs stand for nothing, nor do the
      // halves of UTF-16 pairs or numbers past Unicode's last character.
      {"\xE0\x80\xA0"
       "a\xE0\x80\x80\xF0\x80\x80\xB1",
       {"a"}},
      {"\xED\xA0\x80\xF4\x90\x80\x80"
       "b",
       {"b"}},
  };
  for (const auto& [utf8, expected] : cases) {
    EXPECT_EQ(translateTextInput(utf8), expected) << utf8;
  }
}

}  // namespace
}  // namespace twq
