// SPDX-License-Identifier: MIT
#include "devices/terminal/setup/terminal_capabilities.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string_view>

#include "screen/keys.h"

namespace twq {
namespace {

using keys::ScanCode;

// Pairs a terminfo string capability with the scan code of the key that sends it. takeKeys looks
// up each name in the terminal's entry and turns the code into a key.
struct KeyCapability {
  const char* name;
  ScanCode code;
};

// A name listed here must also stand in kTerminfoStrings. readTerminfo collects only those
// strings, so one missing there would come back empty from stringOf and takeKeys would silently
// leave the key out.
constexpr auto kKeyCapabilities = std::to_array<KeyCapability>({
    {"kcuu1", ScanCode::Up},     {"kcud1", ScanCode::Down},   {"kcub1", ScanCode::Left},
    {"kcuf1", ScanCode::Right},  {"khome", ScanCode::Home},   {"kend", ScanCode::End},
    {"kich1", ScanCode::Insert}, {"kdch1", ScanCode::Delete}, {"kpp", ScanCode::PageUp},
    {"knp", ScanCode::PageDown}, {"kf1", ScanCode::F1},       {"kf2", ScanCode::F2},
    {"kf3", ScanCode::F3},       {"kf4", ScanCode::F4},       {"kf5", ScanCode::F5},
    {"kf6", ScanCode::F6},       {"kf7", ScanCode::F7},       {"kf8", ScanCode::F8},
    {"kf9", ScanCode::F9},       {"kf10", ScanCode::F10},     {"kf11", ScanCode::F11},
    {"kf12", ScanCode::F12},
});

// How long ESCDELAY may make the waits, so that a typo cannot freeze the
// keyboard.
constexpr Milliseconds kLongestWait{10'000};

std::string lowered(std::string_view text) {
  std::string out(text);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char above 127 may be.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Keeps an unset variable (nullopt) apart from one set to nothing (an empty string). Callers that
// treat both alike test for emptiness themselves.
std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

// Reads both TWQ_COLORS and COLORTERM, in any mix of upper and lower case. An unknown name gives
// nullopt, so the caller can go on to its next source.
std::optional<ColourDepth> depthNamed(const std::string& name) {
  const std::string value = lowered(name);
  if (value == "16") {
    return ColourDepth::Sixteen;
  }
  if (value == "256") {
    return ColourDepth::Colours256;
  }
  if (value == "truecolor" || value == "24bit") {
    return ColourDepth::TrueColour;
  }
  return std::nullopt;
}

bool saysUtf8(const std::string& name) {
  const std::string value = lowered(name);
  return value == "utf-8" || value == "utf8";
}

// GNU screen names itself screen*; it drops 24-bit colours whatever the
// terminal around it takes. tmux may use the same names but converts them.
bool insideGnuScreen(const TerminalEnvironment& environment) {
  return environment.term && environment.term->starts_with("screen") && !environment.tmux;
}

// The first source that decides wins: a recognised TWQ_COLORS, direct colour in the entry, an
// entry with fewer than 8 colours, COLORTERM, then the entry's colour count. A misspelt TWQ_COLORS
// falls through as if unset.
ColourDepth chooseColours(const TerminalEnvironment& environment, const TerminfoAnswers& entry) {
  if (environment.twqColours) {
    if (const std::optional<ColourDepth> chosen = depthNamed(*environment.twqColours)) {
      return *chosen;
    }
  }
  // This comes before the GNU screen test below, so an entry that itself declares direct colour is
  // believed even there.
  if (entry.directColour) {
    return ColourDepth::TrueColour;
  }
  // An entry without colours (a VT100) is believed before the environment,
  // which the terminal around may have set.
  if (entry.found && entry.colours < 8) {
    return ColourDepth::None;
  }
  const bool saysTrueColour =
      environment.colorTerm && depthNamed(*environment.colorTerm) == ColourDepth::TrueColour;
  if (saysTrueColour && !insideGnuScreen(environment)) {
    return ColourDepth::TrueColour;
  }
  // An entry of 8 to 255 colours ends at Sixteen, and so does an unknown terminal, whose count
  // stays -1: the test for None above needs an entry that was found.
  return entry.colours >= 256 ? ColourDepth::Colours256 : ColourDepth::Sixteen;
}

// Once TWQ_CHARSET is set the locale is no longer consulted: any value but the two spellings of
// UTF-8 gives EightBit.
CharacterSet chooseCharacters(const TerminalEnvironment& environment) {
  if (environment.twqCharset) {
    return saysUtf8(*environment.twqCharset) ? CharacterSet::Utf8 : CharacterSet::EightBit;
  }
  return saysUtf8(environment.codeset) ? CharacterSet::Utf8 : CharacterSet::EightBit;
}

// An absent capability reads as an empty string, so callers need only one test for both.
std::string stringOf(const TerminfoAnswers& entry, const char* name) {
  const auto found = entry.strings.find(name);
  return found == entry.strings.end() ? std::string() : found->second;
}

void takeLineDrawing(const TerminfoAnswers& entry, TerminalCapabilities& capabilities) {
  const std::string pairs = stringOf(entry, "acsc");
  capabilities.lineDrawingOn = stringOf(entry, "smacs");
  capabilities.lineDrawingOff = stringOf(entry, "rmacs");
  // acsc is a run of byte pairs, the VT100 character first and the terminal's own byte second:
  // "qqx|" maps 'q' to 'q' and 'x' to '|'. Testing at + 1 ignores an odd last byte and handles an
  // empty string without underflow.
  for (std::size_t at = 0; at + 1 < pairs.size(); at += 2) {
    // Unsigned, so that a byte above 127 fails the range test below instead of becoming a negative
    // index.
    const auto vt100 = static_cast<unsigned char>(pairs[at]);
    const auto own = static_cast<unsigned char>(pairs[at + 1]);
    // A byte above 127 could be a C1 control in the locale's set.
    if (vt100 < 128 && own >= 0x20 && own < 0x7F) {
      capabilities.lineDrawing[vt100] = static_cast<char>(own);
    }
  }
}

void takeKeys(const TerminfoAnswers& entry, TerminalCapabilities& capabilities) {
  capabilities.keypadOn = stringOf(entry, "smkx");
  capabilities.keypadOff = stringOf(entry, "rmkx");
  for (const KeyCapability& capability : kKeyCapabilities) {
    const std::string bytes = stringOf(entry, capability.name);
    // Single bytes (a ^H for the left key) are ordinary keys to the decoder.
    if (bytes.size() > 1 && bytes[0] == '\x1b') {
      capabilities.keys.push_back({bytes, keys::extendedKey(capability.code)});
    }
  }
}

// The terminals known to take OSC 12 for the cursor's colour; others (the
// Linux console) would print it.
bool setsCursorColour(const TerminalEnvironment& environment, const TerminfoAnswers& entry) {
  if (entry.strings.contains("Cs")) {
    return true;
  }
  if (!environment.term || insideGnuScreen(environment)) {
    return false;
  }
  // "screen" can match here only inside tmux, since GNU screen itself was turned away above.
  constexpr std::array<std::string_view, 8> kFamilies{"xterm",  "rxvt",  "st",        "tmux",
                                                      "screen", "kitty", "alacritty", "mlterm"};
  return std::ranges::any_of(
      kFamilies, [&](std::string_view family) { return environment.term->starts_with(family); });
}

void takeEscapeDelay(const TerminalEnvironment& environment, TerminalCapabilities& capabilities) {
  if (!environment.escDelay) {
    return;
  }
  const std::string& text = *environment.escDelay;
  int value = 0;
  // The whole text must be a positive number: "50ms" stops before the end, and a value too large
  // for int reports a failure. Either way the default waits stay.
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size() || value <= 0) {
    return;
  }
  const Milliseconds wait = std::min(Milliseconds{value}, kLongestWait);
  capabilities.escapeWait = wait;
  // The longer wait is only ever raised. ESCDELAY=50 gives 50 ms for a lone Escape and leaves the
  // sequence wait at 1000; 3000 sets both to 3000; 60000 is cut to 10000 for both.
  capabilities.sequenceWait = std::max(capabilities.sequenceWait, wait);
}

// The locale's name as the C library looks for it.
std::optional<std::string> localeName() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    // An empty variable counts as unset, so an empty LC_ALL lets LC_CTYPE or LANG decide.
    if (std::optional<std::string> value = variable(name); value && !value->empty()) {
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace

TerminalEnvironment currentEnvironment(std::optional<char> suspendByte, CellPixels windowCell) {
  TerminalEnvironment environment;
  environment.twqColours = variable("TWQ_COLORS");
  environment.twqCharset = variable("TWQ_CHARSET");
  environment.twqGraphics = variable("TWQ_GRAPHICS");
  environment.term = variable("TERM");
  environment.colorTerm = variable("COLORTERM");
  environment.tmux = variable("TMUX");
  environment.sty = variable("STY");
  environment.escDelay = variable("ESCDELAY");
  // The character set of the locale the learner set, read without making
  // it the program's own.
  if (const locale_t own = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
    // The text belongs to the locale object, so it is copied into codeset before freelocale may
    // invalidate it.
    environment.codeset = nl_langinfo_l(CODESET, own);
    freelocale(own);
  } else if (const std::optional<std::string> name = localeName()) {
    // A locale this machine lacks still names its character set.
    environment.codeset =
        name->substr(name->find('.') == std::string::npos ? name->size() : name->find('.') + 1);
  }
  environment.suspendByte = suspendByte;
  environment.windowCell = windowCell;
  environment.pictureByName = pictureProtocolKnownByName();
  return environment;
}

PictureSettings pictureSettingsOf(const TerminalEnvironment& environment) {
  PictureSettings settings;
  settings.graphics = environment.twqGraphics.value_or("");
  const bool multiplexerTerm = environment.term && (environment.term->starts_with("screen") ||
                                                    environment.term->starts_with("tmux"));
  const auto isSet = [](const std::optional<std::string>& value) {
    return value && !value->empty();
  };
  // Any one sign is enough. TERM is tested too because it can reach a place where TMUX and STY do
  // not, such as a remote shell.
  settings.multiplexer = isSet(environment.tmux) || isSet(environment.sty) || multiplexerTerm;
  // Inside a multiplexer the name is the multiplexer's, not the terminal's.
  if (!settings.multiplexer) {
    settings.knownByName = environment.pictureByName;
  }
  settings.windowCell = environment.windowCell;
  return settings;
}

TerminalCapabilities chooseCapabilities(const TerminalEnvironment& environment,
                                        const TerminfoLookup& terminfo) {
  // Without TERM the lookup is not called, and the default answers stand for an entry that was not
  // found.
  const TerminfoAnswers entry = environment.term ? terminfo(*environment.term) : TerminfoAnswers{};
  TerminalCapabilities capabilities;
  capabilities.colours = chooseColours(environment, entry);
  if (capabilities.colours == ColourDepth::None) {
    capabilities.attributes = {entry.strings.contains("blink"), entry.strings.contains("smul"),
                               entry.strings.contains("bold"), entry.strings.contains("rev")};
  }
  capabilities.characters = chooseCharacters(environment);
  takeLineDrawing(entry, capabilities);
  takeKeys(entry, capabilities);
  takeEscapeDelay(environment, capabilities);
  capabilities.cursorColour = setsCursorColour(environment, entry);
  // rxvt reads OSC 112 as no sequence and prints what follows it.
  capabilities.resetsCursorColour =
      capabilities.cursorColour && !(environment.term && environment.term->starts_with("rxvt"));
  capabilities.clearsInBackground = entry.backColourErase;
  capabilities.suspendByte = environment.suspendByte;
  return capabilities;
}

PictureChoice choosePicture(const TerminalEnvironment& environment, const QueryAnswers& answers) {
  PictureChoice picture = decidePicture(pictureSettingsOf(environment), answers);
  // Set after decidePicture, because it depends on TERM as well as on the protocol chosen: mlterm
  // showing anything but sixel keeps it false.
  picture.bandsFromTop = picture.protocol == PictureProtocol::Sixel && environment.term &&
                         environment.term->starts_with("mlterm");
  return picture;
}

}  // namespace twq
