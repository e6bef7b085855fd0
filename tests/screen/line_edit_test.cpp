// SPDX-License-Identifier: MIT
// The editing keys of a typed line, one key at a time on a line record,
// without a screen.
#include "screen/line_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/keys.h"

namespace twq {
namespace {

// Runs single keys through applyEditKey and compares the returned line and outcome with what each
// case expects. A case carries its own starting line, so cases share no state and their order does
// not matter. Together they pin down the rules of the editor: the cursor stays between 0 and the
// text's length, a full line refuses only what would lengthen it, and a key without effect gives
// back the same line. The literals 254 and 255 in the cases are tied to kMaxLineLength being 255.
const std::string kFull(kMaxLineLength, 'f');
const std::string kAlmostFull(kMaxLineLength - 1, 'f');

// An extended key is character 0 followed by its scan code, so its text has to be carried with a
// length; as a C string it would end at once.
std::string extended(keys::ScanCode code) {
  return keys::extendedKey(code);
}

// Lets a failed check print the outcome by name. The switch has no default, so compilers that warn
// about unhandled enumerators point here when one is added.
const char* nameOf(EditOutcome outcome) {
  switch (outcome) {
    case EditOutcome::Changed: return "Changed";
    case EditOutcome::Refused: return "Refused";
    case EditOutcome::Finished: return "Finished";
    case EditOutcome::BrokenOff: return "BrokenOff";
    case EditOutcome::Ignored: return "Ignored";
  }
  return "?";
}

// The cursor counts characters from 0 and may equal the text's length, which is the place behind
// the last character.
struct Case {
  const char* what;
  EditedLine before;
  KeyText key;
  EditedLine after;
  EditOutcome outcome;
};

void expectCases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The step is returned as a new line, and c.before is const, so the table's entries stay as
    // written.
    const EditStep step = applyEditKey(c.before, c.key);
    EXPECT_EQ(step.line.text, c.after.text);
    EXPECT_EQ(step.line.cursor, c.after.cursor);
    EXPECT_EQ(step.line.inserting, c.after.inserting);
    EXPECT_STREQ(nameOf(step.outcome), nameOf(c.outcome));
  }
}

constexpr EditOutcome kChanged = EditOutcome::Changed;
constexpr EditOutcome kIgnored = EditOutcome::Ignored;

TEST(LineEditTest, CharactersOverwriteOrInsertAndAFullLineRefusesOnlyAGrowingOne) {
  // Typing lengthens the line at its end or while inserting, and only then does a full line
  // refuse. As kFull is all 'f', substr(1) + "z" is the same line with its last character
  // overwritten.
  expectCases({
      {"first character", {"", 0, false}, "a", {"a", 1, false}, kChanged},
      {"at the end it appends", {"abc", 3, false}, "d", {"abcd", 4, false}, kChanged},
      {"in the middle it overwrites", {"abc", 1, false}, "X", {"aXc", 2, false}, kChanged},
      {"at the start it overwrites", {"abc", 0, false}, "X", {"Xbc", 1, false}, kChanged},
      {"inserting pushes the rest right", {"abc", 1, true}, "X", {"aXbc", 2, true}, kChanged},
      {"inserting at the start", {"abc", 0, true}, "X", {"Xabc", 1, true}, kChanged},
      {"the blank is the lowest character", {"", 0, false}, " ", {" ", 1, false}, kChanged},
      {"code page 437 above 127", {"", 0, false}, "\xE1", {"\xE1", 1, false}, kChanged},
      {"the last place", {kAlmostFull, 254, false}, "z", {kAlmostFull + "z", 255, false}, kChanged},
      {"full at the end", {kFull, 255, false}, "z", {kFull, 255, false}, EditOutcome::Refused},
      {"full while inserting", {kFull, 9, true}, "z", {kFull, 9, true}, EditOutcome::Refused},
      {"full, overwriting", {kFull, 0, false}, "z", {"z" + kFull.substr(1), 1, false}, kChanged},
      {"full, overwriting the last",
       {kFull, 254, false},
       "z",
       {kFull.substr(1) + "z", 255, false},
       kChanged},
  });
}

TEST(LineEditTest, BackspaceDeleteAndEscapeEraseOnlyWhereThereIsText) {
  // Backspace takes the character before the cursor and moves left, so "abc" at 2 becomes "ac" at
  // 1. Delete takes the one under the cursor and stays put. Escape empties the text but keeps the
  // insert mode.
  expectCases({
      {"backspace at the end", {"abc", 3, false}, "\b", {"ab", 2, false}, kChanged},
      {"backspace in the middle", {"abc", 2, true}, "\b", {"ac", 1, true}, kChanged},
      {"backspace at the start", {"abc", 0, false}, "\b", {"abc", 0, false}, kIgnored},
      {"delete at the start",
       {"abc", 0, false},
       extended(keys::Delete),
       {"bc", 0, false},
       kChanged},
      {"delete in the middle",
       {"abc", 1, false},
       extended(keys::Delete),
       {"ac", 1, false},
       kChanged},
      {"delete at the end", {"abc", 3, false}, extended(keys::Delete), {"abc", 3, false}, kIgnored},
      {"escape keeps the mode", {"abc", 2, true}, "\x1b", {"", 0, true}, kChanged},
      {"escape on an empty line", {"", 0, false}, "\x1b", {"", 0, false}, kIgnored},
      {"backspace on a full line", {kFull, 255, false}, "\b", {kAlmostFull, 254, false}, kChanged},
  });
}

TEST(LineEditTest, CursorKeysStayWithinTheLineAndInsertToggles) {
  // A move that would leave the range 0 to 3 of "abc", or that is already at its goal, is Ignored
  // and not Changed. Insert flips the mode without touching text or cursor.
  expectCases({
      {"left", {"abc", 2, false}, extended(keys::Left), {"abc", 1, false}, kChanged},
      {"left at the start", {"abc", 0, false}, extended(keys::Left), {"abc", 0, false}, kIgnored},
      {"right", {"abc", 1, false}, extended(keys::Right), {"abc", 2, false}, kChanged},
      {"right up to the cell behind",
       {"abc", 2, false},
       extended(keys::Right),
       {"abc", 3, false},
       kChanged},
      {"right at the end", {"abc", 3, false}, extended(keys::Right), {"abc", 3, false}, kIgnored},
      {"home", {"abc", 2, false}, extended(keys::Home), {"abc", 0, false}, kChanged},
      {"home at the start", {"abc", 0, false}, extended(keys::Home), {"abc", 0, false}, kIgnored},
      {"end", {"abc", 1, false}, extended(keys::End), {"abc", 3, false}, kChanged},
      {"end of an empty line", {"", 0, false}, extended(keys::End), {"", 0, false}, kIgnored},
      {"insert on", {"abc", 1, false}, extended(keys::Insert), {"abc", 1, true}, kChanged},
      {"insert off", {"abc", 1, true}, extended(keys::Insert), {"abc", 1, false}, kChanged},
  });
}

TEST(LineEditTest, EnterAndCtrlCEndTheLineAsItStandsAndOtherKeysAreIgnored) {
  // The cursor stands in mid-line with inserting on, so a key that cut the text, moved the cursor
  // or reset the mode would show.
  const EditedLine line{"a b", 1, true};
  // "K" is the scan code of the left key, but without the leading 0 it is an ordinary letter and
  // gets inserted. Character 0 is built with a length because the literal "\0" would read as an
  // empty string, which is the "no key" case.
  expectCases({
      {"enter", line, "\r", line, EditOutcome::Finished},
      {"ctrl+c", line, "\x03", line, EditOutcome::BrokenOff},
      {"enter on a full line",
       {kFull, 255, false},
       "\r",
       {kFull, 255, false},
       EditOutcome::Finished},
      {"tab", line, "\t", line, kIgnored},
      {"a control character", line, "\x1f", line, kIgnored},
      {"character 0 alone", line, std::string(1, '\0'), line, kIgnored},
      {"F1", line, extended(keys::F1), line, kIgnored},
      {"up", line, extended(keys::Up), line, kIgnored},
      {"down", line, extended(keys::Down), line, kIgnored},
      {"the scan code of left without its 0", line, "K", {"aK b", 2, true}, kChanged},
      {"two characters", line, "ab", line, kIgnored},
      {"no key", line, "", line, kIgnored},
  });
}

}  // namespace
}  // namespace twq
