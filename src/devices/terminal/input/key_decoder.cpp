// SPDX-License-Identifier: MIT
#include "devices/terminal/input/key_decoder.h"

#include <algorithm>
#include <optional>

#include "screen/code_page_437.h"
#include "screen/keys.h"

namespace twq {
namespace {

using keys::ScanCode;

// Longer parameter strings than any key sends belong to no key.
constexpr std::size_t kLongestParameters = 16;

constexpr unsigned char kEscapeByte = 0x1B;
constexpr unsigned char kDeleteByte = 0x7F;
constexpr unsigned char kBackspaceByte = 0x08;

// Alt+key: the PC's scan code for Alt with a letter or a digit key; other
// Alt combinations are no keys of the PC keyboard's program.
std::optional<ScanCode> altKey(unsigned char byte) {
  // The letter keys' scan codes in the order of the keyboard's rows.
  constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int kRowStarts[] = {16, 30, 44};
  const auto lower = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
  for (std::size_t row = 0; row < std::size(kRows); ++row) {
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

bool isFinalByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
bool isParameterByte(unsigned char byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
bool isIntermediateByte(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x2F;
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

void pushScanCode(std::optional<ScanCode> code, std::vector<KeyText>& keys) {
  if (code) {
    keys.push_back(keys::extendedKey(*code));
  }
}

}  // namespace

KeyDecoder::KeyDecoder(const TerminalCapabilities& capabilities)
    : keyStrings_(capabilities.keys),
      eraseByte_(static_cast<unsigned char>(capabilities.eraseByte)),
      suspendByte_(capabilities.suspendByte ? static_cast<unsigned char>(*capabilities.suspendByte)
                                            : -1),
      utf8_(capabilities.characters == CharacterSet::Utf8) {}

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyText>& keys) {
  for (const char byte : bytes) {
    decode(static_cast<unsigned char>(byte), keys);
  }
}

KeyDecoder::Awaiting KeyDecoder::awaiting() const {
  switch (state_) {
    case State::Escape: return Awaiting::Escape;
    case State::Csi:
    case State::LinuxFunction:
    case State::Ss3: return Awaiting::Sequence;
    case State::Ground:
    case State::Utf8: break;
  }
  return Awaiting::Nothing;
}

bool KeyDecoder::takeSuspendRequest() {
  const bool requested = suspendRequested_;
  suspendRequested_ = false;
  return requested;
}

void KeyDecoder::timeOut(std::vector<KeyText>& keys) {
  if (state_ == State::Escape) {
    keys.push_back(keys::characterKey(keys::kEscape));
  }
  if (awaitingMore()) {
    state_ = State::Ground;
  }
}

void KeyDecoder::decode(unsigned char byte, std::vector<KeyText>& keys) {
  // Terminals that send CR LF for Enter must not give two Enters.
  const bool lineFeedOfReturn = afterCarriageReturn_ && byte == '\n';
  afterCarriageReturn_ = false;
  if (lineFeedOfReturn) {
    return;
  }
  switch (state_) {
    case State::Ground: ground(byte, keys); break;
    case State::Utf8: utf8Byte(byte, keys); break;
    case State::Escape:
    case State::Csi:
    case State::LinuxFunction:
    case State::Ss3: sequenceByte(byte, keys); break;
  }
}

void KeyDecoder::ground(unsigned char byte, std::vector<KeyText>& keys) {
  if (byte == kEscapeByte) {
    state_ = State::Escape;
    sequence_.assign(1, static_cast<char>(byte));
    return;
  }
  if (byte >= 0x80) {
    // In an 8-bit character set the upper half types nothing the PC's
    // program takes.
    if (utf8_) {
      utf8Byte(byte, keys);
    }
    return;
  }
  // The terminal's erase character is Backspace; the other of BS and DEL
  // is the Delete key.
  if (byte == eraseByte_) {
    keys.push_back(keys::characterKey(keys::kBackspace));
    return;
  }
  if (byte == kDeleteByte || byte == kBackspaceByte) {
    keys.push_back(keys::extendedKey(ScanCode::Delete));
    return;
  }
  if (static_cast<int>(byte) == suspendByte_) {
    suspendRequested_ = true;
    return;
  }
  switch (byte) {
    case '\r':
      afterCarriageReturn_ = true;
      keys.push_back(keys::characterKey(keys::kEnter));
      return;
    case '\n': keys.push_back(keys::characterKey(keys::kEnter)); return;
    case '\t': keys.push_back(keys::characterKey(keys::kTab)); return;
    case 0x03: keys.push_back(keys::characterKey(keys::kBreak)); return;
    default: break;
  }
  // Other control characters are no keys of the PC keyboard's program.
  if (byte >= 0x20) {
    keys.push_back(keys::characterKey(static_cast<char>(byte)));
  }
}

void KeyDecoder::escapeByte(unsigned char byte, std::vector<KeyText>& keys) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::Csi : State::Ss3;
    sequence_.push_back(static_cast<char>(byte));
    parameters_.clear();
    return;
  }
  state_ = State::Ground;
  // Terminals send Alt+key as Escape and the key's character at once.
  if (byte > 0x20 && byte < kDeleteByte) {
    pushScanCode(altKey(byte), keys);
    return;
  }
  // Escape followed by anything else was the Escape key, and the byte is a
  // key of its own (a second Escape perhaps).
  keys.push_back(keys::characterKey(keys::kEscape));
  ground(byte, keys);
}

void KeyDecoder::sequenceByte(unsigned char byte, std::vector<KeyText>& keys) {
  if (state_ == State::Escape) {
    escapeByte(byte, keys);
    return;
  }
  if (sequence_.size() <= kLongestParameters + 3) {
    sequence_.push_back(static_cast<char>(byte));
  }
  if (state_ == State::Csi && byte == '[' && parameters_.empty()) {
    state_ = State::LinuxFunction;
    return;
  }
  // rxvt ends its modified numbered keys with '$', which is otherwise an
  // intermediate byte.
  const bool rxvtFinal = state_ == State::Csi && byte == '$';
  if (isFinalByte(byte) || rxvtFinal) {
    finishSequence(byte, keys);
    return;
  }
  const bool accepted =
      state_ != State::LinuxFunction &&
      (isParameterByte(byte) || (state_ == State::Csi && isIntermediateByte(byte)));
  if (accepted) {
    // One byte beyond the longest is kept, to mark the sequence as no key.
    if (parameters_.size() <= kLongestParameters) {
      parameters_.push_back(static_cast<char>(byte));
    }
    return;
  }
  // A byte that cannot belong to a sequence ends it unfinished; the byte
  // itself is typed input.
  state_ = State::Ground;
  decode(byte, keys);
}

void KeyDecoder::finishSequence(unsigned char final, std::vector<KeyText>& keys) {
  const State introducer = state_;
  state_ = State::Ground;
  if (parameters_.size() > kLongestParameters) {
    return;
  }
  for (const KeyString& own : keyStrings_) {
    if (own.bytes == sequence_) {
      keys.push_back(own.key);
      return;
    }
  }
  const std::optional<int> first = firstParameter(parameters_);
  if (!first) {
    return;
  }
  switch (introducer) {
    case State::Csi:
      if (final == '~' || final == '^' || final == '$' || final == '@') {
        pushScanCode(numberedKey(*first), keys);
      } else if (*first == 1) {
        pushScanCode(letterKey(final), keys);
      }
      return;
    case State::Ss3:
      if (const std::optional<char> character = keypadCharacter(final)) {
        keys.push_back(keys::characterKey(*character));
      } else {
        pushScanCode(letterKey(final), keys);
      }
      return;
    case State::LinuxFunction: pushScanCode(linuxFunctionKey(final), keys); return;
    case State::Ground:
    case State::Escape:
    case State::Utf8: return;
  }
}

void KeyDecoder::utf8Byte(unsigned char byte, std::vector<KeyText>& keys) {
  if (state_ == State::Utf8) {
    if ((byte & 0xC0) != 0x80) {
      // A broken character is dropped; the byte starts what comes next.
      state_ = State::Ground;
      decode(byte, keys);
      return;
    }
    codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
    if (--continuationBytesLeft_ > 0) {
      return;
    }
    state_ = State::Ground;
    // A character that code page 437 lacks cannot be typed on the PC.
    if (const std::optional<std::uint8_t> code = codePage437Of(codePoint_)) {
      keys.push_back(keys::characterKey(static_cast<char>(*code)));
    }
    return;
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    codePoint_ = byte & 0x1F;
    continuationBytesLeft_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    codePoint_ = byte & 0x0F;
    continuationBytesLeft_ = 2;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    codePoint_ = byte & 0x07;
    continuationBytesLeft_ = 3;
  } else {
    return;  // a stray continuation byte or no UTF-8 at all
  }
  state_ = State::Utf8;
}

}  // namespace twq
