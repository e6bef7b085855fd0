// SPDX-License-Identifier: MIT
// UTF-8 as every device reads it: only the shortest form of a character
// stands for it, and a broken one never swallows the byte that broke it.
#include "base/utf8_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace twq {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string characters;
  bool refused;
};

const std::vector<DecodeCase>& decodeCases() {
  static const std::vector<DecodeCase> cases{
      {"ASCII", "a Z~", U"a Z~", false},
      {"two bytes", "\xC3\xA9\xC2\x80\xDF\xBF", U"\u00E9\u0080\u07FF", false},
      {"three bytes", "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBD", U"\u0800\u20AC\uFFFD", false},
      {"four bytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF", false},
      {"around a UTF-16 pair's halves", "\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000", false},
      // Overlong forms: each is refused at the first byte that shows it,
      // and a byte refused after a lead byte is a stray continuation.
      {"overlong A in three bytes", "\xE0\x81\x81", U"", true},
      {"overlong A in two bytes", "\xC1\x81", U"", true},
      {"overlong NUL in two bytes", "\xC0\x80", U"", true},
      {"overlong in four bytes", "\xF0\x8F\xBF\xBF", U"", true},
      {"overlong slash then text", "\xE0\x80\xAF/", U"/", true},
      {"a UTF-16 pair's halves", "\xED\xA0\x80\xED\xBF\xBF", U"", true},
      {"past U+10FFFF", "\xF4\x90\x80\x80\xF5\x80\x80\x80", U"", true},
      {"FE and FF", "\xFE\xFFx", U"x", true},
      {"stray continuation",
       "\x80"
       "a\xBF",
       U"a", true},
      {"a character broken off by ASCII keeps the ASCII",
       "\xE2\x82"
       "b",
       U"b", true},
      {"a character broken off by a lead byte keeps the next character", "\xC3\xC3\xA9", U"\u00E9",
       true},
      {"unfinished at the end", "x\xF0\x9F\x98", U"x", true},
  };
  return cases;
}

TEST(Utf8DecoderTest, DecodesAWholeText) {
  for (const DecodeCase& c : decodeCases()) {
    const Utf8Text text = decodeUtf8(c.bytes);
    EXPECT_EQ(text.characters, c.characters) << c.name;
    EXPECT_EQ(text.refused, c.refused) << c.name;
  }
}

// A byte at a time, as reads bring them, the decoder gives the same
// characters the whole text does, each at the byte that completes it.
TEST(Utf8DecoderTest, GivesEachCharacterAtItsLastByte) {
  for (const DecodeCase& c : decodeCases()) {
    Utf8Decoder decoder;
    std::u32string characters;
    for (std::size_t at = 0; at < c.bytes.size(); ++at) {
      const Utf8Decoder::Step step = decoder.take(static_cast<unsigned char>(c.bytes[at]));
      if (step.character) {
        characters.push_back(*step.character);
        EXPECT_FALSE(decoder.midCharacter()) << c.name << " at " << at;
      }
    }
    EXPECT_EQ(characters, c.characters) << c.name;
  }
}

TEST(Utf8DecoderTest, ResetDropsACharacterBegun) {
  Utf8Decoder decoder;
  EXPECT_FALSE(decoder.take(0xE2).character);
  EXPECT_TRUE(decoder.midCharacter());
  decoder.reset();
  EXPECT_FALSE(decoder.midCharacter());
  const Utf8Decoder::Step step = decoder.take(0x82);
  EXPECT_FALSE(step.character);
  EXPECT_TRUE(step.refused);
}

}  // namespace
}  // namespace twq
