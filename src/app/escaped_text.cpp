// SPDX-License-Identifier: MIT
#include "app/escaped_text.h"

#include <array>
#include <optional>

#include "screen/code_page_437.h"

namespace twq {
namespace {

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
  while (!text.empty()) {
    std::string_view rest = text;
    const std::optional<char32_t> character = takeUtf8Character(rest);
    const std::string_view bytes = text.substr(0, text.size() - rest.size());
    text = rest;
    if (!character || isControl(*character)) {
      appendEscapedBytes(out, bytes);
    } else if (*character == '\\') {
      out += "\\\\";
    } else {
      out += bytes;
    }
  }
  return out;
}

}  // namespace twq
