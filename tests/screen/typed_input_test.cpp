// SPDX-License-Identifier: MIT
// Typed lines: promptInput's reading of numbers and texts, "Redo from
// start", the line editor's keys and the break.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "base/errors.h"
#include "screen/keys.h"
#include "screen/screen_services.h"
#include "support/headless_screen.h"

namespace twq {
namespace {

using testing::HeadlessScreen;
using testing::padded;

// Runs the screen services against a headless device. A test queues its keys first, then calls a
// reader such as promptInput, lineInput or readKey, and afterwards checks the result, the rows,
// the cursor, the beeps or the simulated clock. That order matters: a reader that has to wait with
// no keys left throws ScriptExhausted, which some tests use to inspect a half-typed line or to
// prove that a call would sleep. The last tests cover single keys, the quit request and random
// draws.
const std::string kLeft = keys::extendedKey(keys::Left);
const std::string kRight = keys::extendedKey(keys::Right);
const std::string kHome = keys::extendedKey(keys::Home);
const std::string kEnd = keys::extendedKey(keys::End);
const std::string kInsert = keys::extendedKey(keys::Insert);
const std::string kDelete = keys::extendedKey(keys::Delete);

// GoogleTest builds a new fixture for each test, so keys, screen and cursor don't carry over
// between tests. Within one test they do, which is why some loops clear the screen for every case.
class TypedInputTest : public ::testing::Test {
 protected:
  // Tests that build their own HeadlessScreen don't get this mode; the beep test below sets it
  // again for that reason.
  void SetUp() override { h.screen.setDisplayMode(AdapterKind::Monochrome); }

  // Each piece is either one extended key or characters typed one by one.
  void type(std::initializer_list<std::string> pieces) {
    for (const std::string& piece : pieces) {
      // An extended key is a text of two characters that starts with a zero character, so it must
      // go in whole; typed one by one it would become two keys. The empty check comes first
      // because front() needs at least one character.
      if (!piece.empty() && piece.front() == '\0') {
        h.device.press(piece);
      } else {
        h.device.type(piece);
      }
    }
  }

  float promptNumber(std::string_view prompt = "") {
    // std::get throws if the answer holds the other alternative, so this also checks that a number
    // prompt yields a float.
    return std::get<float>(h.screen.promptInput(prompt, InputKind::Number));
  }
  std::string promptText(std::string_view prompt = "") {
    return std::get<std::string>(h.screen.promptInput(prompt, InputKind::Text));
  }

  HeadlessScreen h;
};

TEST_F(TypedInputTest, NumbersAreReadWithBlanksInsideIgnored) {
  struct Case {
    std::string typed;
    float value;
  };
  // An empty or blank line is accepted as 0, not asked again, and the leading zero of "035"
  // doesn't make it octal.
  for (const Case& c :
       {Case{"", 0}, Case{"   ", 0}, Case{"1 2", 12}, Case{"  42  ", 42}, Case{"-2.5", -2.5F},
        Case{"&H1F", 31}, Case{"035", 35}, Case{"1e3", 1000}}) {
    // Just one Enter is queued per case. If the line were refused, the repeated prompt would run
    // out of keys and the test would fail.
    type({c.typed + "\r"});
    EXPECT_EQ(promptNumber(), c.value) << '"' << c.typed << '"';
  }
}

TEST_F(TypedInputTest, AnUnusableNumberLineIsAskedAgainBelowAnUntouchedRow) {
  h.screen.locate(2, 1);
  // The whole line has to be a number here: "12abc" is refused, whereas textToNumber takes "7a" as
  // 7. Each refusal uses three rows (the prompt, a blank row and the message), so the prompts
  // stand on rows 2, 5, 8 and 11.
  type({"12abc\r", "abc\r", "1,2\r", "7\r"});
  EXPECT_EQ(promptNumber(" HOW MANY"), 7);
  EXPECT_EQ(h.row(2), padded(" HOW MANY? 12abc"));
  EXPECT_EQ(h.row(3), padded(""));
  EXPECT_EQ(h.row(4), padded("Redo from start"));
  EXPECT_EQ(h.row(5), padded(" HOW MANY? abc"));
  EXPECT_EQ(h.row(7), padded("Redo from start"));
  EXPECT_EQ(h.row(8), padded(" HOW MANY? 1,2"));
  EXPECT_EQ(h.row(10), padded("Redo from start"));
  EXPECT_EQ(h.row(11), padded(" HOW MANY? 7"));
  EXPECT_EQ(h.cursorRow(), 12);
  EXPECT_EQ(h.cursorColumn(), 1);
}

TEST_F(TypedInputTest, ANumberTooLargeForSinglePrecisionSaysOverflowFirst) {
  type({"1e39\r", "3\r"});
  EXPECT_EQ(promptNumber(), 3);
  EXPECT_EQ(h.row(1), padded("? 1e39"));
  EXPECT_EQ(h.row(3), padded("Overflow"));
  EXPECT_EQ(h.row(4), padded("Redo from start"));
  EXPECT_EQ(h.row(5), padded("? 3"));
}

// A typed number comes back on the screen as the learner's own line read
// once into single precision and printed: the rounding of long and tiny
// texts, the exponent forms and the limits of the range.
TEST_F(TypedInputTest, ATypedNumberIsPrintedBackRoundedToSinglePrecision) {
  struct Case {
    std::string typed;
    std::string printed;
  };
  // Two roundings meet here, one on reading and one on printing. 9999999.5 lies midway between two
  // floats and reads as the even one, 10000000, which needs the exponent form. 1234566.5 is exact
  // as a float and is rounded up only when printed. 7e-46 is just under half the smallest
  // subnormal, 1.401298E-45, and so reads as 0.
  for (const Case& c : {Case{"1e3", " 1000 "},
                        Case{".5", " .5 "},
                        Case{"-0", " 0 "},
                        Case{"0.1", " .1 "},
                        Case{"1E+38", " 1E+38 "},
                        Case{"3.4028235e38", " 3.402823E+38 "},
                        Case{"16777217", " 1.677722E+07 "},
                        Case{"123456789", " 1.234568E+08 "},
                        Case{"1234566.5", " 1234567 "},
                        Case{"9999999.5", " 1E+07 "},
                        Case{"9999999", " 9999999 "},
                        Case{"12345.678", " 12345.68 "},
                        Case{"-7.0000005", "-7 "},
                        Case{"0.30000001", " .3 "},
                        Case{"0.0000001", " .0000001 "},
                        Case{".00000001234", " 1.234E-08 "},
                        Case{"-1.5e-10", "-1.5E-10 "},
                        Case{"1e-39", " 1E-39 "},
                        Case{"1e-45", " 1.401298E-45 "},
                        Case{"7e-46", " 0 "},
                        Case{"2.5D2", " 250 "},
                        Case{"1 2 . 5", " 12.5 "}}) {
    // Puts the prompt back on row 1, so that the printed number is on row 2 in every case.
    h.screen.clearScreen();
    type({c.typed + "\r"});
    const float value = promptNumber();
    h.screen.printNumber(value, PrintEnding::EndLine);
    EXPECT_EQ(h.row(2), padded(c.printed)) << '"' << c.typed << '"';
  }
}

// The largest float's rounding boundary: a text just under it is that float,
// one at it or above is too large.
TEST_F(TypedInputTest, OverflowStartsExactlyHalfAStepAboveTheLargestNumber) {
  struct Case {
    std::string typed;
    bool overflows;
  };
  // Floats next to the largest one are 2^104 apart, so the boundary lies 2^103 above it, at
  // 3.402823567...E+38. That is why 3.40282356e38 still fits and 3.40282357e38 doesn't.
  for (const Case& c :
       {Case{"3.40282356e38", false}, Case{"340282356779733661637539395458142568447", false},
        Case{"340282356779733661637539395458142568448", true}, Case{"3.40282357e38", true},
        Case{"3.4e39", true}, Case{"1e9999999999", true}}) {
    h.screen.clearScreen();
    // A line that overflows is asked again and needs a second answer; otherwise the empty piece
    // queues nothing.
    type({c.typed + "\r", c.overflows ? "3\r" : ""});
    const float value = promptNumber();
    EXPECT_EQ(h.row(3), padded(c.overflows ? "Overflow" : "")) << c.typed;
    EXPECT_EQ(value, c.overflows ? 3 : 3.40282347e38F) << c.typed;
  }
}

TEST_F(TypedInputTest, TextsDropOuterBlanksAndRejectASecondValue) {
  struct Case {
    std::string typed;
    std::string value;
  };
  // Quotes keep commas and blanks: "a, b" stays one value, and a quote left open runs to the end
  // of the line, so the last case keeps its trailing blank.
  for (const Case& c : {Case{" y ", "y"}, Case{"", ""}, Case{"yes", "yes"},
                        Case{"\"a, b\"", "a, b"}, Case{"  \"quoted ", "quoted "}}) {
    type({c.typed + "\r"});
    EXPECT_EQ(promptText(), c.value) << '"' << c.typed << '"';
  }
  // The first line holds a second value and the next has a character after its closing quote. Both
  // are refused, and the prompt returns with the third line.
  type({"a,b\r", "\"a\"b\r", "n\r"});
  EXPECT_EQ(promptText(), "n");
}

TEST_F(TypedInputTest, AnEmptyPromptShowsOnlyTheQuestionMark) {
  h.screen.locate(12, 4);
  h.screen.printText("WOULD YOU LIKE INSTRUCTIONS [Y/N]", PrintEnding::Stay);
  type({"n\r"});
  EXPECT_EQ(promptText(), "n");
  // The question printed from column 4 is 33 characters long, so the question mark belongs in
  // column 37.
  EXPECT_EQ(h.text(12, 37, 3), "? n");
}

TEST_F(TypedInputTest, LineInputReturnsTheLineExactlyAsTypedWithoutAQuestionMark) {
  h.screen.locate(13, 42);
  type({" 3 5, x\r"});
  EXPECT_EQ(h.screen.lineInput(""), " 3 5, x");
  // The window starts two columns before the cursor's column 42, so the three leading blanks are
  // two untouched cells and the blank that was typed.
  EXPECT_EQ(h.text(13, 40, 10), "   3 5, x ");
  EXPECT_EQ(h.cursorRow(), 14);
}

TEST_F(TypedInputTest, EditingKeysMoveInsertOverwriteAndErase) {
  struct Case {
    // The list doesn't own its strings. Initializing the array with braces makes them live as long
    // as the array; a list assigned later would not get that.
    std::initializer_list<std::string> keys;
    std::string line;
  };
  // Typing overwrites until Insert is pressed: two Lefts from the end of "abc" put X on the b.
  // Moves and erasing stop at the ends of the line, Escape empties it, and F1 and Tab leave it
  // unchanged. The same screen serves every case, so "xbc" also shows that insert mode ended with
  // the earlier line.
  const Case cases[] = {
      {{"abc", kLeft, kLeft, "X"}, "aXc"}, {{"abc", kLeft, kLeft, kInsert, "XY"}, "aXYbc"},
      {{"abc", kHome, kDelete}, "bc"},     {{"abc", kHome, kRight, "\b"}, "bc"},
      {{"abc", "\b\b\b\b"}, ""},           {{"abc", kHome, kEnd, "d"}, "abcd"},
      {{"abc", "\x1b", "z"}, "z"},         {{"ab", kRight, kRight, "c"}, "abc"},
      {{"abc", kHome, kLeft, "x"}, "xbc"}, {{"a", keys::extendedKey(keys::F1), "\t", "b"}, "ab"},
  };
  for (const Case& c : cases) {
    type(c.keys);
    type({"\r"});
    EXPECT_EQ(h.screen.lineInput(""), c.line);
  }
}

TEST_F(TypedInputTest, EditedTextIsRedrawnAndTheRemovedTailBlanked) {
  type({"hello", kHome, kDelete, kDelete, "\r"});
  EXPECT_EQ(h.screen.lineInput(""), "llo");
  // Without blanking the two cells the text gave up, the row would read "llolo".
  EXPECT_EQ(h.row(1), padded("llo"));
}

TEST_F(TypedInputTest, TheCursorShowsOnlyWhileALineIsTyped) {
  EXPECT_FALSE(h.screen.model().cursorVisible);
  type({"ab"});
  // Running out of keys breaks off the call with the line still open, so the device's picture can
  // be checked in mid-edit: two characters from column 1 leave the cursor in column 3.
  EXPECT_THROW(h.screen.lineInput(""), ScriptExhausted);
  EXPECT_TRUE(h.device.screen().cursorVisible);
  EXPECT_EQ(h.device.screen().cursorColumn, 3);
  type({"\r"});
  h.screen.lineInput("");
  EXPECT_FALSE(h.screen.model().cursorVisible);
}

// Refused characters that come together, as a paste brings them, ring one
// beep: a beep asked for while one sounds (200 ms) merges with it.
TEST_F(TypedInputTest, AFullLineRefusesFurtherCharactersWithABeepAtATime) {
  const struct {
    const char* name;
    // In the fourth case the refusals fall at 0, 100 and 199 ms, all within the first beep. In the
    // last they fall at 0, 100, 200 and 399 ms: the one at 100 doesn't lengthen the first beep, so
    // 200 starts a second, which covers 399.
    std::vector<int> refusedAfter;  // milliseconds after the key before
    int beeps;
  } cases[] = {
      {"one refused", {0}, 1},
      {"a paste's 245 refused at once", std::vector<int>(245, 0), 1},
      {"refused 250 ms apart", {0, 250, 250}, 3},
      {"refused within a beep", {0, 100, 99}, 1},
      {"one just as the beep ends", {0, 100, 100, 199}, 2},
  };
  for (const auto& c : cases) {
    HeadlessScreen fresh;
    fresh.screen.setDisplayMode(AdapterKind::Monochrome);
    // The line is filled with nines and the surplus keys are eights, so a refused key that got
    // into the line would show in the result.
    fresh.device.type(std::string(kMaxLineLength, '9'));
    for (const int after : c.refusedAfter) {
      fresh.device.add({{DeviceEvent::Kind::Key, "8"}, Milliseconds{after}, false});
    }
    fresh.device.type("\r");
    EXPECT_EQ(fresh.screen.lineInput(""), std::string(kMaxLineLength, '9')) << c.name;
    EXPECT_EQ(fresh.device.beeps(), c.beeps) << c.name;
  }
}

TEST_F(TypedInputTest, ALongLineWrapsPastColumnEightyAndEndsBelowItself) {
  type({std::string(100, 'w'), "\r"});
  EXPECT_EQ(promptText(), std::string(100, 'w'));
  // The question mark and its blank take two columns, leaving 78 for the first row and 22
  // characters for the second.
  EXPECT_EQ(h.row(1), "? " + std::string(78, 'w'));
  EXPECT_EQ(h.row(2), padded(std::string(22, 'w')));
  EXPECT_EQ(h.cursorRow(), 3);
  EXPECT_EQ(h.cursorColumn(), 1);
}

TEST_F(TypedInputTest, ALineTypedOnTheLastRowScrollsAsItWraps) {
  h.screen.locate(24, 70);
  type({std::string(20, 'q')});
  EXPECT_THROW(h.screen.lineInput(""), ScriptExhausted);
  // Columns 70 to 80 hold 11 of the 20 characters. Wrapping from row 24 scrolls, which moves them
  // up to row 23 and puts the other nine on row 24.
  EXPECT_EQ(h.text(23, 70, 11), std::string(11, 'q'));
  EXPECT_EQ(h.text(24, 1, 10), std::string(9, 'q') + ' ');
  EXPECT_EQ(h.cursorRow(), 24);
  EXPECT_EQ(h.cursorColumn(), 10);
  // The line end after Enter scrolls once more.
  type({"\r"});
  h.screen.lineInput("");
  EXPECT_EQ(h.text(22, 70, 11), std::string(11, 'q'));
  EXPECT_EQ(h.cursorRow(), 24);
  EXPECT_EQ(h.cursorColumn(), 1);
}

// Erasing takes nothing back from the screen's scroll: the row the line
// wrapped to stays open, blanked, and the line end leads there.
TEST_F(TypedInputTest, ALineErasedBackOntoItsFirstRowEndsOnTheRowItWrappedTo) {
  // Numbered rows make any scroll visible: after one step "row 23" stands on row 22, while row 25
  // keeps its place.
  for (int row = 1; row <= 25; ++row) {
    h.screen.locate(row, 1);
    h.screen.printText("row " + std::to_string(row), PrintEnding::Stay);
  }
  h.screen.locate(24, 70);
  // Of the 20 characters, 11 fit on the first row, so 15 backspaces cross back over the wrap and
  // leave five there. The line end then moves from row 23 to the open row 24 without a second
  // scroll.
  type({std::string(20, 'q'), std::string(15, '\b'), "\r"});
  EXPECT_EQ(h.screen.lineInput(""), "qqqqq");
  EXPECT_EQ(h.row(22), padded("row 23"));
  EXPECT_EQ(h.row(23), padded("row 24" + std::string(63, ' ') + "qqqqq"));
  EXPECT_EQ(h.row(24), padded(""));
  EXPECT_EQ(h.row(25), padded("row 25"));
  EXPECT_EQ(h.cursorRow(), 24);
  EXPECT_EQ(h.cursorColumn(), 1);
}

// A typed line wraps like printed text, also from the rows that scroll: the
// screen it leaves is the one the same text printed there with a line end
// gives, in every mode, from wherever it starts.
TEST(TypedLineLayoutTest, LeavesTheScreenOfTheSameTextPrintedWithALineEnd) {
  struct Start {
    int row;
    int column;
  };
  for (const AdapterKind kind : {AdapterKind::Monochrome, AdapterKind::Cga, AdapterKind::EgaVga}) {
    for (const Start start : {Start{1, 1}, Start{23, 70}, Start{24, 1}, Start{24, 80}, Start{25, 1},
                              Start{25, 75}, Start{25, 80}}) {
      // The lengths surround the row width of 80: nothing, less than a row, exactly one, one more,
      // two rows and a line of 255.
      for (const std::size_t length : {0U, 6U, 80U, 81U, 160U, 255U}) {
        std::string line;
        for (std::size_t i = 0; i < length; ++i) {
          line += static_cast<char>('a' + i % 26);
        }
        // Both screens must get the same background and starting point, or the comparison of rows
        // and pixels would mean nothing.
        const auto prepare = [&](HeadlessScreen& h) {
          h.screen.setDisplayMode(kind);
          for (int row = 1; row <= 25; ++row) {
            h.screen.locate(row, 1);
            h.screen.printText("row " + std::to_string(row), PrintEnding::Stay);
          }
          h.screen.locate(start.row, start.column);
        };
        HeadlessScreen typed;
        prepare(typed);
        typed.device.type(line + "\r");
        EXPECT_EQ(typed.screen.lineInput(""), line);

        HeadlessScreen printed;
        prepare(printed);
        // Piece by piece up to the end of each row, so the fit rule never
        // moves a piece down early.
        std::string_view rest = line;
        // Cells left in the starting row, the cursor's own included: 11 from column 70, 1 from
        // column 80. Later rows have 80.
        int room = 81 - start.column;
        // Strictly greater, so a piece that exactly fills its row is left for the final print,
        // which adds the line end.
        while (rest.size() > static_cast<std::size_t>(room)) {
          printed.screen.printText(rest.substr(0, static_cast<std::size_t>(room)),
                                   PrintEnding::Stay);
          rest.remove_prefix(static_cast<std::size_t>(room));
          room = 80;
        }
        printed.screen.printText(rest, PrintEnding::EndLine);

        const auto where = ::testing::Message()
                           << "mode " << static_cast<int>(kind) << " from " << start.row << ","
                           << start.column << ", " << length << " characters";
        EXPECT_EQ(screenRows(typed.screen.model()), screenRows(printed.screen.model())) << where;
        // Comparing inside EXPECT_TRUE keeps a failure from dumping both rasters into the log.
        EXPECT_TRUE(typed.screen.model().raster.pixels == printed.screen.model().raster.pixels)
            << where;
        EXPECT_EQ(typed.cursorRow(), printed.cursorRow()) << where;
        EXPECT_EQ(typed.cursorColumn(), printed.cursorColumn()) << where;
      }
    }
  }
}

TEST_F(TypedInputTest, CtrlCBreaksOffTheLineAndEndsTheProgramAfterAKey) {
  h.screen.locate(5, 1);
  // Character 3 is the break. The x after it answers the "Hit any key" message, and the check for
  // no keys left shows that it was consumed.
  type({"12", "\x03", "x"});
  try {
    promptNumber("COUNT");
    FAIL() << "the break must end the program";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 130);
  }
  EXPECT_EQ(h.row(5), padded("COUNT? 12*Break*"));
  EXPECT_EQ(h.row(6), padded("Hit any key to return to system"));
  EXPECT_EQ(h.device.keysLeft(), 0U);
}

TEST(KeyboardTest, ReadKeyGivesQueuedKeysInOrderAndTheEmptyTextWhenNoneWaits) {
  HeadlessScreen h;
  EXPECT_EQ(h.screen.readKey(), "");
  h.device.type("a\r");
  h.device.press(keys::extendedKey(keys::Up));
  EXPECT_EQ(h.screen.readKey(), "a");
  EXPECT_EQ(h.screen.readKey(), "\r");
  const KeyText up = h.screen.readKey();
  // ASSERT stops the test here, since the next lines index both characters.
  ASSERT_EQ(up.size(), 2U);
  EXPECT_EQ(up[0], '\0');
  EXPECT_EQ(up[1], 72);
  EXPECT_EQ(h.screen.readKey(), "");
}

// A second look at an empty queue with nothing in between is a wait for a
// key: the device is asked to sleep with no deadline, which the headless
// device answers, having no keys left, by ending the test's script.
TEST(KeyboardTest, OnlyARepeatedEmptyPollWithNothingInBetweenSleepsUntilAKey) {
  struct Case {
    const char* between;
    void (*act)(ScreenServices&);
    bool sleeps;
  };
  const Case cases[] = {
      {"nothing", [](ScreenServices&) {}, true},
      {"a print", [](ScreenServices& s) { s.printText("x", PrintEnding::Stay); }, false},
      {"a pause", [](ScreenServices& s) { s.pause(10); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.between);
    HeadlessScreen h;
    // This first empty poll returns at once. With nothing in between the next one has to wait; a
    // print or a pause makes the next one count as a first look again.
    EXPECT_EQ(h.screen.readKey(), "");
    c.act(h.screen);
    if (c.sleeps) {
      EXPECT_THROW(h.screen.readKey(), ScriptExhausted);
    } else {
      EXPECT_EQ(h.screen.readKey(), "");
    }
  }
}

TEST(KeyboardTest, DrainingTheQueueEndsAndAKeyWaitCostsNoClockTime) {
  HeadlessScreen h;
  h.device.type("abc");
  int drained = 0;
  // The loop ends at its first empty poll, before a repeated one could turn into a wait.
  while (!h.screen.readKey().empty()) {
    ++drained;
  }
  EXPECT_EQ(drained, 3);
  h.device.type("k");
  EXPECT_EQ(h.screen.waitForKey(), "k");
  EXPECT_THROW(h.screen.waitForKey(), ScriptExhausted);
  // Neither the answered wait nor the one that ran out moved the simulated clock.
  EXPECT_EQ(h.device.now(), Milliseconds(0));
}

TEST(KeyboardTest, KeysTypedDuringAPauseStayQueued) {
  HeadlessScreen h;
  h.device.typeAhead("xy");
  h.screen.pause(3500);
  // The pause runs its full 3500 ms as a single piece although two keys are already waiting; they
  // neither shorten it nor get lost.
  ASSERT_EQ(h.device.pauses().size(), 1U);
  EXPECT_EQ(h.device.pauses()[0].length, Milliseconds(3500));
  EXPECT_EQ(h.device.now(), Milliseconds(3500));
  EXPECT_EQ(h.screen.readKey(), "x");
  EXPECT_EQ(h.screen.readKey(), "y");
}

TEST(KeyboardTest, WaitForEnterDiscardsOtherKeys) {
  HeadlessScreen h;
  h.device.type("ab\rc");
  h.device.press(keys::extendedKey(keys::F1));
  h.screen.waitForEnter();
  // The keys before Enter and Enter itself are gone, but what follows it stays queued.
  EXPECT_EQ(h.screen.readKey(), "c");
}

TEST(KeyboardTest, AQuitRequestEndsTheProgramWithStatusZero) {
  HeadlessScreen h;
  h.device.requestQuit();
  try {
    h.screen.waitForKey();
    FAIL();
  } catch (const ProgramEnd& end) {
    // A quit request surfaces as the same exception as the break, told apart by its status: 0
    // here, 130 there.
    EXPECT_EQ(end.status, 0);
  }
}

TEST(RandomTest, DrawsLieInTheUnitIntervalAndRepeatForTheSameSeed) {
  HeadlessScreen first;
  HeadlessScreen second;
  first.device.setTimeOfDay(123456);
  second.device.setTimeOfDay(123456);
  first.screen.seedFromClock();
  second.screen.seedFromClock();
  float smallest = 1;
  float largest = 0;
  for (int i = 0; i < 100000; ++i) {
    const float value = first.screen.randomUnit();
    // Both screens draw in step from equal clock times. ASSERT ends the loop at the first mismatch
    // instead of reporting up to 100000 of them.
    ASSERT_EQ(value, second.screen.randomUnit());
    ASSERT_GE(value, 0.0F);
    ASSERT_LT(value, 1.0F);
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
  }
  // About a hundred of the draws should fall below 0.001 and as many above 0.999. The clock times
  // are fixed, so the result doesn't vary between runs.
  EXPECT_LT(smallest, 0.001F);
  EXPECT_GT(largest, 0.999F);
  HeadlessScreen other;
  other.device.setTimeOfDay(123457);
  other.screen.seedFromClock();
  first.screen.seedFromClock();
  // Clock times that differ by a single unit must already give different values on the first draw
  // after seeding.
  EXPECT_NE(first.screen.randomUnit(), other.screen.randomUnit());
}

}  // namespace
}  // namespace twq
