// SPDX-License-Identifier: MIT
// The bytes terminals send for keys, decoded into PC key texts however the
// reads split them.
#include "devices/terminal/input/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/keys.h"

namespace twq {
namespace {

using keys::ScanCode;
using Keys = std::vector<KeyText>;

// Shorthand that keeps the tables of expected keys readable. It also takes bytes above 0x7F, such
// as '\x82', which stand for code page 437 characters.
KeyText character(char c) {
  return keys::characterKey(c);
}
// Shorthand for keys that have a scan code and no character. The Alt cases pass bare numbers, such
// as ScanCode{45} for Alt+x, where no named value is used.
KeyText extended(ScanCode code) {
  return keys::extendedKey(code);
}

struct DecoderCase {
  const char* name;
  // A std::string, so a case may hold a NUL byte. Such a case must give its length, as
  // std::string("\x01\x1a\x00x", 4) does, because construction from a plain literal stops at the
  // first NUL.
  std::string bytes;
  Keys expected;
};

// Every case is complete without a timeout: what it gives must not depend
// on where the reads split it.
const std::vector<DecoderCase>& decoderCases() {
  // Literals are broken in two where a hex digit follows a hex escape: "\xc3" "A" is two bytes,
  // while "\xc3A" would be read as a single escape. For the line-end rule, "\r\r\n\n" is CR, then
  // CR LF, then LF, which makes three Enters and not four.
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
      {"DEL is Backspace, BS then Delete",
       "\x7f\b",
       {character(keys::kBackspace), extended(ScanCode::Delete)}},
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
  };
  return cases;
}

// Feeds one decoder the bytes in cuts.size() + 1 reads and collects the keys of all of them. The
// bytes "\x1b[A" with cuts {1, 2} arrive as ESC, then [, then A. The cuts must ascend and stay
// within the bytes: the piece length is an unsigned difference, which would wrap for a descending
// cut.
Keys decodeInPieces(const std::string& bytes, const std::vector<std::size_t>& cuts) {
  KeyDecoder decoder;
  Keys keys;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    // A view with an explicit length, so NUL bytes inside a piece reach the decoder.
    decoder.feed(std::string_view(bytes).substr(from, cut - from), keys);
    from = cut;
  }
  // The rest after the last cut; without cuts this is the whole input in one read.
  decoder.feed(std::string_view(bytes).substr(from), keys);
  // Holds because the cases are complete, and would catch a decoder that gives the right keys but
  // still holds something back. EXPECT rather than ASSERT, since the function has to return a
  // value.
  EXPECT_FALSE(decoder.awaitingMore());
  return keys;
}

TEST(TerminalKeyDecoderTest, DecodesEachCaseInOneRead) {
  for (const DecoderCase& c : decoderCases()) {
    // An empty list of cuts means a single read.
    EXPECT_EQ(decodeInPieces(c.bytes, {}), c.expected) << c.name;
  }
}

TEST(TerminalKeyDecoderTest, DecodesEachCaseByteByByte) {
  for (const DecoderCase& c : decoderCases()) {
    std::vector<std::size_t> cuts;
    // Starts at 1 because a cut at 0 would only add an empty first read. Three bytes give the cuts
    // 1 and 2; a one-byte case gives none and is fed whole.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      cuts.push_back(cut);
    }
    EXPECT_EQ(decodeInPieces(c.bytes, cuts), c.expected) << c.name;
  }
}

TEST(TerminalKeyDecoderTest, DecodesEachCaseSplitAnywhereIntoTwoReads) {
  for (const DecoderCase& c : decoderCases()) {
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      // The braces make a vector with the single element cut, not one of that many zeros. Each
      // split gets a fresh decoder, so no state is carried from one cut to the next.
      EXPECT_EQ(decodeInPieces(c.bytes, {cut}), c.expected) << c.name << ", cut at " << cut;
    }
  }
}

TEST(TerminalKeyDecoderTest, ALoneEscapeWaitsForTheTimeoutAndIsThenTheEscapeKey) {
  KeyDecoder decoder;
  Keys keys;
  // The 'a' comes out at once, while the ESC is held: it may be the Escape key or the first byte
  // of a sequence that the next read continues.
  decoder.feed("a\x1b", keys);
  EXPECT_EQ(keys, Keys{character('a')});
  EXPECT_TRUE(decoder.awaitingMore());
  decoder.timeOut(keys);
  // The extra parentheses keep the preprocessor from taking the comma inside the braces for one
  // between macro arguments.
  EXPECT_EQ(keys, (Keys{character('a'), character(keys::kEscape)}));
  EXPECT_FALSE(decoder.awaitingMore());
  // The time-out has settled the ESC, so these two bytes no longer complete a cursor key and are
  // typed as they stand.
  decoder.feed("[A", keys);
  EXPECT_EQ(keys, (Keys{character('a'), character(keys::kEscape), character('['), character('A')}));
}

TEST(TerminalKeyDecoderTest, ASequenceCutOffByTheTimeoutIsDropped) {
  KeyDecoder decoder;
  Keys keys;
  decoder.feed("\x1b[1;", keys);
  EXPECT_TRUE(decoder.awaitingMore());
  // Unlike a lone ESC, a sequence already begun gives no key when its time is up, not even Escape.
  decoder.timeOut(keys);
  EXPECT_TRUE(keys.empty());
  // If the cut-off sequence were still open, this 'z' would be taken for its final byte and lost.
  decoder.feed("z", keys);
  EXPECT_EQ(keys, Keys{character('z')});
}

TEST(TerminalKeyDecoderTest, TheTimeoutDoesNotCutACharacterOrWaitWithoutAnEscape) {
  KeyDecoder decoder;
  Keys keys;
  // The first byte of the two-byte UTF-8 form of U+00E9. An unfinished character is not reported
  // as awaited, since that state concerns what follows an ESC.
  decoder.feed("\xc3", keys);
  EXPECT_FALSE(decoder.awaitingMore());
  decoder.timeOut(keys);
  // The first byte must have outlived the time-out: C3 A9 together make U+00E9, which is 0x82 in
  // code page 437.
  decoder.feed("\xa9", keys);
  EXPECT_EQ(keys, Keys{character('\x82')});
}

TEST(TerminalKeyDecoderTest, TheEraseCharacterIsBackspaceAndTheOtherOfBsAndDelDelete) {
  struct Case {
    char erase;
    Keys expected;
  };
  // Both cases feed DEL and then BS. With DEL as the erase character that is Backspace, Delete;
  // with BS as the erase character the same bytes are Delete, Backspace.
  const Case cases[] = {
      {'\x7f', {character(keys::kBackspace), extended(ScanCode::Delete)}},
      {'\b', {extended(ScanCode::Delete), character(keys::kBackspace)}},
  };
  for (const Case& c : cases) {
    TerminalCapabilities capabilities;
    capabilities.eraseByte = c.erase;
    KeyDecoder decoder(capabilities);
    Keys keys;
    decoder.feed("\x7f\b", keys);
    // Printed as a number, because both erase characters are unprintable.
    EXPECT_EQ(keys, c.expected) << int{c.erase};
  }
}

TEST(TerminalKeyDecoderTest, TheTerminalsOwnKeyStringsComeFirst) {
  TerminalCapabilities capabilities;
  // The first string would otherwise be close to the built-in F1 form and the last to the
  // keypad's, so a wrong order of lookup shows in the keys.
  capabilities.keys = {{"\x1b[P", extended(ScanCode::Delete)},
                       {"\x1b[4h", extended(ScanCode::Insert)},
                       {"\x1bOw", extended(ScanCode::Home)}};
  // The last two sequences are not in the terminal's own list and must still reach the built-in
  // meanings: ESC [ 1 ; 2 P is F1 and ESC O x is the keypad's 8.
  const std::string bytes = "\x1b[P\x1b[4h\x1bOw\x1b[1;2P\x1bOx";
  const Keys expected{extended(ScanCode::Delete), extended(ScanCode::Insert),
                      extended(ScanCode::Home), extended(ScanCode::F1), character('8')};
  // Runs from 0 to the full size inclusive, so an empty first read and an empty second read are
  // tried as well.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    KeyDecoder decoder(capabilities);
    Keys keys;
    decoder.feed(std::string_view(bytes).substr(0, cut), keys);
    decoder.feed(std::string_view(bytes).substr(cut), keys);
    EXPECT_EQ(keys, expected) << "cut at " << cut;
  }
}

TEST(TerminalKeyDecoderTest, SaysWhetherALoneEscapeOrTheRestOfASequenceIsAwaited) {
  struct Case {
    std::string bytes;
    KeyDecoder::Awaiting expected;
  };
  // After ESC ESC the first has already become the Escape key and the second is the one awaited.
  // The two bytes E2 94 begin a three-byte character, which counts as nothing awaited.
  const Case cases[] = {
      {"", KeyDecoder::Awaiting::Nothing},        {"x", KeyDecoder::Awaiting::Nothing},
      {"\x1b", KeyDecoder::Awaiting::Escape},     {"\x1b[", KeyDecoder::Awaiting::Sequence},
      {"\x1bO", KeyDecoder::Awaiting::Sequence},  {"\x1b[1;5", KeyDecoder::Awaiting::Sequence},
      {"\x1b[[", KeyDecoder::Awaiting::Sequence}, {"\x1b[D", KeyDecoder::Awaiting::Nothing},
      {"\x1b\x1b", KeyDecoder::Awaiting::Escape}, {"\xe2\x94", KeyDecoder::Awaiting::Nothing},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    Keys keys;
    decoder.feed(c.bytes, keys);
    // PrintToString writes control bytes as escapes; sent raw, they could act on the terminal that
    // shows the failure.
    EXPECT_EQ(decoder.awaiting(), c.expected) << testing::PrintToString(c.bytes);
  }
}

TEST(TerminalKeyDecoderTest, TheSuspendCharacterAsksToStopAndIsNoKey) {
  TerminalCapabilities capabilities;
  capabilities.suspendByte = '\x1a';
  KeyDecoder decoder(capabilities);
  Keys keys;
  decoder.feed("a\x1a", keys);
  EXPECT_EQ(keys, Keys{character('a')});
  EXPECT_TRUE(decoder.takeSuspendRequest());
  // Taking the request clears it, so one suspend character leads to one stop.
  EXPECT_FALSE(decoder.takeSuspendRequest());
  // Without a suspend character, Ctrl+Z is only an ignored control.
  KeyDecoder plain;
  plain.feed("\x1a", keys);
  EXPECT_FALSE(plain.takeSuspendRequest());
}

TEST(TerminalKeyDecoderTest, InAnEightBitCharacterSetTheUpperHalfTypesNothing) {
  TerminalCapabilities capabilities;
  capabilities.characters = CharacterSet::EightBit;
  KeyDecoder decoder(capabilities);
  Keys keys;
  // C3 A9 must not be joined into U+00E9 here: in this set they are two separate upper-half bytes,
  // and both are dropped like the E9 before them.
  decoder.feed(
      "\xe9"
      "1\xc3\xa9",
      keys);
  EXPECT_EQ(keys, Keys{character('1')});
}

}  // namespace
}  // namespace twq
