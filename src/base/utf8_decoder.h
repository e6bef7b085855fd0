// SPDX-License-Identifier: MIT
// UTF-8 read a byte at a time, as keys arrive, for every device alike: a
// character comes out only in its one shortest form. Overlong forms, the
// halves of UTF-16 pairs and numbers past U+10FFFF are refused at the first
// byte that shows them, so that no two devices can type different things
// for the same bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace twq {

class Utf8Decoder {
 public:
  struct Step {
    // The character this byte completes, if any.
    std::optional<char32_t> character;
    // Bytes were refused: this one, or a character it broke off. A byte
    // that cannot continue the character before it begins the next one.
    bool refused = false;
  };

  Step take(unsigned char byte);

  // Inside a character, waiting for its next byte.
  [[nodiscard]] bool midCharacter() const { return bytesLeft_ > 0; }

  // Drops a character begun (its bytes are refused).
  void reset() { bytesLeft_ = 0; }

 private:
  Step begin(unsigned char byte);

  char32_t value_ = 0;
  int bytesLeft_ = 0;
  // The range the next byte must lie in: narrower than 80-BF right after
  // the lead bytes whose plain range would let a refused form through.
  unsigned char lowest_ = 0x80;
  unsigned char highest_ = 0xBF;
};

// A whole text: its characters, and whether any byte was refused (an
// unfinished character at the end included).
struct Utf8Text {
  std::u32string characters;
  bool refused = false;
};

Utf8Text decodeUtf8(std::string_view text);

}  // namespace twq
