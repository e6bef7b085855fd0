// SPDX-License-Identifier: MIT
// A kitty graphics answer that comes after the wait at start is no keys.
#include "devices/terminal/input/late_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/terminal/input/key_decoder.h"
#include "devices/terminal/setup/terminal_capabilities.h"
#include "screen/keys.h"

namespace twq {
namespace {

struct FilterCase {
  const char* name;
  std::vector<std::string> reads;
  std::string keys;
};

class LateAnswerFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(LateAnswerFilterTest, PassesOnlyTheKeys) {
  LateAnswerFilter filter;
  std::string keys;
  for (const std::string& read : GetParam().reads) {
    keys += filter.keysOf(read);
  }
  EXPECT_EQ(keys, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, LateAnswerFilterTest,
    testing::Values(FilterCase{"keys", {"n\r"}, "n\r"},
                    FilterCase{"answerBetweenKeys", {"1\x1b_Gi=31;OK\x1b\\2"}, "12"},
                    FilterCase{"answerOverTwoReads", {"\x1b_Gi=31;", "OK\x1b", "\\y"}, "y"},
                    FilterCase{"escapeKey", {"\x1b", "\x1b"}, "\x1b\x1b"},
                    FilterCase{
                        "cursorKeyAndAttributes", {"\x1b[A\x1b[?62;4c"}, "\x1b[A\x1b[?62;4c"},
                    FilterCase{"escapeInsideTheAnswer", {"\x1b_G\x1bx\x1b\\z"}, "z"}),
    [](const testing::TestParamInfo<FilterCase>& tested) { return tested.param.name; });

// Every late answer, read as the device reads input (the filter, then the
// key decoder), in both character sets and with a long ESCDELAY: only the
// keys typed around them arrive, and no answer leaves the decoder waiting
// for the rest of a sequence, which would hold the next key back.
struct DecodedCase {
  const char* name;
  CharacterSet characters;
  std::vector<std::string> reads;
  std::string typed;
};

class LateAnswersDecodedTest : public testing::TestWithParam<DecodedCase> {};

TEST_P(LateAnswersDecodedTest, AreNoKeys) {
  const DecodedCase& c = GetParam();
  TerminalCapabilities capabilities;
  capabilities.characters = c.characters;
  capabilities.escapeWait = Milliseconds{1000};
  capabilities.sequenceWait = Milliseconds{1000};
  LateAnswerFilter filter;
  KeyDecoder decoder(capabilities);
  std::vector<KeyText> keys;
  for (const std::string& read : c.reads) {
    decoder.feed(filter.keysOf(read), keys);
  }
  EXPECT_EQ(decoder.awaiting(), KeyDecoder::Awaiting::Nothing);
  std::vector<KeyText> expected;
  for (const char typed : c.typed) {
    expected.push_back(keys::characterKey(typed));
  }
  EXPECT_EQ(keys, expected);
}

constexpr const char* kAnswers = "\x1b_Gi=31;OK\x1b\\\x1b[6;17;8t\x1b[?63;1;2;4c";

INSTANTIATE_TEST_SUITE_P(
    Reads, LateAnswersDecodedTest,
    testing::Values(
        DecodedCase{"utf8AllAtOnce", CharacterSet::Utf8, {std::string("1") + kAnswers + "2"}, "12"},
        DecodedCase{
            "eightBitAllAtOnce", CharacterSet::EightBit, {std::string("1") + kAnswers + "2"}, "12"},
        DecodedCase{"utf8ByteByByte",
                    CharacterSet::Utf8,
                    {"\x1b_G", "i=31;OK", "\x1b", "\\", "\x1b[6;17", ";8t", "\x1b[?6", "2;4c", "n"},
                    "n"},
        DecodedCase{"eightBitByteByByte",
                    CharacterSet::EightBit,
                    {"\x1b_Gi=31;", "OK\x1b", "\\\x1b[", "?62;4c", "y"},
                    "y"}),
    [](const testing::TestParamInfo<DecodedCase>& tested) { return tested.param.name; });

}  // namespace
}  // namespace twq
