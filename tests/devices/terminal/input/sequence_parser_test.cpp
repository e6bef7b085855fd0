// SPDX-License-Identifier: MIT
// The terminal's bytes cut into characters, controls, escape sequences and
// strings, however the reads split them.
#include "devices/terminal/input/sequence_parser.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace twq {
namespace {

using Kind = Sequence::Kind;

// One line per sequence, in the terms of the grammar: "a", "U+00E9", "^M",
// "ESC" (a lone ESC), "ESC x", "CSI ?62;4 c", "SS3 P", "LINUX A",
// "DCS 1 $ r [0m]", "OSC [0;title]", "APC [Gi=31;OK]", with "<cut>" for one
// cut before its end and "..." for an overlong one.
std::string describe(const Sequence& sequence) {
  std::string text;
  // Puts one space before each part that is not empty and leaves out the rest. An intermediate
  // byte that is itself a space therefore shows as three spaces in a row: ESC [ 2 space q gives
  // "CSI 2   q", which the table below spells out exactly.
  const auto withParameters = [&](const char* introducer) {
    text = introducer;
    // A final byte of zero means the sequence ended before its final byte came. It becomes an
    // empty part, because a string of one NUL would add an invisible character to the text and no
    // expected string would match.
    const std::string final = sequence.final == 0 ? "" : std::string(1, sequence.final);
    for (const std::string& part : {sequence.parameters, sequence.intermediates, final}) {
      if (!part.empty()) {
        text += ' ' + part;
      }
    }
  };
  switch (sequence.kind) {
    case Kind::Character:
      // ASCII stands for itself so that the table stays readable. From 0x80 on the code point is
      // written in at least four hexadecimal digits, so the bytes c3 a9 show as U+00E9.
      if (sequence.character < 0x80) {
        text = std::string(1, static_cast<char>(sequence.character));
      } else {
        std::array<char, 16> code{};
        std::snprintf(code.data(), code.size(), "U+%04X",
                      static_cast<unsigned>(sequence.character));
        text = code.data();
      }
      break;
    case Kind::Control:
      // Caret notation adds 0x40 to the control's code: 0x0D + 0x40 is 0x4D, so a carriage return
      // shows as ^M. DEL would land on 0xBF, outside ASCII, and so gets a name.
      text = sequence.character == 0x7F
                 ? "DEL"
                 : "^" + std::string(1, static_cast<char>(sequence.character + 0x40));
      break;
    case Kind::Escape: text = sequence.cut ? "ESC" : std::string("ESC ") + sequence.final; break;
    case Kind::Csi: withParameters("CSI"); break;
    case Kind::Ss3: withParameters("SS3"); break;
    case Kind::LinuxFunction: withParameters("LINUX"); break;
    case Kind::Dcs:
      withParameters("DCS");
      // The brackets stand even round empty data, so a DCS cut right after its final byte reads
      // "DCS 1 $ r [] <cut>" and cannot be taken for a CSI-like sequence without data.
      text += " [" + sequence.data + "]";
      break;
    case Kind::Osc: text = "OSC [" + sequence.data + "]"; break;
    case Kind::Apc: text = "APC [" + sequence.data + "]"; break;
  }
  // A cut Escape has already been written as a bare "ESC", which no complete one can give, so it
  // needs no second mark.
  if (sequence.cut && sequence.kind != Kind::Escape) {
    text += " <cut>";
  }
  return sequence.overlong ? text + " ..." : text;
}

// Feeds the bytes to one parser in several reads and describes what came out. The cuts are offsets
// into the bytes and must ascend, since the length of a read is the unsigned difference of two
// neighbours. With the cuts {1}, ESC [ A arrives as ESC and then [ A; without cuts it is a single
// read.
std::string parse(const std::string& bytes, const std::vector<std::size_t>& cuts,
                  bool utf8 = true) {
  SequenceParser parser(utf8);
  std::vector<Sequence> out;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    parser.feed(std::string_view(bytes).substr(from, cut - from), out);
    from = cut;
  }
  parser.feed(std::string_view(bytes).substr(from), out);
  // Holds for complete input only. Tests of unfinished input drive a parser of their own, because
  // this check would fail them.
  EXPECT_EQ(parser.awaiting(), SequenceParser::Awaiting::Nothing) << testing::PrintToString(bytes);
  std::string described;
  for (const Sequence& sequence : out) {
    described += (described.empty() ? "" : " | ") + describe(sequence);
  }
  return described;
}

struct ParseCase {
  const char* name;
  std::string bytes;
  std::string sequences;
};

// Every case is complete: what it gives must not depend on where the reads
// split it.
const std::vector<ParseCase>& parseCases() {
  // Built once and handed out by reference to the three tests that walk it. A spoilt sequence is
  // swallowed up to its final byte: in ESC [ 1 ? 2 c x the ? comes after a parameter, so 2 and c
  // vanish and only x is left. Overlong input keeps its beginning and is still read to its end: of
  // 70 digits 64 stay, of 600 string bytes 512, and the final byte or terminator is recognised all
  // the same.
  static const std::vector<ParseCase> cases{
      {"printable characters", "a Z~", "a |   | Z | ~"},
      {"controls and DEL", "\r\t\x03\x7f", "^M | ^I | ^C | DEL"},
      {"UTF-8 characters", "\xc3\xa9\xe2\x94\x82", "U+00E9 | U+2502"},
      {"overlong UTF-8 is no character", "\xe0\x81\x81\xc0\xaf!", "!"},
      {"a character broken off by a control", "\xe2\x82\r", "^M"},
      {"a character broken off by ESC", "\xe2\x82\x1b[A", "CSI A"},
      {"ESC and a printable byte", "\x1bx\x1b\"\x1bQ", "ESC x | ESC \" | ESC Q"},
      {"ESC and a control: the Escape key, then the control", "\x1b\r", "ESC | ^M"},
      {"ESC and a space: the Escape key, then the space", "\x1b ", "ESC |  "},
      {"ESC ESC: the first is the Escape key", "\x1b\x1b[B", "ESC | CSI B"},
      {"CSI without parameters", "\x1b[A", "CSI A"},
      {"CSI with parameters", "\x1b[1;5A\x1b[24~", "CSI 1;5 A | CSI 24 ~"},
      {"CSI with a private marker", "\x1b[?63;1;4c", "CSI ?63;1;4 c"},
      {"CSI with an intermediate", "\x1b[2 q\x1b[ q", "CSI 2   q | CSI   q"},
      {"CSI with colons", "\x1b[4:3m", "CSI 4:3 m"},
      {"a marker after parameters spoils the CSI", "\x1b[1?2cx", "x"},
      {"a parameter after an intermediate spoils the CSI", "\x1b[1 2cx", "x"},
      {"$ is an intermediate byte: DECRPM is one sequence", "\x1b[?2026;2$y\x1b[?1;0$y",
       "CSI ?2026;2 $ y | CSI ?1;0 $ y"},
      {"rxvt's keys ending in $ are cut by what follows", "\x1b[2$\x1b[5^\x1b[3$\rx",
       "CSI 2 $ <cut> | CSI 5 ^ | CSI 3 $ <cut> | ^M | x"},
      {"a printable byte after rxvt's $ is a final byte", "\x1b[6$a\x1b[7$ b",
       "CSI 6 $ a | CSI 7 $  b"},
      {"the Linux console's function keys", "\x1b[[A\x1b[[E", "LINUX A | LINUX E"},
      {"SS3", "\x1bOP\x1bO5Q", "SS3 P | SS3 5 Q"},
      {"DCS ended by ST", "\x1bP1$r0m\x1b\\", "DCS 1 $ r [0m]"},
      {"DCS ended by BEL", "\x1bP>|xterm\x07", "DCS > | [xterm]"},
      {"a spoiled DCS is read to its end and dropped", "\x1bP1?q#0\x1b\\y", "y"},
      {"OSC ended by BEL", "\x1b]0;title\x07", "OSC [0;title]"},
      {"OSC ended by ST", "\x1b]11;rgb:0/0/0\x1b\\", "OSC [11;rgb:0/0/0]"},
      {"APC, the kitty graphics answer", "\x1b_Gi=31;OK\x1b\\", "APC [Gi=31;OK]"},
      {"UTF-8 inside a string is kept", "\x1b]2;\xc3\xa9\x07", "OSC [2;\xc3\xa9]"},
      {"controls inside a string are dropped", "\x1b_a\r\nb\x7f\x1b\\", "APC [ab]"},
      {"CAN cuts a string and is a control", "\x1b_Gi=31\x18z", "APC [Gi=31] <cut> | ^X | z"},
      {"SUB cuts a string and is a control", "\x1b]0;t\x1a", "OSC [0;t] <cut> | ^Z"},
      {"CAN cuts a DCS", "\x1bP1$r0\x18", "DCS 1 $ r [0] <cut> | ^X"},
      {"CAN drops a spoilt DCS", "\x1bP1?q#0\x18", "^X"},
      {"ESC inside a string without a backslash begins a sequence", "\x1b_ab\x1bx",
       "APC [ab] <cut> | ESC x"},
      {"ESC inside a string before a CSI", "\x1b_ab\x1b[A", "APC [ab] <cut> | CSI A"},
      {"ESC and a control inside a string: the Escape key, then the control", "\x1b]0;t\x1b\r",
       "OSC [0;t] <cut> | ESC | ^M"},
      {"ESC inside a spoilt DCS begins a sequence", "\x1bP1?q\x1b[B", "CSI B"},
      {"a control inside a CSI cuts it and is a control", "\x1b[1;\r", "CSI 1; <cut> | ^M"},
      {"CAN inside a CSI", "\x1b[1\x18", "CSI 1 <cut> | ^X"},
      {"DEL inside a CSI", "\x1b[1\x7f", "CSI 1 <cut> | DEL"},
      {"ESC inside a CSI begins a new one", "\x1b[1;5\x1b[B", "CSI 1;5 <cut> | CSI B"},
      {"an upper-half byte inside a CSI cuts it", "\x1b[1\xc3\xa9", "CSI 1 <cut> | U+00E9"},
      {"a control inside a spoilt CSI drops it", "\x1b[1?2\r", "^M"},
      {"a byte no SS3 takes cuts it", "\x1bO q", "SS3 <cut> |   | q"},
      {"parameters after ESC [ [ cut it", "\x1b[[1A", "LINUX <cut> | 1 | A"},
      {"a control inside a DCS's parameters", "\x1bP1;2\r", "DCS 1;2 [] <cut> | ^M"},
      {"an overlong parameter list", "\x1b[" + std::string(70, '1') + "~",
       "CSI " + std::string(64, '1') + " ~ ..."},
      {"an overlong string", "\x1b_" + std::string(600, 'a') + "\x1b\\",
       "APC [" + std::string(512, 'a') + "] ..."},
  };
  return cases;
}

TEST(SequenceParserTest, ParsesEachCaseInOneRead) {
  for (const ParseCase& c : parseCases()) {
    EXPECT_EQ(parse(c.bytes, {}), c.sequences) << c.name;
  }
}

TEST(SequenceParserTest, ParsesEachCaseByteByByte) {
  for (const ParseCase& c : parseCases()) {
    std::vector<std::size_t> cuts;
    // Cuts at 1 up to size - 1 make every read one byte long. The three bytes ESC [ A get the cuts
    // {1, 2}, and the rest after the last cut is the third read.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      cuts.push_back(cut);
    }
    EXPECT_EQ(parse(c.bytes, cuts), c.sequences) << c.name;
  }
}

TEST(SequenceParserTest, ParsesEachCaseSplitAnywhereIntoTwoReads) {
  for (const ParseCase& c : parseCases()) {
    // Tries each inner position in turn, among them those within a UTF-8 character and between the
    // ESC and the backslash that end a string. The message names the cut, as one case runs many
    // times.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      EXPECT_EQ(parse(c.bytes, {cut}), c.sequences) << c.name << ", cut at " << cut;
    }
  }
}

TEST(SequenceParserTest, InAnEightBitSetTheUpperHalfIsNothing) {
  // The literal is broken after \xe9 because a hexadecimal escape takes in every hex digit that
  // follows, here the 1. Outside a string the bytes e9, c3 and a9 give nothing, while the e9 in
  // the OSC's data is kept.
  EXPECT_EQ(parse("\xe9"
                  "1\xc3\xa9\x1b]2;\xe9\x07",
                  {}, false),
            "1 | OSC [2;\xe9]");
}

TEST(SequenceParserTest, SaysWhatIsAwaited) {
  using Awaiting = SequenceParser::Awaiting;
  // A UTF-8 character begun counts as nothing awaited. After ESC ESC the second one is still open,
  // hence Escape. A DCS is a String from ESC P on, its parameters included, and spoilt sequences
  // go on being awaited until their end.
  const struct {
    std::string bytes;
    Awaiting expected;
  } cases[] = {
      {"", Awaiting::Nothing},
      {"x", Awaiting::Nothing},
      {"\xe2\x94", Awaiting::Nothing},
      {"\x1b", Awaiting::Escape},
      {"\x1b\x1b", Awaiting::Escape},
      {"\x1b[", Awaiting::Sequence},
      {"\x1b[1;5", Awaiting::Sequence},
      {"\x1b[1 ", Awaiting::Sequence},
      {"\x1b[1?", Awaiting::Sequence},
      {"\x1bO", Awaiting::Sequence},
      {"\x1b[[", Awaiting::Sequence},
      {"\x1bP", Awaiting::String},
      {"\x1bP1$", Awaiting::String},
      {"\x1bPq#0", Awaiting::String},
      {"\x1bP1?", Awaiting::String},
      {"\x1b]0;t", Awaiting::String},
      {"\x1b_G", Awaiting::String},
      {"\x1b_G\x1b", Awaiting::String},
      {"\x1b[D", Awaiting::Nothing},
      {"\x1b_G\x1b\\", Awaiting::Nothing},
      {"\x1b[2$", Awaiting::Sequence},
      {"\x1b[?2026;2$", Awaiting::Sequence},
      {"\x1bP1?q\x1b", Awaiting::String},
  };
  for (const auto& c : cases) {
    SequenceParser parser;
    std::vector<Sequence> out;
    parser.feed(c.bytes, out);
    EXPECT_EQ(parser.awaiting(), c.expected) << testing::PrintToString(c.bytes);
  }
}

// An ESC inside an open string is not reported by itself here: the time-out gives the cut OSC
// alone, whereas a following control byte in the table above makes it an Escape key.
TEST(SequenceParserTest, TheTimeOutCutsTheSequenceBegunAndDropsASpoiltOne) {
  const struct {
    std::string bytes;
    std::string sequences;
  } cases[] = {
      {"a\x1b", "a | ESC"},
      {"\x1b[1;", "CSI 1; <cut>"},
      {"\x1b[2$", "CSI 2 $ <cut>"},
      {"\x1bO", "SS3 <cut>"},
      {"\x1b_Gi=31;O", "APC [Gi=31;O] <cut>"},
      {"\x1b]0;t\x1b", "OSC [0;t] <cut>"},
      {"\x1bP1$r", "DCS 1 $ r [] <cut>"},
      {"\x1b[1?", ""},
      {"\x1bP1?q", ""},
      {"\x1bP1?q\x1b", ""},
      // A character begun is no sequence: it waits for its bytes.
      {"\xc3", "U+00E9"},
  };
  for (const auto& c : cases) {
    SequenceParser parser;
    std::vector<Sequence> out;
    parser.feed(c.bytes, out);
    parser.timeOut(out);
    EXPECT_EQ(parser.awaiting(), SequenceParser::Awaiting::Nothing);
    // One byte probes the state left behind. A lone a9 continues nothing and gives no character,
    // so after a proper cut the output stays as it was. After c3, which the time-out must leave
    // alone, it completes U+00E9.
    parser.feed("\xa9", out);
    std::string described;
    for (const Sequence& sequence : out) {
      described += (described.empty() ? "" : " | ") + describe(sequence);
    }
    // What follows the time-out is read afresh.
    EXPECT_EQ(described, c.sequences) << testing::PrintToString(c.bytes);
  }
}

// What the reader of keys looks at to tell how long to wait.
TEST(SequenceParserTest, TheSequenceBegunIsWhatTheTimeOutWouldCut) {
  const std::vector<std::string> beginnings{
      "\x1b",       "\x1b[",        "\x1b[2$",
      "\x1b[?1;0$", "\x1bO5",       "\x1b[[",
      "\x1bP1$r0",  "\x1b]0;t\x1b", "\x1b_G" + std::string(600, 'a')};
  for (const std::string& bytes : beginnings) {
    SequenceParser parser;
    std::vector<Sequence> out;
    parser.feed(bytes, out);
    // Taken before the time-out, which ends the sequence and with it what there is to compare.
    const Sequence begun = parser.begun();
    parser.timeOut(out);
    // Stops the test here when nothing or too much came out, since front() on an empty vector is
    // undefined.
    ASSERT_EQ(out.size(), 1U) << testing::PrintToString(bytes);
    EXPECT_EQ(begun, out.front()) << testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace twq
