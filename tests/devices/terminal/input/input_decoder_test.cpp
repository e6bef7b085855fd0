// SPDX-License-Identifier: MIT
// The bytes terminals send, decoded into PC key texts and the terminal's
// answers however the reads split them.
#include "devices/terminal/input/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/keys.h"

namespace twq {
namespace {

using keys::ScanCode;
using Keys = std::vector<KeyText>;

// The argument is a code page 437 byte, not Unicode, so an expected e-acute is written '\x82'.
KeyText character(char c) {
  return keys::characterKey(c);
}
// Keys without a name in ScanCode are given by number, as in ScanCode{45} for Alt+X.
KeyText extended(ScanCode code) {
  return keys::extendedKey(code);
}

struct DecoderCase {
  const char* name;
  // A std::string, because a case may contain a zero byte; such a literal needs its length given,
  // or it would end at the zero. Some literals are split in two because a hex escape takes in
  // every hex digit after it: "\xc3" and "A" written together would be read as one escape, \xc3A.
  std::string bytes;
  // The keys in the order typed. A case whose bytes should type nothing carries an ordinary
  // character at its end, which proves that the decoder has recovered and swallowed no more than
  // it should.
  Keys expected;
};

// Every case is complete without a timeout: what it gives must not depend
// on where the reads split it.
const std::vector<DecoderCase>& decoderCases() {
  // Built at the first call and shared by the tests that go through it. Some cases need counting:
  // "\r\r\n\n" is a CR, a CR LF pair and an LF, so three Enters. Others turn on the byte after a
  // '$': in "\x1b[3$a" the key ends at the '$' and the a is typed, while "\x1b[4;1$y" is an answer
  // and types nothing. The overlong forms \xe0\x81\x81 and \xc1\x81 would both come out as 0x41,
  // an A, if their length were not checked.
  static const std::vector<DecoderCase> cases{
      {"printable",
       "a7Z ~",
       {character('a'), character('7'), character('Z'), character(' '), character('~')}},
      {"carriage return is Enter", "\r", {character(keys::kEnter)}},
      {"line feed is Enter", "\n", {character(keys::kEnter)}},
      {"CR LF is one Enter", "\r\n", {character(keys::kEnter)}},
      {"two Enters stay two",
       "\r\r\n\n",
       {character(keys::kEnter), character(keys::kEnter), character(keys::kEnter)}},
      {"DEL and BS (Ctrl+H) are both Backspace",
       "\x7f\b",
       {character(keys::kBackspace), character(keys::kBackspace)}},
      {"tab", "\t", {character(keys::kTab)}},
      {"Ctrl+C arrives as a key", "\x03", {character(keys::kBreak)}},
      {"other control characters are no keys", std::string("\x01\x1a\x00x", 4), {character('x')}},
      {"UTF-8 to code page 437",
       "\xc3\xa9\xe2\x94\x82\xc3\x9c",
       {character('\x82'), character('\xb3'), character('\x9a')}},
      {"characters code page 437 lacks are ignored",
       "\xe2\x82\xac"
       "b\xf0\x9f\x98\x80",
       {character('b')}},
      {"broken UTF-8 is dropped, the next byte kept",
       "\xc3"
       "A\x80\xff"
       "B",
       {character('A'), character('B')}},
      {"xterm cursor keys",
       "\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F",
       {extended(ScanCode::Up), extended(ScanCode::Down), extended(ScanCode::Right),
        extended(ScanCode::Left), extended(ScanCode::Home), extended(ScanCode::End)}},
      {"modified cursor keys",
       "\x1b[1;5A\x1b[1;2D\x1b[1;3F",
       {extended(ScanCode::Up), extended(ScanCode::Left), extended(ScanCode::End)}},
      {"application cursor keys",
       "\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF",
       {extended(ScanCode::Up), extended(ScanCode::Down), extended(ScanCode::Right),
        extended(ScanCode::Left), extended(ScanCode::Home), extended(ScanCode::End)}},
      {"F1-F4 in SS3 and CSI forms",
       "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[1;2P\x1b[1;5S",
       {extended(ScanCode::F1), extended(ScanCode::F2), extended(ScanCode::F3),
        extended(ScanCode::F4), extended(ScanCode::F1), extended(ScanCode::F4)}},
      {"VT220 editing keys",
       "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
       {extended(ScanCode::Home), extended(ScanCode::Insert), extended(ScanCode::Delete),
        extended(ScanCode::End), extended(ScanCode::PageUp), extended(ScanCode::PageDown)}},
      {"VT220 function keys",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"
       "\x1b[23~\x1b[24~",
       {extended(ScanCode::F1), extended(ScanCode::F2), extended(ScanCode::F3),
        extended(ScanCode::F4), extended(ScanCode::F5), extended(ScanCode::F6),
        extended(ScanCode::F7), extended(ScanCode::F8), extended(ScanCode::F9),
        extended(ScanCode::F10), extended(ScanCode::F11), extended(ScanCode::F12)}},
      {"modified numbered keys",
       "\x1b[3;5~\x1b[24;2~",
       {extended(ScanCode::Delete), extended(ScanCode::F12)}},
      {"rxvt Home, End and modified keys",
       "\x1b[7~\x1b[8~\x1b[5^\x1b[2$\x1b[a\x1bOd",
       {extended(ScanCode::Home), extended(ScanCode::End), extended(ScanCode::PageUp),
        extended(ScanCode::Insert), extended(ScanCode::Up), extended(ScanCode::Left)}},
      {"rxvt's shifted editing keys end in $, cut by the next key",
       "\x1b[2$\x1b[3$\x1b[5$\x1b[6$\x1b[7$\x1b[8$\r",
       {extended(ScanCode::Insert), extended(ScanCode::Delete), extended(ScanCode::PageUp),
        extended(ScanCode::PageDown), extended(ScanCode::Home), extended(ScanCode::End),
        character(keys::kEnter)}},
      {"what follows rxvt's $ at once is typed after the key",
       "\x1b[3$a\x1b[2$ b\x1b[8$~",
       {extended(ScanCode::Delete), character('a'), extended(ScanCode::Insert), character(' '),
        character('b'), extended(ScanCode::End), character('~')}},
      {"rxvt's shifted cursor keys",
       "\x1b[a\x1b[b\x1b[c\x1b[d",
       {extended(ScanCode::Up), extended(ScanCode::Down), extended(ScanCode::Right),
        extended(ScanCode::Left)}},
      {"answers with a $ are no keys",
       "\x1b[?2026;2$y\x1b[?1;0$y\x1b[4;1$y\x1b[$y"
       "z",
       {character('z')}},
      {"Linux console F1-F5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {extended(ScanCode::F1), extended(ScanCode::F2), extended(ScanCode::F3),
        extended(ScanCode::F4), extended(ScanCode::F5)}},
      {"application keypad",
       "\x1bOq\x1bOy\x1bOM",
       {character('1'), character('9'), character(keys::kEnter)}},
      {"unknown sequences are swallowed whole",
       "\x1b[99~\x1b[Z\x1b[?1;2c\x1b[200~\x1b[E\x1bOz\x1b[[Z\x1b[2A"
       "x",
       {character('x')}},
      {"an overlong sequence is swallowed",
       "\x1b[" + std::string(40, '1') + "~y",
       {character('y')}},
      {"keys keep their order around sequences",
       "a\x1b[Ab\x1b[3~c",
       {character('a'), extended(ScanCode::Up), character('b'), extended(ScanCode::Delete),
        character('c')}},
      {"Alt+key is Escape and the key at once, an extended key",
       "\x1b"
       "x\x1b"
       "1\x1bQ\x1b=",
       {extended(ScanCode{45}), extended(ScanCode{120}), extended(ScanCode{16}),
        extended(ScanCode{131})}},
      {"Alt with a key the PC has no Alt code for is no key", "\x1b/\x1b\"z", {character('z')}},
      {"Escape followed by a control character",
       "\x1b\r",
       {character(keys::kEscape), character(keys::kEnter)}},
      {"Escape followed by a sequence",
       "\x1b\x1b[B",
       {character(keys::kEscape), extended(ScanCode::Down)}},
      {"a control character ends an unfinished sequence", "\x1b[1\r", {character(keys::kEnter)}},
      {"overlong forms and halves of UTF-16 pairs type nothing",
       "\xe0\x81\x81\xc1\x81\xed\xa0\x80"
       "c",
       {character('c')}},
      {"strings are no keys",
       "\x1b]11;rgb:0000/0000/0000\x07"
       "a\x1bP1$r0m\x1b\\b\x1b_Gi=1;OK\x1b\\c",
       {character('a'), character('b'), character('c')}},
      {"CAN drops a string and is no key", "\x1b_Gi=31\x18z", {character('z')}},
      {"a control drops a CSI begun",
       "\x1b[1;5\x1bOP\x1b[?1;0\t",
       {extended(ScanCode::F1), character(keys::kTab)}},
      {"an ESC inside a string that does not end it begins a key",
       "\x1b_Gi=31\x1bx\x1b[B",
       {extended(ScanCode{45}), extended(ScanCode::Down)}},
  };
  return cases;
}

// The cuts are offsets into the bytes and must rise without passing the end, since each piece runs
// from the previous cut to the next one. With no cuts, the loop is skipped and the bytes go in as
// one read.
Keys decodeInPieces(const std::string& bytes, const std::vector<std::size_t>& cuts) {
  InputDecoder decoder;
  // The decoder adds to this list at each feed, so the keys of all pieces end up in one sequence
  // to compare.
  Keys keys;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    decoder.feed(std::string_view(bytes).substr(from, cut - from), keys);
    from = cut;
  }
  decoder.feed(std::string_view(bytes).substr(from), keys);
  // Holds the table to its promise: a case that still waited here would depend on a timeout, and
  // its last key could be missing from the result.
  EXPECT_FALSE(decoder.awaitingMore());
  return keys;
}

TEST(InputDecoderTest, DecodesEachCaseInOneRead) {
  for (const DecoderCase& c : decoderCases()) {
    EXPECT_EQ(decodeInPieces(c.bytes, {}), c.expected) << c.name;
  }
}

TEST(InputDecoderTest, DecodesEachCaseByteByByte) {
  for (const DecoderCase& c : decoderCases()) {
    std::vector<std::size_t> cuts;
    // Starts at 1 and stops before the size, so that no piece is empty. For the three bytes of
    // "\x1b[A" the cuts are 1 and 2, which makes three reads of one byte.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      cuts.push_back(cut);
    }
    EXPECT_EQ(decodeInPieces(c.bytes, cuts), c.expected) << c.name;
  }
}

TEST(InputDecoderTest, DecodesEachCaseSplitAnywhereIntoTwoReads) {
  for (const DecoderCase& c : decoderCases()) {
    // Each cut is a run of its own with a new decoder, so "\x1b[A" is decoded twice, as 1+2 and as
    // 2+1 bytes. Unlike the byte by byte test, this one resumes a begun sequence with several
    // bytes in the same read.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      EXPECT_EQ(decodeInPieces(c.bytes, {cut}), c.expected) << c.name << ", cut at " << cut;
    }
  }
}

// The answers to the queries at start, among keys typed meanwhile: found
// however the reads split them, in both character sets, and never typed.
struct AnswerCase {
  const char* name;
  std::string bytes;
  // What the decoder must hold after the last byte; {} means that nothing in the bytes counted as
  // an answer.
  QueryAnswers answers;
  // What must be typed in spite of the answers. An answer that leaked through as characters would
  // show up here.
  Keys keys;
};

// The device attributes are the answer that starts with ESC [ ? and ends in c. Its arrival is
// noted whether or not sixel is among them, so a terminal without pictures still sets
// attributesArrived. Sixel is the number 4 after the first number: "\x1b[?63;4c" has it.
QueryAnswers attributes(bool sixel) {
  QueryAnswers answers;
  answers.attributesArrived = true;
  answers.sixel = sixel;
  return answers;
}

// Cells are written width first, while the terminal sends the height first: "\x1b[6;17;8t" is
// expected as {8, 17}. All three fields are overwritten, so a limit or kitty flag left out goes
// back to its default; the other answers pass through unchanged, which lets this wrap
// attributes().
QueryAnswers with(QueryAnswers answers, CellPixels cell, PictureLimit limit = {},
                  bool kitty = false) {
  answers.cell = cell;
  answers.graphicsLimit = limit;
  answers.kitty = kitty;
  return answers;
}

// The colour is expected as the text the terminal sent, without its numbers being parsed, so
// "rgb:00/ff/00" and "rgb:0000/ffff/0000" would be different answers.
QueryAnswers cursorColour(QueryAnswers answers, std::string colour) {
  answers.cursorColour = std::move(colour);
  return answers;
}

const std::vector<AnswerCase>& answerCases() {
  static const std::vector<AnswerCase> cases{
      {"nothing", "", {}, {}},
      {"xterm -ti vt340", "\x1b[?63;1;2;4;6;9;15;16;22;28c", attributes(true), {}},
      {"plain xterm", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", attributes(false), {}},
      {"kitty",
       "\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[?62;c",
       with(attributes(false), {9, 18}, {}, true),
       {}},
      {"kitty's answer ended by BEL", "\x1b_Gi=31;OK\x07", with({}, {}, {}, true), {}},
      {"kitty's answer cut by CAN", "\x1b_Gi=31;OK\x18", {}, {}},
      {"kitty refusing", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;c", attributes(false), {}},
      {"an answer about another image", "\x1b_Gi=7;OK\x1b\\", {}, {}},
      {"mlterm", "\x1b[6;17;8t\x1b[?63;1;2;3;4;7;29c", with(attributes(true), {8, 17}), {}},
      // The class number 4 alone is no sixel attribute.
      {"class four", "\x1b[?4;6c", attributes(false), {}},
      {"st", "\x1b[?6c", attributes(false), {}},
      {"huge numbers",
       "\x1b[6;99999999999;4t\x1b[?99999999999999;4c",
       with(attributes(true), {4, 99'999}),
       {}},
      {"xterm's sixel limit",
       "\x1b[?2;0;1000;1000S\x1b[?63;4c",
       with(attributes(true), {}, {1000, 1000}),
       {}},
      {"no sixel limit to tell", "\x1b[?2;3;0;0S", {}, {}},
      {"mlterm's failure for another item", "\x1b[?1;3;0S", {}, {}},
      {"keys around",
       "y\x1b[?6cn\r",
       attributes(false),
       {character('y'), character('n'), character(keys::kEnter)}},
      {"a cursor key before the answer",
       "\x1b[A\x1b[?1;2c",
       attributes(false),
       {extended(ScanCode::Up)}},
      {"xterm's cursor colour",
       "\x1b]12;rgb:ffff/0000/0000\x1b\\\x1b[?64;1c",
       cursorColour(attributes(false), "rgb:ffff/0000/0000"),
       {}},
      {"urxvt's cursor colour ended by BEL",
       "\x1b]12;rgb:00/ff/00\x07",
       cursorColour({}, "rgb:00/ff/00"),
       {}},
      // It would go back to the terminal at the end as it came.
      {"a cursor colour with other characters is no colour",
       "\x1b]12;red$(x);\x07x",
       {},
       {character('x')}},
      {"the cursor colour query echoed is no colour", "\x1b]12;?\x1b\\", {}, {}},
      {"every answer between keys",
       "1\x1b_Gi=31;OK\x1b\\\x1b[6;17;8t\x1b[?2;0;800;480S\x1b[?63;1;2;4c2",
       with(attributes(true), {8, 17}, {800, 480}, true),
       {character('1'), character('2')}},
  };
  return cases;
}

// Both results of one run, handed back together because the decoder that holds the answers ends
// with the function.
struct Decoded {
  Keys keys;
  QueryAnswers answers;
};

// Cuts the bytes as decodeInPieces does, under the same rule for the cuts, but with a decoder told
// which character set the terminal uses.
Decoded decodeAnswersInPieces(const std::string& bytes, const std::vector<std::size_t>& cuts,
                              CharacterSet characters) {
  TerminalCapabilities capabilities;
  // Must be set before the decoder is built, since the constructor is where it receives the
  // capabilities.
  capabilities.characters = characters;
  InputDecoder decoder(capabilities);
  Decoded decoded;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    decoder.feed(std::string_view(bytes).substr(from, cut - from), decoded.keys);
    from = cut;
  }
  decoder.feed(std::string_view(bytes).substr(from), decoded.keys);
  // No answer leaves the decoder waiting, which would hold the next key back.
  EXPECT_FALSE(decoder.awaitingMore());
  // Taken after the last feed, because an answer may be completed by the final piece.
  decoded.answers = decoder.answers();
  return decoded;
}

TEST(InputDecoderTest, FindsTheAnswersAndTypesOnlyTheKeys) {
  // The answers consist of ASCII bytes alone, so the character set must make no difference to them
  // or to the keys around them.
  for (const CharacterSet characters : {CharacterSet::Utf8, CharacterSet::EightBit}) {
    for (const AnswerCase& c : answerCases()) {
      // In one read, byte by byte, and split anywhere into two reads.
      std::vector<std::vector<std::size_t>> splits{{}, {}};
      // The first list stays empty for the single read, the second collects the cuts for reading
      // byte by byte, and each later list holds one cut. Four bytes give {}, {1,2,3}, {1}, {2} and
      // {3}. The case without bytes never enters the loop and is simply run twice.
      for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
        splits[1].push_back(cut);
        splits.push_back({cut});
      }
      for (const std::vector<std::size_t>& cuts : splits) {
        const Decoded decoded = decodeAnswersInPieces(c.bytes, cuts, characters);
        EXPECT_EQ(decoded.answers, c.answers) << c.name << ", " << cuts.size() << " cuts";
        EXPECT_EQ(decoded.keys, c.keys) << c.name << ", " << cuts.size() << " cuts";
      }
    }
  }
}

TEST(InputDecoderTest, AnAnswerCutOffByTheTimeoutIsNeitherAnAnswerNorKeys) {
  InputDecoder decoder;
  Keys keys;
  // The answer lacks its final c. The 4 has already arrived, yet nothing may be noted until the
  // sequence is complete.
  decoder.feed("\x1b[?63;4", keys);
  EXPECT_TRUE(decoder.awaitingMore());
  decoder.timeOut(keys);
  // The timeout has ended the sequence, so a c that comes late is an ordinary key and no longer
  // completes the answer.
  decoder.feed("c", keys);
  EXPECT_EQ(keys, Keys{character('c')});
  EXPECT_FALSE(decoder.answers().attributesArrived);
}

TEST(InputDecoderTest, ALoneEscapeWaitsForTheTimeoutAndIsThenTheEscapeKey) {
  InputDecoder decoder;
  Keys keys;
  decoder.feed("a\x1b", keys);
  // The a is handed over at once; only the ESC is held back, because it may begin a sequence.
  EXPECT_EQ(keys, Keys{character('a')});
  EXPECT_TRUE(decoder.awaitingMore());
  decoder.timeOut(keys);
  EXPECT_EQ(keys, (Keys{character('a'), character(keys::kEscape)}));
  EXPECT_FALSE(decoder.awaitingMore());
  // Once the ESC has been given out as a key, the same bytes that would have made Cursor Up are
  // two typed characters.
  decoder.feed("[A", keys);
  EXPECT_EQ(keys, (Keys{character('a'), character(keys::kEscape), character('['), character('A')}));
}

// rxvt's keys ending in '$' are whole when nothing follows them in time;
// the beginnings of anything else are dropped.
TEST(InputDecoderTest, TheTimeoutCompletesOnlyWholeKeys) {
  // A key can be complete at '$' when one editing number stands before it. A question mark, as in
  // "\x1b[?2026;2$", marks the beginning of an answer, and that is dropped. A space after the '$'
  // does not settle the matter, since it could belong to a sequence as well: "\x1b[8$ " gives End
  // and the space only at the timeout.
  const struct {
    std::string bytes;
    Keys keys;
  } cases[] = {
      {"\x1b[2$", {extended(ScanCode::Insert)}},
      {"\x1b[3$", {extended(ScanCode::Delete)}},
      {"\x1b[7$", {extended(ScanCode::Home)}},
      {"\x1b[8$ ", {extended(ScanCode::End), character(' ')}},
      {"\x1b[?2026;2$", {}},
      {"\x1b[1;5", {}},
      {"\x1b[[", {}},
      {"\x1bO", {}},
      {"\x1b_Gi=31;OK", {}},
  };
  for (const auto& c : cases) {
    InputDecoder decoder;
    Keys keys;
    decoder.feed(c.bytes, keys);
    // Nothing may come out before the timeout, not even for the whole keys, because the next byte
    // could still turn them into something else.
    EXPECT_TRUE(keys.empty()) << testing::PrintToString(c.bytes);
    decoder.timeOut(keys);
    EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.bytes);
    EXPECT_FALSE(decoder.awaitingMore());
    // The timeout must not complete an answer either: "\x1b_Gi=31;OK" has its full text but not
    // its end, so it does not count as kitty's.
    EXPECT_EQ(decoder.answers(), QueryAnswers{}) << testing::PrintToString(c.bytes);
  }
}

TEST(InputDecoderTest, ASequenceCutOffByTheTimeoutIsDropped) {
  InputDecoder decoder;
  Keys keys;
  decoder.feed("\x1b[1;", keys);
  EXPECT_TRUE(decoder.awaitingMore());
  decoder.timeOut(keys);
  EXPECT_TRUE(keys.empty());
  // Shows that the timeout has cleared the begun sequence: otherwise the z would be taken as its
  // final byte and lost.
  decoder.feed("z", keys);
  EXPECT_EQ(keys, Keys{character('z')});
}

TEST(InputDecoderTest, TheTimeoutDoesNotCutACharacterOrWaitWithoutAnEscape) {
  InputDecoder decoder;
  Keys keys;
  // The first of the two bytes of e-acute. No ESC is involved, so the decoder reports no wait,
  // though it does remember the byte.
  decoder.feed("\xc3", keys);
  EXPECT_FALSE(decoder.awaitingMore());
  // A timeout that comes anyway must leave the half character alone, so that \xa9 in the next read
  // can complete it to '\x82'.
  decoder.timeOut(keys);
  decoder.feed("\xa9", keys);
  EXPECT_EQ(keys, Keys{character('\x82')});
}

// Whichever of BS and DEL a terminal's Backspace sends, and whatever its
// key strings: only Delete's own sequence deletes forwards.
TEST(InputDecoderTest, BsAndDelEraseBackwardsAndDeleteIsItsOwnSequence) {
  // This terminal names another string as its Delete key. The common "\x1b[3~" must go on working
  // beside it.
  const std::vector<KeyString> ownDelete{{"\x1b[P", extended(ScanCode::Delete)}};
  for (const CharacterSet characters : {CharacterSet::Utf8, CharacterSet::EightBit}) {
    for (const std::vector<KeyString>& own : {std::vector<KeyString>{}, ownDelete}) {
      TerminalCapabilities capabilities;
      capabilities.characters = characters;
      capabilities.keys = own;
      InputDecoder decoder(capabilities);
      Keys keys;
      // \b and \x08 are the same byte, sent before and after Delete's sequence, so a decoder that
      // changed its reading of BS on seeing Delete would fail at the last key.
      decoder.feed("\b\x7f\x1b[3~\x08", keys);
      EXPECT_EQ(keys, (Keys{character(keys::kBackspace), character(keys::kBackspace),
                            extended(ScanCode::Delete), character(keys::kBackspace)}))
          << own.size();
    }
  }
}

TEST(InputDecoderTest, TheTerminalsOwnKeyStringsComeFirst) {
  TerminalCapabilities capabilities;
  // The third string lies in the range of the application keypad, so it shows that the terminal's
  // own strings win over the built-in meanings.
  capabilities.keys = {{"\x1b[P", extended(ScanCode::Delete)},
                       {"\x1b[4h", extended(ScanCode::Insert)},
                       {"\x1bOw", extended(ScanCode::Home)}};
  // The last two sequences are not among the own strings and resemble them: "\x1b[1;2P" also ends
  // in P and "\x1bOx" differs from "\x1bOw" in one letter. They must keep their usual meanings, F1
  // and 8, so an own string has to match as a whole.
  const std::string bytes = "\x1b[P\x1b[4h\x1bOw\x1b[1;2P\x1bOx";
  const Keys expected{extended(ScanCode::Delete), extended(ScanCode::Insert),
                      extended(ScanCode::Home), extended(ScanCode::F1), character('8')};
  // Runs from 0 up to and including the size, so the first or the second read may be empty, which
  // must change nothing. The 19 bytes give 20 runs.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    InputDecoder decoder(capabilities);
    Keys keys;
    decoder.feed(std::string_view(bytes).substr(0, cut), keys);
    decoder.feed(std::string_view(bytes).substr(cut), keys);
    EXPECT_EQ(keys, expected) << "cut at " << cut;
  }
}

TEST(InputDecoderTest, SaysWhetherALoneEscapeOrTheRestOfASequenceIsAwaited) {
  struct Case {
    std::string bytes;
    // A finer answer than awaitingMore(), which is true both for a lone ESC and for a begun
    // sequence.
    InputDecoder::Awaiting expected;
  };
  // After two ESCs it is the second that is awaited, since the first can only be the Escape key by
  // then. Half a UTF-8 character counts as nothing awaited, because no timeout has to settle it. A
  // '$' is waited for like a lone ESC only after a single number that names a key: 2 does, 99 does
  // not, and "2;5" has a number too many.
  const Case cases[] = {
      {"", InputDecoder::Awaiting::Nothing},
      {"x", InputDecoder::Awaiting::Nothing},
      {"\x1b", InputDecoder::Awaiting::Escape},
      {"\x1b[", InputDecoder::Awaiting::Sequence},
      {"\x1bO", InputDecoder::Awaiting::Sequence},
      {"\x1b[1;5", InputDecoder::Awaiting::Sequence},
      {"\x1b[[", InputDecoder::Awaiting::Sequence},
      {"\x1b[D", InputDecoder::Awaiting::Nothing},
      {"\x1b\x1b", InputDecoder::Awaiting::Escape},
      {"\xe2\x94", InputDecoder::Awaiting::Nothing},
      // rxvt's keys ending in '$' may be whole: waited for as a lone ESC.
      {"\x1b[2$", InputDecoder::Awaiting::Escape},
      {"\x1b[?2026;2$", InputDecoder::Awaiting::Sequence},
      {"\x1b[2;5$", InputDecoder::Awaiting::Sequence},
      {"\x1b[99$", InputDecoder::Awaiting::Sequence},
  };
  for (const Case& c : cases) {
    InputDecoder decoder;
    Keys keys;
    decoder.feed(c.bytes, keys);
    EXPECT_EQ(decoder.awaiting(), c.expected) << testing::PrintToString(c.bytes);
  }
}

TEST(InputDecoderTest, TheSuspendCharacterAsksToStopAndIsNoKey) {
  TerminalCapabilities capabilities;
  // Ctrl+Z, which the terminal's settings may or may not use to suspend a program, so the decoder
  // has to be told.
  capabilities.suspendByte = '\x1a';
  InputDecoder decoder(capabilities);
  Keys keys;
  decoder.feed("a\x1a", keys);
  EXPECT_EQ(keys, Keys{character('a')});
  EXPECT_TRUE(decoder.takeSuspendRequest());
  // Taking the request also clears it, so one press stops the program once.
  EXPECT_FALSE(decoder.takeSuspendRequest());
  // Without a suspend character, Ctrl+Z is only an ignored control.
  InputDecoder plain;
  plain.feed("\x1a", keys);
  EXPECT_FALSE(plain.takeSuspendRequest());
}

TEST(InputDecoderTest, InAnEightBitCharacterSetTheUpperHalfTypesNothing) {
  TerminalCapabilities capabilities;
  capabilities.characters = CharacterSet::EightBit;
  InputDecoder decoder(capabilities);
  Keys keys;
  // \xe9 is e-acute in Latin-1 and \xc3\xa9 is the same letter in UTF-8; neither is typed here, as
  // bytes from 0x80 up have no known meaning without the exact character set. The 1 between them
  // must survive, so \xe9 may not be taken as the start of a longer character. The literal is
  // split because 1 is a hex digit.
  decoder.feed(
      "\xe9"
      "1\xc3\xa9",
      keys);
  EXPECT_EQ(keys, Keys{character('1')});
}

}  // namespace
}  // namespace twq
