// SPDX-License-Identifier: MIT
// Writing the answer digit by digit: the rows, where each digit shows, how
// rows end, the keys that do nothing, and where the cursor is left.
#include "drills/digit_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drill_session.h"
#include "screen/keys.h"

namespace twq {
namespace {

using testing::DrillSession;
using testing::ExpectedScreen;
using testing::expectScreen;

const std::string kBackspace(1, keys::kBackspace);
const std::string kEscape(1, keys::kEscape);
const std::string kLeft = keys::extendedKey(keys::Left);
const std::string kF1 = keys::extendedKey(keys::F1);
const std::string kDelete = keys::extendedKey(keys::Delete);

// Where the caller leaves the cursor before the entry.
constexpr int kCallerRow = 3;
// Only an entry that ends with Enter as its first key leaves the cursor here; the others move it
// to 14, 1 after one row or to 20, 20 after a sum.
constexpr int kCallerColumn = 7;

struct Shown {
  int row;
  int column;
  const char* text;
};

struct Case {
  const char* name;
  // Decides the layout: the factors below 10 give a single answer row, those from 10 on give two
  // rows for partial products and a third for the sum.
  float secondFactor;
  // Digits are typed units first and appear from right to left. Units stand in column 44 of the
  // first row, 43 of the second and 45 of the sum, so "6", "5", "1" shows 156 ending in column 45
  // and counts as 6 + 50 + 100.
  std::vector<std::string> keys;  // one key each
  float answer;
  std::vector<Shown> shown;
  int cursorRow;
  int cursorColumn;
  const char* keyLeftOver;  // the key the entry must not have taken
};

// Sits left of the second partial product; it and the rule appear only with a two-digit second
// factor.
const Shown kPlus{14, 39, "+"};
const Shown kRule{15, 40, "------"};

// clang-format off
const Case kCases[] = {
    {"Enter first: 0, nothing shown, cursor untouched", 7, {"\r"}, 0,
     {}, kCallerRow, kCallerColumn, ""},
    {"one row ends itself after three digits", 7, {"5", "4", "3"}, 345,
     {{13, 42, "345"}}, 14, 1, "9"},
    {"one row ended by Enter", 4, {"2", "\r"}, 2,
     {{13, 44, "2"}}, 14, 1, "9"},
    {"keys that are no digits do nothing", 6,
     {"a", kBackspace, "5", kLeft, kBackspace, kDelete, "-", kEscape, kF1, " ", "4", "\r"}, 45,
     {{13, 43, "45"}}, 14, 1, ""},
    {"13 x 12 by hand", 12, {"6", "2", "\r", "3", "1", "\r", "6", "5", "1", "\r"}, 156,
     {{13, 43, "26"}, {14, 42, "13"}, kPlus, kRule, {16, 43, "156"}}, 20, 20, "9"},
    {"partial products are only shown; the sum is the answer", 12,
     {"\r", "\r", "6", "5", "1", "\r"}, 156,
     {kPlus, kRule, {16, 43, "156"}}, 20, 20, ""},
    {"the third digit of the second row and the fifth of the sum end their rows", 19,
     {"\r", "1", "2", "3", "5", "4", "3", "2", "1"}, 12345,
     {{14, 41, "321"}, kPlus, kRule, {16, 41, "12345"}}, 20, 20, "9"},
    {"Enter in every row", 10, {"\r", "\r", "\r"}, 0,
     {kPlus, kRule}, 20, 20, ""},
    {"an Enter right after a full first row closes that row", 19,
     {"4", "4", "1", "\r", "6", "1", "\r", "4", "0", "3", "\r"}, 304,
     {{13, 42, "144"}, {14, 42, "16"}, kPlus, kRule, {16, 43, "304"}}, 20, 20, "9"},
    {"an Enter right after a full second row closes that row", 19,
     {"\r", "1", "2", "3", "\r", "5", "\r"}, 5,
     {{14, 41, "321"}, kPlus, kRule, {16, 45, "5"}}, 20, 20, "9"},
    {"a second Enter after a full row ends the next one", 19,
     {"4", "4", "1", "\r", "\r", "7", "\r"}, 7,
     {{13, 42, "144"}, kPlus, kRule, {16, 45, "7"}}, 20, 20, ""},
    {"only the very next key can close a full row", 19,
     {"4", "4", "1", "a", "\r", "7", "\r"}, 7,
     {{13, 42, "144"}, kPlus, kRule, {16, 45, "7"}}, 20, 20, ""},
    {"a full answer row does not wait for the Enter after it", 7, {"5", "4", "3"}, 345,
     {{13, 42, "345"}}, 14, 1, "\r"},
};
// clang-format on

TEST(DigitEntryTest, RowsDigitsAndCursor) {
  // The cases also fix how rows end. A full row closes by itself, and an Enter as the very next
  // key is absorbed: after "4", "4", "1", Enter, the 6 already belongs to the second row. A second
  // Enter, or one after some other key, ends the next row instead. A full last row returns at once
  // and leaves that Enter unread.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    DrillSession session;
    session.state.problem.secondFactor = c.secondFactor;
    session.state.answer = 99;  // reset by the entry
    for (const std::string& key : c.keys) {
      // press hands over the string as one key, so extended keys arrive whole.
      session.h.device.press(key);
    }
    // Comes after the case's own keys; an entry that read one key too many would have swallowed it
    // before readKey looks for it below.
    session.type(c.keyLeftOver);
    session.h.screen.locate(kCallerRow, kCallerColumn);

    // False would mean that the entry still waited for a key after the script had run out.
    ASSERT_TRUE(session.run(enterAnswerByDigits));

    EXPECT_EQ(session.state.answer, c.answer);
    ExpectedScreen expected;
    for (const Shown& shown : c.shown) {
      expected.put(shown.row, shown.column, shown.text);
    }
    expectScreen(session.rows(), expected);
    EXPECT_EQ(session.h.cursorRow(), c.cursorRow);
    EXPECT_EQ(session.h.cursorColumn(), c.cursorColumn);
    EXPECT_EQ(session.h.screen.readKey(), c.keyLeftOver);
  }
}

TEST(DigitEntryTest, ThePlusAndTheRuleAppearOnlyOnceTheSecondRowIsDone) {
  DrillSession during;
  during.state.problem.secondFactor = 15;
  // The Enter closes the first row empty and the 3 goes into the second. The script then runs out,
  // so run gives false and the screen can be read in the middle of the entry.
  during.type("\r3");
  ASSERT_FALSE(during.run(enterAnswerByDigits));
  expectScreen(during.rows(), ExpectedScreen{}.put(14, 43, "3"));

  DrillSession after;
  after.state.problem.secondFactor = 15;
  // One more Enter closes the second row, and the entry now stops waiting for the sum's first
  // digit.
  after.type("\r3\r");
  ASSERT_FALSE(after.run(enterAnswerByDigits));
  expectScreen(after.rows(), ExpectedScreen{}
                                 .put(14, 43, "3")
                                 .put(kPlus.row, kPlus.column, kPlus.text)
                                 .put(kRule.row, kRule.column, kRule.text));
}

}  // namespace
}  // namespace twq
