// SPDX-License-Identifier: MIT
// The key texts that readKey hands on.
#pragma once

#include <string>

namespace twq::keys {

inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kBreak = 3;  // Ctrl+C

// PC scan codes of the keys without a character.
enum ScanCode : unsigned char {
  F1 = 59,
  F2 = 60,
  F3 = 61,
  F4 = 62,
  F5 = 63,
  F6 = 64,
  F7 = 65,
  F8 = 66,
  F9 = 67,
  F10 = 68,
  Home = 71,
  Up = 72,
  PageUp = 73,
  Left = 75,
  Right = 77,
  End = 79,
  Down = 80,
  PageDown = 81,
  Insert = 82,
  Delete = 83,
  F11 = 133,
  F12 = 134,
};

// The two-character text of a key without a character: 0 and the scan code.
inline std::string extendedKey(ScanCode code) {
  return std::string{'\0', static_cast<char>(code)};
}

inline std::string characterKey(char character) {
  return std::string(1, character);
}

}  // namespace twq::keys
