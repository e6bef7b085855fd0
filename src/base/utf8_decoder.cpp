// SPDX-License-Identifier: MIT
#include "base/utf8_decoder.h"

namespace twq {

Utf8Decoder::Step Utf8Decoder::take(unsigned char byte) {
  if (bytesLeft_ == 0) {
    return begin(byte);
  }
  if (byte < lowest_ || byte > highest_) {
    bytesLeft_ = 0;
    Step next = begin(byte);
    next.refused = true;
    return next;
  }
  value_ = (value_ << 6) | (byte & 0x3Fu);
  lowest_ = 0x80;
  highest_ = 0xBF;
  if (--bytesLeft_ > 0) {
    return {};
  }
  return {value_, false};
}

Utf8Decoder::Step Utf8Decoder::begin(unsigned char byte) {
  if (byte < 0x80) {
    return {char32_t{byte}, false};
  }
  lowest_ = 0x80;
  highest_ = 0xBF;
  if (byte >= 0xC2 && byte <= 0xDF) {
    value_ = byte & 0x1Fu;
    bytesLeft_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    value_ = byte & 0x0Fu;
    bytesLeft_ = 2;
    // E0 80-9F would be an overlong form; ED A0-BF a half of a UTF-16 pair.
    if (byte == 0xE0) {
      lowest_ = 0xA0;
    } else if (byte == 0xED) {
      highest_ = 0x9F;
    }
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    value_ = byte & 0x07u;
    bytesLeft_ = 3;
    // F0 80-8F would be an overlong form; F4 90-BF past U+10FFFF.
    if (byte == 0xF0) {
      lowest_ = 0x90;
    } else if (byte == 0xF4) {
      highest_ = 0x8F;
    }
  } else {
    // A continuation byte with nothing to continue, C0 and C1 (which only
    // begin overlong forms), or F5-FF (past U+10FFFF).
    return {std::nullopt, true};
  }
  return {};
}

Utf8Text decodeUtf8(std::string_view text) {
  Utf8Decoder decoder;
  Utf8Text decoded;
  for (const char byte : text) {
    const Utf8Decoder::Step step = decoder.take(static_cast<unsigned char>(byte));
    decoded.refused = decoded.refused || step.refused;
    if (step.character) {
      decoded.characters.push_back(*step.character);
    }
  }
  decoded.refused = decoded.refused || decoder.midCharacter();
  return decoded;
}

}  // namespace twq
