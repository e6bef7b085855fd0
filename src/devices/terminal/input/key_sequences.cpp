// SPDX-License-Identifier: MIT
#include "devices/terminal/input/key_sequences.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "screen/keys.h"

namespace twq {
namespace {

using keys::ScanCode;

// Longer parameter strings than any key sends belong to no key.
constexpr std::size_t kLongestParameters = 16;

// Alt+key: the PC's scan code for Alt with a letter or a digit key; other
// Alt combinations are no keys of the PC keyboard's program.
std::optional<ScanCode> altKey(unsigned char byte) {
  // The letter keys' scan codes in the order of the keyboard's rows.
  constexpr std::array<std::string_view, 3> kRows{"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr std::array kRowStarts{16, 30, 44};
  const auto lower = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
  for (std::size_t row = 0; row < kRows.size(); ++row) {
    if (const std::size_t at = kRows[row].find(lower); at != std::string_view::npos) {
      return static_cast<ScanCode>(kRowStarts[row] + static_cast<int>(at));
    }
  }
  // Alt+1 to Alt+9, Alt+0, Alt+- and Alt+= are 120-131.
  constexpr std::string_view kTopRow = "1234567890-=";
  if (const std::size_t at = kTopRow.find(static_cast<char>(byte)); at != std::string_view::npos) {
    return static_cast<ScanCode>(120 + static_cast<int>(at));
  }
  return std::nullopt;
}

// The cursor keys, Home, End and F1-F4 of xterm (with or without
// modifiers), and rxvt's shifted (CSI) and control (SS3) cursor keys.
std::optional<ScanCode> letterKey(unsigned char final) {
  switch (final) {
    case 'A':
    case 'a': return ScanCode::Up;
    case 'B':
    case 'b': return ScanCode::Down;
    case 'C':
    case 'c': return ScanCode::Right;
    case 'D':
    case 'd': return ScanCode::Left;
    case 'H': return ScanCode::Home;
    case 'F': return ScanCode::End;
    case 'P': return ScanCode::F1;
    case 'Q': return ScanCode::F2;
    case 'R': return ScanCode::F3;
    case 'S': return ScanCode::F4;
    default: return std::nullopt;
  }
}

// The numbered VT220 keys, which xterm and rxvt send too.
std::optional<ScanCode> numberedKey(int number) {
  switch (number) {
    case 1: return ScanCode::Home;
    case 2: return ScanCode::Insert;
    case 3: return ScanCode::Delete;
    case 4: return ScanCode::End;
    case 5: return ScanCode::PageUp;
    case 6: return ScanCode::PageDown;
    case 7: return ScanCode::Home;
    case 8: return ScanCode::End;
    case 11: return ScanCode::F1;
    case 12: return ScanCode::F2;
    case 13: return ScanCode::F3;
    case 14: return ScanCode::F4;
    case 15: return ScanCode::F5;
    case 17: return ScanCode::F6;
    case 18: return ScanCode::F7;
    case 19: return ScanCode::F8;
    case 20: return ScanCode::F9;
    case 21: return ScanCode::F10;
    case 23: return ScanCode::F11;
    case 24: return ScanCode::F12;
    default: return std::nullopt;
  }
}

// The Linux console's F1-F5.
std::optional<ScanCode> linuxFunctionKey(unsigned char final) {
  switch (final) {
    case 'A': return ScanCode::F1;
    case 'B': return ScanCode::F2;
    case 'C': return ScanCode::F3;
    case 'D': return ScanCode::F4;
    case 'E': return ScanCode::F5;
    default: return std::nullopt;
  }
}

// A keypad in application mode sends its keys as SS3 sequences.
std::optional<char> keypadCharacter(unsigned char final) {
  if (final >= 'p' && final <= 'y') {
    return static_cast<char>('0' + (final - 'p'));
  }
  switch (final) {
    case 'M': return keys::kEnter;
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return std::nullopt;
  }
}

// The first parameter of a sequence (1 when it is left out), or nothing for
// parameters that no key sends (private markers, intermediates).
std::optional<int> firstParameter(std::string_view parameters) {
  for (const char byte : parameters) {
    if ((byte < '0' || byte > '9') && byte != ';' && byte != ':') {
      return std::nullopt;
    }
  }
  constexpr int kLargerThanAnyKey = 1000;
  int value = 0;
  std::size_t position = 0;
  for (; position < parameters.size() && parameters[position] != ';' && parameters[position] != ':';
       ++position) {
    value = std::min(value * 10 + (parameters[position] - '0'), kLargerThanAnyKey);
  }
  return position == 0 ? 1 : value;
}

std::optional<KeyText> extendedKey(std::optional<ScanCode> code) {
  if (!code) {
    return std::nullopt;
  }
  return keys::extendedKey(*code);
}

// rxvt ends its shifted editing keys in '$' (ESC [ 2 $ is Shift+Insert),
// where the grammar has an intermediate byte: the key is whole at the '$',
// and whatever the grammar read on after it was typed next. Terminals'
// answers with a '$' (DECRPM, CSI ? 2026 ; 2 $ y) have two numbers.
bool isDollarKey(const Sequence& sequence) {
  return sequence.kind == Sequence::Kind::Csi && !sequence.overlong &&
         sequence.intermediates.starts_with('$') && !sequence.parameters.empty() &&
         std::ranges::all_of(sequence.parameters,
                             [](char byte) { return byte >= '0' && byte <= '9'; });
}

std::optional<KeyText> csiKey(const Sequence& sequence) {
  const std::optional<int> first = firstParameter(sequence.parameters);
  if (isDollarKey(sequence)) {
    return extendedKey(numberedKey(*first));
  }
  if (!first || !sequence.intermediates.empty() || sequence.cut) {
    return std::nullopt;
  }
  const auto final = static_cast<unsigned char>(sequence.final);
  if (final == '~' || final == '^' || final == '@') {
    return extendedKey(numberedKey(*first));
  }
  return *first == 1 ? extendedKey(letterKey(final)) : std::nullopt;
}

std::optional<KeyText> ss3Key(const Sequence& sequence) {
  if (!firstParameter(sequence.parameters) || sequence.cut) {
    return std::nullopt;
  }
  const auto final = static_cast<unsigned char>(sequence.final);
  if (const std::optional<char> character = keypadCharacter(final)) {
    return keys::characterKey(*character);
  }
  return extendedKey(letterKey(final));
}

}  // namespace

std::string bytesOf(const Sequence& sequence) {
  std::string bytes = "\x1b";
  switch (sequence.kind) {
    case Sequence::Kind::Csi: bytes += '['; break;
    case Sequence::Kind::Ss3: bytes += 'O'; break;
    case Sequence::Kind::LinuxFunction: bytes += "[["; break;
    case Sequence::Kind::Escape: break;
    case Sequence::Kind::Character:
    case Sequence::Kind::Control:
    case Sequence::Kind::Dcs:
    case Sequence::Kind::Osc:
    case Sequence::Kind::Apc: return {};
  }
  bytes += sequence.parameters;
  bytes += sequence.intermediates;
  if (!sequence.cut) {
    bytes += sequence.final;
  }
  return bytes;
}

std::optional<KeyText> keyOfSequence(const Sequence& sequence, const std::vector<KeyString>& own) {
  if (sequence.overlong || sequence.parameters.size() > kLongestParameters) {
    return std::nullopt;
  }
  if (!own.empty()) {
    const std::string bytes = bytesOf(sequence);
    for (const KeyString& key : own) {
      if (key.bytes == bytes) {
        return key.key;
      }
    }
  }
  switch (sequence.kind) {
    // A lone ESC is the Escape key; terminals send Alt+key as Escape and
    // the key's character at once.
    case Sequence::Kind::Escape:
      return sequence.cut ? keys::characterKey(keys::kEscape)
                          : extendedKey(altKey(static_cast<unsigned char>(sequence.final)));
    case Sequence::Kind::Csi: return csiKey(sequence);
    case Sequence::Kind::Ss3: return ss3Key(sequence);
    case Sequence::Kind::LinuxFunction:
      return sequence.cut
                 ? std::nullopt
                 : extendedKey(linuxFunctionKey(static_cast<unsigned char>(sequence.final)));
    case Sequence::Kind::Character:
    case Sequence::Kind::Control:
    case Sequence::Kind::Dcs:
    case Sequence::Kind::Osc:
    case Sequence::Kind::Apc: break;
  }
  return std::nullopt;
}

std::string typedAfterKey(const Sequence& sequence) {
  if (!isDollarKey(sequence)) {
    return {};
  }
  std::string typed = sequence.intermediates.substr(1);
  if (!sequence.cut) {
    typed += sequence.final;
  }
  return typed;
}

}  // namespace twq
