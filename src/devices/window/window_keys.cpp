// SPDX-License-Identifier: MIT
#include "devices/window/window_keys.h"

#include <optional>

#include "base/utf8_decoder.h"
#include "screen/code_page_437.h"
#include "screen/keys.h"

namespace twq {
namespace {

KeyDown character(char code) {
  return {KeyDown::Kind::Key, keys::characterKey(code)};
}
KeyDown extended(keys::ScanCode code) {
  return {KeyDown::Kind::Key, keys::extendedKey(code)};
}

// F11 has no entry because translateKeyDown takes it for the full-screen switch before it asks
// here.
std::optional<keys::ScanCode> navigationScanCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return keys::Up;
    case SDLK_DOWN: return keys::Down;
    case SDLK_LEFT: return keys::Left;
    case SDLK_RIGHT: return keys::Right;
    case SDLK_HOME: return keys::Home;
    case SDLK_END: return keys::End;
    case SDLK_INSERT: return keys::Insert;
    case SDLK_DELETE: return keys::Delete;
    case SDLK_PAGEUP: return keys::PageUp;
    case SDLK_PAGEDOWN: return keys::PageDown;
    case SDLK_F12: return keys::F12;
    default: break;
  }
  // SDL numbers F1 to F10 in one run, so the offset carries over: F5 is 4 past SDLK_F1 and becomes
  // keys::F1 + 4. This holds only while the ScanCode values of F1 to F10 are consecutive too.
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    return static_cast<keys::ScanCode>(keys::F1 + (key - SDLK_F1));
  }
  return std::nullopt;
}

// With Num Lock off the keypad is a second set of cursor keys; with it on
// its digits arrive as text input.
std::optional<keys::ScanCode> keypadScanCode(SDL_Keycode key) {
  // Keypad 5 has no cursor meaning, so with Num Lock off it ends up as Ignored.
  switch (key) {
    case SDLK_KP_8: return keys::Up;
    case SDLK_KP_2: return keys::Down;
    case SDLK_KP_4: return keys::Left;
    case SDLK_KP_6: return keys::Right;
    case SDLK_KP_7: return keys::Home;
    case SDLK_KP_1: return keys::End;
    case SDLK_KP_0: return keys::Insert;
    case SDLK_KP_PERIOD: return keys::Delete;
    case SDLK_KP_9: return keys::PageUp;
    case SDLK_KP_3: return keys::PageDown;
    default: return std::nullopt;
  }
}

}  // namespace

// The order of the tests matters: the first match wins. Only the full-screen switch looks at
// `repeated`; a held arrow or Backspace gives its key text again at each repeat.
KeyDown translateKeyDown(const SDL_Keysym& key, bool repeated) {
  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  // Tested before plain Enter, which would otherwise turn Alt+Enter into an Enter for the tutor.
  if ((enter && alt) || key.sym == SDLK_F11) {
    // Holding the switch down must not make the window flicker.
    return repeated ? KeyDown{} : KeyDown{KeyDown::Kind::ToggleFullScreen, {}};
  }
  if (enter) {
    return character(keys::kEnter);
  }
  switch (key.sym) {
    case SDLK_ESCAPE: return character(keys::kEscape);
    case SDLK_BACKSPACE: return character(keys::kBackspace);
    case SDLK_TAB: return character(keys::kTab);
    // Without Ctrl the letter arrives as text input; a key text from here as well would type it
    // twice.
    case SDLK_c:
      if (ctrl) {
        return character(keys::kBreak);
      }
      return {};
    default: break;
  }
  if (const auto code = navigationScanCode(key.sym)) {
    return extended(*code);
  }
  // With Num Lock on, keypad 8 would otherwise both move up and type an 8.
  if ((key.mod & KMOD_NUM) == 0) {
    if (const auto code = keypadScanCode(key.sym)) {
      return extended(*code);
    }
  }
  return {};
}

std::vector<KeyText> translateTextInput(std::string_view utf8) {
  std::vector<KeyText> texts;
  // The order of typing is kept: "a€b" gives the texts of a and b, as the code page has no euro
  // sign.
  for (const char32_t unicode : decodeUtf8(utf8).characters) {
    if (const auto code = codePage437Of(unicode)) {
      // Codes above 127 keep their byte in the cast: é is 130, which a signed char holds as -126.
      texts.push_back(keys::characterKey(static_cast<char>(*code)));
    }
  }
  return texts;
}

}  // namespace twq
