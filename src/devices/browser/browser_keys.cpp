// SPDX-License-Identifier: MIT
#include "devices/browser/browser_keys.h"

#include <array>
#include <optional>
#include <utility>

#include "base/utf8_decoder.h"
#include "screen/code_page_437.h"
#include "screen/keys.h"

namespace twq {
namespace {

BrowserKey character(char code) {
  return {BrowserKey::Kind::Key, keys::characterKey(code)};
}

// Tab is missing: it moves the page's focus to its own buttons, as a page
// must let it, and no screen asks for it (in a typed line it does nothing).
constexpr std::array<std::pair<std::string_view, char>, 3> kControlKeys{{
    {"Enter", keys::kEnter},
    {"Escape", keys::kEscape},
    {"Backspace", keys::kBackspace},
}};

// With Num Lock off the keypad's keys already name the cursor keys, so the
// keypad needs no table of its own.
constexpr std::array<std::pair<std::string_view, keys::ScanCode>, 20> kExtendedKeys{{
    {"ArrowUp", keys::Up},     {"ArrowDown", keys::Down},
    {"ArrowLeft", keys::Left}, {"ArrowRight", keys::Right},
    {"Home", keys::Home},      {"End", keys::End},
    {"Insert", keys::Insert},  {"Delete", keys::Delete},
    {"PageUp", keys::PageUp},  {"PageDown", keys::PageDown},
    {"F1", keys::F1},          {"F2", keys::F2},
    {"F3", keys::F3},          {"F4", keys::F4},
    {"F6", keys::F6},          {"F7", keys::F7},
    {"F8", keys::F8},          {"F9", keys::F9},
    {"F10", keys::F10},        {"F12", keys::F12},
}};

template <typename Value, std::size_t Size>
std::optional<Value> lookUp(const std::array<std::pair<std::string_view, Value>, Size>& table,
                            std::string_view name) {
  for (const auto& [entry, value] : table) {
    if (entry == name) {
      return value;
    }
  }
  return std::nullopt;
}

// The character of a key that types exactly one, such as "a" or "é"; named
// keys ("Shift", "Dead", "Unidentified") type none.
std::optional<char32_t> typedCharacter(std::string_view key) {
  const Utf8Text text = decodeUtf8(key);
  if (text.refused || text.characters.size() != 1 || text.characters[0] < U' ' ||
      text.characters[0] == U'\x7F') {
    return std::nullopt;
  }
  return text.characters[0];
}

}  // namespace

BrowserKey translateBrowserKey(const BrowserKeyEvent& event) {
  // AltGr arrives as Ctrl and Alt together and types a layout's third
  // characters ("@" on a German keyboard).
  const bool altGr = event.ctrl && event.alt;
  if (event.meta || (event.alt && !altGr)) {
    return {};
  }
  if (event.ctrl && !altGr) {
    // By position as well, so that Ctrl+C breaks on any layout.
    if (event.code == "KeyC" || event.key == "c" || event.key == "C") {
      return character(keys::kBreak);
    }
    return {};
  }
  // Control codes by name: 13 is Enter, never the code page's note symbol.
  if (const auto code = lookUp(kControlKeys, event.key)) {
    return character(*code);
  }
  if (const auto code = lookUp(kExtendedKeys, event.key)) {
    return {BrowserKey::Kind::Key, keys::extendedKey(*code)};
  }
  if (const auto unicode = typedCharacter(event.key)) {
    if (const auto code = codePage437Of(*unicode)) {
      return character(static_cast<char>(*code));
    }
    return {BrowserKey::Kind::Unshowable, {}};
  }
  return {};
}

}  // namespace twq
