// A kitty graphics answer that comes after the wait at start is no keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/terminal/late_answers.h"

namespace twq {
namespace {

// Runs a sequence of reads through one filter and compares the joined output with the keys
// expected, so an answer split between reads depends on state the filter keeps from call to call.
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

// The closing escape and backslash may themselves fall into different reads, while an escape
// followed by another character does not end the answer. Each name becomes part of a test name, so
// it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Reads, LateAnswerFilterTest,
    testing::Values(FilterCase{"keys", {"n\r"}, "n\r"},
                    FilterCase{"answerBetweenKeys", {"1\x1b_Gi=31;OK\x1b\\2"}, "12"},
                    FilterCase{"answerOverTwoReads", {"\x1b_Gi=31;", "OK\x1b", "\\y"}, "y"},
                    FilterCase{"escapeKey", {"\x1b", "\x1b"}, "\x1b\x1b"},
                    FilterCase{
                        "cursorKeyAndAttributes", {"\x1b[A\x1b[?62;4c"}, "\x1b[A\x1b[?62;4c"},
                    FilterCase{"escapeInsideTheAnswer", {"\x1b_G\x1bx\x1b\\z"}, "z"}),
    [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

}  // namespace
}  // namespace twq
