// SPDX-License-Identifier: MIT
#include "app/escaped_text.h"

#include <array>

#include "base/utf8_decoder.h"

namespace twq {
namespace {

// Rewrites text for printing by running its bytes through a UTF-8 decoder and holding back the
// current character's bytes until it is complete. Then they go out unchanged, as a doubled
// backslash, or as escapes if the character is a control or the decoder refused them.
bool isControl(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

void appendEscapedBytes(std::string& out, std::string_view bytes) {
  for (const char byte : bytes) {
    switch (byte) {
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\v': out += "\\v"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default: {
        const auto value = static_cast<unsigned char>(byte);
        // A byte has eight bits, so the first digit is at most 3. ESC is 27: 27 >> 6 is 0, 27 >> 3
        // & 7 is 3 and 27 & 7 is 3, giving \033.
        const std::array<char, 4> octal{'\\', static_cast<char>('0' + (value >> 6)),
                                        static_cast<char>('0' + (value >> 3 & 7)),
                                        static_cast<char>('0' + (value & 7))};
        out.append(octal.data(), octal.size());
        break;
      }
    }
  }
}

}  // namespace

std::string escapedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The bytes of the character being read, shown as they are once it is
  // whole and printable, escaped when it is a control or is refused.
  std::string pending;
  Utf8Decoder decoder;
  for (const char byte : text) {
    // Must be asked before take(), which changes the decoder's state.
    const bool inCharacter = decoder.midCharacter();
    const Utf8Decoder::Step step = decoder.take(static_cast<unsigned char>(byte));
    if (step.refused) {
      if (inCharacter) {
        appendEscapedBytes(out, pending);
        pending.clear();
      }
      // The byte that broke off a character may itself be one or begin one; then it is handled
      // below like any other.
      if (!step.character && !decoder.midCharacter()) {
        appendEscapedBytes(out, std::string_view(&byte, 1));
        continue;
      }
    }
    pending += byte;
    if (step.character) {
      if (isControl(*step.character)) {
        appendEscapedBytes(out, pending);
      } else if (*step.character == '\\') {
        out += "\\\\";
      } else {
        out += pending;
      }
      pending.clear();
    }
  }
  // Text that ends inside a character leaves its first bytes here.
  appendEscapedBytes(out, pending);
  return out;
}

}  // namespace twq
