// SPDX-License-Identifier: MIT
// What the tutor makes of a terminal from its settings, its terminfo entry
// and its environment, for a table of terminals without any of them.
#include "devices/terminal/setup/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "devices/terminal/setup/terminfo.h"
#include "screen/keys.h"

namespace twq {
namespace {

using keys::ScanCode;

// The answers of the terminfo entries that matter here, as Debian 12's
// database gives them.
TerminfoAnswers entryOf(const std::string& terminal) {
  // Each entry holds whether it was found, its number of colours, whether it has direct colour,
  // and the strings the tests need. The number -1 marks an entry without colours, as for vt100,
  // and must stay distinct from an entry that was not found: the first gives ColourDepth::None,
  // the second Sixteen.
  const std::map<std::string, TerminfoAnswers> entries{
      {"xterm-256color", {true, 256, false, {{"kdch1", "\x1b[3~"}, {"smkx", "\x1b[?1h\x1b="}}}},
      {"xterm-direct", {true, 0x1000000, true, {}}},
      {"xterm", {true, 8, false, {}}},
      {"st-256color",
       {true,
        256,
        false,
        {{"kdch1", "\x1b[3~"},
         {"kich1", "\x1b[2~"},
         {"smkx", "\x1b[?1h\x1b="},
         {"rmkx", "\x1b[?1l\x1b>"}}}},
      {"screen",
       {true,
        8,
        false,
        {{"acsc", "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
         {"smacs", "\x0e"},
         {"rmacs", "\x0f"}}}},
      {"screen-256color", {true, 256, false, {}}},
      {"tmux-256color", {true, 256, false, {}}},
      {"xterm-kitty", {true, 256, true, {}}},
      {"vt100",
       {true,
        -1,
        false,
        {{"kcub1", "\x1bOD"},
         {"kbs", "\b"},
         {"bold", "\x1b[1m$<2>"},
         {"rev", "\x1b[7m$<2>"},
         {"smul", "\x1b[4m$<2>"},
         {"blink", "\x1b[5m$<2>"}}}},
      // A colourless terminal with reverse video alone.
      {"plain-reverse", {true, -1, false, {{"rev", "\x1b[7m"}}}},
  };
  const auto found = entries.find(terminal);
  // An unknown name gives default answers and no failure, so a test may use a terminal that is
  // missing from the table, such as linux, to see what its name alone brings about.
  return found == entries.end() ? TerminfoAnswers{} : found->second;
}

// The least an environment needs: TERM, perhaps COLORTERM, and a UTF-8 locale. Everything else
// stays at its default, and a test changes the fields it is about afterwards. The local variable
// hides the function inside the body.
TerminalEnvironment environment(std::optional<std::string> term,
                                std::optional<std::string> colorTerm = std::nullopt) {
  TerminalEnvironment environment;
  environment.term = std::move(term);
  environment.colorTerm = std::move(colorTerm);
  environment.codeset = "UTF-8";
  return environment;
}

TEST(TerminalCapabilitiesTest, ColoursComeFromTheSettingThenTerminfoThenTheEnvironment) {
  struct Case {
    const char* name;
    TerminalEnvironment environment;
    ColourDepth expected;
  };
  // Takes the environment by value and returns the changed copy, so that it can wrap a call inside
  // the table. TMUX tells tmux from GNU screen where both say TERM=screen.
  const auto inTmux = [](TerminalEnvironment e) {
    e.tmux = "/tmp/tmux-0/default,1,0";
    return e;
  };
  const auto setting = [](TerminalEnvironment e, const char* value) {
    e.twqColours = value;
    return e;
  };
  // The rows come in pairs that differ in one thing. With TERM=screen and COLORTERM=truecolor the
  // result is Sixteen, as the variable may be inherited from the terminal outside; with TMUX set
  // as well it is TrueColour. A setting that means nothing, "many", falls through to the 256
  // colours of terminfo.
  const Case cases[] = {
      {"xterm with 256 colours", environment("xterm-256color"), ColourDepth::Colours256},
      {"xterm-256color saying truecolor", environment("xterm-256color", "truecolor"),
       ColourDepth::TrueColour},
      {"24bit is truecolor too", environment("xterm-256color", "24bit"), ColourDepth::TrueColour},
      {"an entry with RGB", environment("xterm-direct"), ColourDepth::TrueColour},
      {"kitty", environment("xterm-kitty", "truecolor"), ColourDepth::TrueColour},
      {"plain xterm", environment("xterm"), ColourDepth::Sixteen},
      {"GNU screen inherits truecolor from kitty", environment("screen", "truecolor"),
       ColourDepth::Sixteen},
      {"GNU screen with 256 colours", environment("screen-256color", "truecolor"),
       ColourDepth::Colours256},
      {"tmux passes 24-bit colour on", inTmux(environment("screen", "truecolor")),
       ColourDepth::TrueColour},
      {"tmux-256color", environment("tmux-256color"), ColourDepth::Colours256},
      {"an unknown terminal", environment("no-such-terminal"), ColourDepth::Sixteen},
      {"an unknown terminal saying truecolor", environment("no-such-terminal", "truecolor"),
       ColourDepth::TrueColour},
      {"no TERM", environment(std::nullopt), ColourDepth::Sixteen},
      {"some other COLORTERM", environment("xterm", "rxvt-xpm"), ColourDepth::Sixteen},
      {"the setting over terminfo", setting(environment("xterm-direct"), "16"),
       ColourDepth::Sixteen},
      {"the setting over GNU screen", setting(environment("screen"), "truecolor"),
       ColourDepth::TrueColour},
      {"the setting in capitals", setting(environment("xterm"), "TrueColor"),
       ColourDepth::TrueColour},
      {"256 as a setting", setting(environment("xterm", "truecolor"), "256"),
       ColourDepth::Colours256},
      {"a setting that means nothing", setting(environment("xterm-256color"), "many"),
       ColourDepth::Colours256},
      {"a VT100 has none", environment("vt100"), ColourDepth::None},
      {"a VT100 has none whatever COLORTERM says", environment("vt100", "truecolor"),
       ColourDepth::None},
      {"the setting over a VT100", setting(environment("vt100"), "16"), ColourDepth::Sixteen},
  };
  for (const Case& c : cases) {
    // The lookup is passed in as a function, so entryOf takes the place of the installed database
    // and the result does not depend on the machine.
    EXPECT_EQ(chooseCapabilities(c.environment, entryOf).colours, c.expected) << c.name;
  }
}

// Without colours the cells are told apart by the attributes the entry
// has; with colours by every attribute, as before.
TEST(TerminalCapabilitiesTest, TheAttributesAreTheEntrysWhereItHasNoColours) {
  struct Case {
    const char* term;
    AttributeSet expected;
  };
  // The last of the four is reverse video, the only one plain-reverse has. The table's entry for
  // xterm-256color lists no attribute strings and yet gets all four, because it has colours. The
  // unknown terminal gets them too, being treated as one with sixteen colours.
  const Case cases[] = {
      {"vt100", {true, true, true, true}},
      {"plain-reverse", {false, false, false, true}},
      {"xterm-256color", {true, true, true, true}},
      {"no-such-terminal", {true, true, true, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseCapabilities(environment(c.term), entryOf).attributes, c.expected) << c.term;
  }
}

TEST(TerminalCapabilitiesTest, TheCharacterSetFollowsTheLocaleOrTheSetting) {
  struct Case {
    const char* codeset;
    std::optional<std::string> setting;
    CharacterSet expected;
  };
  // Both spellings of UTF-8 count, and any other codeset here, the empty one included, is
  // EightBit. The last two rows show that the setting wins in both directions.
  const Case cases[] = {
      {"UTF-8", std::nullopt, CharacterSet::Utf8},
      {"utf8", std::nullopt, CharacterSet::Utf8},
      {"ISO-8859-1", std::nullopt, CharacterSet::EightBit},
      {"ANSI_X3.4-1968", std::nullopt, CharacterSet::EightBit},
      {"KOI8-R", std::nullopt, CharacterSet::EightBit},
      {"", std::nullopt, CharacterSet::EightBit},
      {"UTF-8", "8bit", CharacterSet::EightBit},
      {"ISO-8859-1", "UTF-8", CharacterSet::Utf8},
  };
  for (const Case& c : cases) {
    TerminalEnvironment e = environment("xterm");
    // Must come after environment(), which has already put UTF-8 here.
    e.codeset = c.codeset;
    e.twqCharset = c.setting;
    EXPECT_EQ(chooseCapabilities(e, entryOf).characters, c.expected) << c.codeset;
  }
}

TEST(TerminalCapabilitiesTest, TheLineDrawingSetComesFromAcsc) {
  const TerminalCapabilities screen = chooseCapabilities(environment("screen"), entryOf);
  EXPECT_TRUE(screen.hasLineDrawing());
  // An acsc string is a list of pairs: the VT100 name of a line character, then the byte this
  // terminal draws it with. The table is indexed by the name, and the pair "qq" maps q to itself.
  EXPECT_EQ(screen.lineDrawing['q'], 'q');
  EXPECT_EQ(screen.lineDrawing['l'], 'l');
  EXPECT_EQ(screen.lineDrawingOn, "\x0e");
  EXPECT_EQ(screen.lineDrawingOff, "\x0f");
  const TerminalCapabilities xterm = chooseCapabilities(environment("xterm"), entryOf);
  EXPECT_FALSE(xterm.hasLineDrawing());
  // Zero marks a character without a mapping; this entry has no acsc at all.
  EXPECT_EQ(xterm.lineDrawing['q'], 0);
}

TEST(TerminalCapabilitiesTest, TheKeypadAndKeyStringsComeFromTerminfo) {
  const TerminalCapabilities st = chooseCapabilities(environment("st-256color"), entryOf);
  EXPECT_EQ(st.keypadOn, "\x1b[?1h\x1b=");
  EXPECT_EQ(st.keypadOff, "\x1b[?1l\x1b>");
  // Vectors compare in order, so Insert has to come before Delete although the entry lists kdch1
  // first. The keypad strings smkx and rmkx must not turn up among the keys.
  EXPECT_EQ(st.keys, (std::vector<KeyString>{{"\x1b[2~", keys::extendedKey(ScanCode::Insert)},
                                             {"\x1b[3~", keys::extendedKey(ScanCode::Delete)}}));
  // A single byte is an ordinary key (vt100's kbs), not a key string.
  const TerminalCapabilities vt100 = chooseCapabilities(environment("vt100"), entryOf);
  EXPECT_EQ(vt100.keys, (std::vector<KeyString>{{"\x1bOD", keys::extendedKey(ScanCode::Left)}}));
  EXPECT_TRUE(chooseCapabilities(environment("no-such-terminal"), entryOf).keypadOn.empty());
}

TEST(TerminalCapabilitiesTest, TheCursorsColourIsSetOnlyWhereTheTerminalTakesIt) {
  struct Case {
    std::optional<std::string> term;
    bool expected;
    bool resets;  // OSC 112
  };
  // Taking a colour and resetting it are separate abilities: rxvt-unicode has the first without
  // the second. Several of these names are not in entryOf's table, so their rows rest on the name
  // alone.
  const Case cases[] = {
      {"xterm-256color", true, true}, {"rxvt-unicode-256color", true, false},
      {"st-256color", true, true},    {"xterm-kitty", true, true},
      {"tmux-256color", true, true},  {"linux", false, false},
      {"screen", false, false},       {"vt100", false, false},
      {std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    const TerminalCapabilities capabilities = chooseCapabilities(environment(c.term), entryOf);
    EXPECT_EQ(capabilities.cursorColour, c.expected) << c.term.value_or("no TERM");
    EXPECT_EQ(capabilities.resetsCursorColour, c.resets) << c.term.value_or("no TERM");
  }
}

TEST(TerminalCapabilitiesTest, EscDelaySetsTheWaitsForEscapeSequences) {
  struct Case {
    std::optional<std::string> escDelay;
    int escape;
    int sequence;
  };
  // In each row the wait for a sequence is the larger of 1000 and the wait for ESC: 25 leaves it
  // at 1000, 2000 raises both, and 99999 is capped at 10000 for both. Zero, a negative number, a
  // word or a number with a unit is ignored, which leaves the defaults of 200 and 1000.
  const Case cases[] = {
      {std::nullopt, 200, 1000}, {"25", 25, 1000},  {"2000", 2000, 2000}, {"99999", 10000, 10000},
      {"0", 200, 1000},          {"-5", 200, 1000}, {"fast", 200, 1000},  {"300ms", 200, 1000},
  };
  for (const Case& c : cases) {
    TerminalEnvironment e = environment("xterm");
    e.escDelay = c.escDelay;
    const TerminalCapabilities capabilities = chooseCapabilities(e, entryOf);
    EXPECT_EQ(capabilities.escapeWait.count(), c.escape) << c.escDelay.value_or("unset");
    EXPECT_EQ(capabilities.sequenceWait.count(), c.sequence) << c.escDelay.value_or("unset");
  }
}

TEST(TerminalCapabilitiesTest, TheTerminalsSettingsPassThrough) {
  TerminalEnvironment e = environment("xterm");
  // A value the defaults would not produce by themselves is not needed here; what counts is that
  // the byte read from the terminal arrives unchanged.
  e.suspendByte = '\x1a';
  const TerminalCapabilities capabilities = chooseCapabilities(e, entryOf);
  EXPECT_EQ(capabilities.suspendByte, '\x1a');
}

// libtinfo itself, on entries that Debian's ncurses-base and ncurses-term
// install.
TEST(TerminfoTest, ReadsTheInstalledDatabase) {
  const TerminfoAnswers xterm = readTerminfo("xterm-256color");
  // Ends the test when the entry is not installed; the at() calls below would otherwise throw on a
  // missing string and hide the reason.
  ASSERT_TRUE(xterm.found);
  EXPECT_EQ(xterm.colours, 256);
  EXPECT_FALSE(xterm.directColour);
  // The same values stand in entryOf's table, so this also shows that the table agrees with the
  // real database for these entries.
  EXPECT_EQ(xterm.strings.at("kdch1"), "\x1b[3~");
  EXPECT_EQ(xterm.strings.at("smkx"), "\x1b[?1h\x1b=");
  const TerminfoAnswers direct = readTerminfo("xterm-direct");
  ASSERT_TRUE(direct.found);
  EXPECT_TRUE(direct.directColour);
  const TerminfoAnswers screen = readTerminfo("screen");
  ASSERT_TRUE(screen.found);
  EXPECT_EQ(screen.colours, 8);
  EXPECT_EQ(screen.strings.at("smacs"), "\x0e");
  EXPECT_FALSE(screen.strings.at("acsc").empty());
  EXPECT_FALSE(readTerminfo("no-such-terminal").found);
}

TEST(TerminalCapabilitiesTest, OnlyMltermsSixelBandsReachUpToTheTop) {
  // The cell size of 10 by 20 has to come with the answers, because environment() sets no window
  // cell and without any cell no picture would be chosen.
  const QueryAnswers sixel{true, true, false, {10, 20}, {}, {}};
  const struct {
    const char* term;
    QueryAnswers answers;
    bool fromTop;
  } cases[] = {
      {"mlterm", sixel, true},
      {"mlterm-256color", sixel, true},
      {"xterm", sixel, false},
      {"mlterm", QueryAnswers{true, false, false, {10, 20}, {}, {}}, false},  // no sixel: block art
  };
  for (const auto& c : cases) {
    // The name counts with a suffix too, as in mlterm-256color, but only together with sixels: the
    // same name without a sixel answer leaves the flag false, and so does xterm with one.
    EXPECT_EQ(choosePicture(environment(c.term), c.answers).bandsFromTop, c.fromTop) << c.term;
  }
}

}  // namespace
}  // namespace twq
