// SPDX-License-Identifier: MIT
// The window's key and text translation on arbitrary key events and
// arbitrary bytes of text input.
//
// The input is a stream of key-down events (a key code, from the keys the
// window knows or any 32-bit value, modifiers, repeat), then after a zero
// byte the text. Checks, besides the sanitizers:
// - a key down gives a key text only of a key without a printable
//   character: one control character, or character 0 and a scan code; the
//   full-screen switch carries no key and never comes from a repeat; a
//   repeat gives the same key as the first press;
// - typed text gives one key per character, each a code page 437 character
//   whose own UTF-8 form stands, in order, in the text; plain ASCII text
//   gives its own characters.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "devices/window/window_keys.h"
#include "fuzz_input.h"
#include "screen/code_page_437.h"

namespace {

using twq::fuzz::require;
using twq::fuzz::takeByte;

constexpr SDL_Keycode kKnownKeys[] = {
    SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_TAB,     SDLK_c,
    SDLK_UP,     SDLK_DOWN,     SDLK_LEFT,   SDLK_RIGHT,     SDLK_HOME,    SDLK_END,
    SDLK_INSERT, SDLK_DELETE,   SDLK_PAGEUP, SDLK_PAGEDOWN,  SDLK_F1,      SDLK_F10,
    SDLK_F11,    SDLK_F12,      SDLK_KP_0,   SDLK_KP_5,      SDLK_KP_8,    SDLK_KP_PERIOD,
    SDLK_a,      SDLK_1,        SDLK_SPACE,  SDLK_LSHIFT,    SDLK_CAPSLOCK};

void checkKeyDown(const SDL_Keysym& key) {
  using twq::KeyDown;
  const KeyDown first = twq::translateKeyDown(key, false);
  const KeyDown repeated = twq::translateKeyDown(key, true);
  switch (first.kind) {
    case KeyDown::Kind::Key:
      require(first.key.size() == 1 || first.key.size() == 2);
      if (first.key.size() == 1) {
        require(static_cast<unsigned char>(first.key[0]) < 32);
      } else {
        require(first.key[0] == '\0' && first.key[1] != '\0');
      }
      require(repeated == first);
      break;
    case KeyDown::Kind::ToggleFullScreen:
      require(first.key.empty());
      require(repeated.kind == KeyDown::Kind::Ignored);
      break;
    case KeyDown::Kind::Ignored:
      require(first.key.empty());
      require(repeated == first);
      break;
  }
}

void checkTextInput(std::string_view text) {
  const std::vector<twq::KeyText> keys = twq::translateTextInput(text);
  require(keys.size() <= text.size());
  std::size_t position = 0;
  bool ascii = true;
  for (const char c : text) ascii = ascii && c >= 32 && c < 127;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    require(keys[i].size() == 1);
    const auto code = static_cast<std::uint8_t>(keys[i][0]);
    const char32_t unicode = twq::unicodeOf(code);
    require(twq::codePage437Of(unicode) == code);
    std::string utf8;
    twq::appendUtf8(utf8, unicode);
    const std::size_t found = text.find(utf8, position);
    require(found != std::string_view::npos);
    position = found + utf8.size();
    if (ascii) require(keys[i][0] == text[i]);
  }
  if (ascii) require(keys.size() == text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Key events of seven bytes each until a zero byte (or too few bytes for
  // an event), which is passed over; the rest is the text.
  for (;;) {
    const std::uint8_t choice = takeByte(input);
    if (choice == 0 || input.remaining_bytes() < 6) break;
    std::uint8_t event[6];
    input.ConsumeData(event, sizeof event);
    SDL_Keysym key{};
    if (choice < 128) {
      key.sym = kKnownKeys[choice % (sizeof(kKnownKeys) / sizeof(kKnownKeys[0]))];
    } else {
      key.sym =
          static_cast<SDL_Keycode>(std::uint32_t{event[0]} | std::uint32_t{event[1]} << 8U |
                                   std::uint32_t{event[2]} << 16U | std::uint32_t{event[3]} << 24U);
    }
    key.mod = static_cast<Uint16>(event[4] | event[5] << 8);
    checkKeyDown(key);
  }
  checkTextInput(input.ConsumeRemainingBytesAsString());
  return 0;
}
