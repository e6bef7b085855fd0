// SPDX-License-Identifier: MIT
// What the terminal can do, decided once at start: how many colours, which
// character set, the strings of its keys and of its keypad and line-drawing
// modes, how long to wait for the rest of an escape sequence, whether and
// how it shows pixels. The renderer, the writers and the key decoder read
// this record; nothing else in the device looks at the environment, the
// terminfo database or the terminal's answers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "devices/terminal/setup/cell_attributes.h"
#include "devices/terminal/setup/picture_detection.h"
#include "devices/terminal/setup/picture_protocol.h"
#include "devices/terminal/setup/terminfo.h"
#include "screen/device.h"

namespace twq {

enum class CharacterSet {
  Utf8,
  // One byte a character in the locale's own set: ASCII, the terminal's
  // line-drawing set and ASCII stand-ins, never a byte above 127, which
  // some sets read as a C1 control.
  EightBit,
};

// A key's string from the terminal's terminfo entry.
struct KeyString {
  std::string bytes;
  KeyText key;

  friend bool operator==(const KeyString&, const KeyString&) = default;
};

struct TerminalCapabilities {
  ColourDepth colours = ColourDepth::Sixteen;
  // The attributes beside colours that cells are drawn with: all of them
  // where there are colours, those the terminfo entry has where there are
  // none.
  AttributeSet attributes;
  CharacterSet characters = CharacterSet::Utf8;
  // The terminal's byte for each VT100 line-drawing character ('q' is a
  // horizontal line, 'x' a vertical one, ...), 0 where it has none; and the
  // strings that switch the line-drawing set on and off. Used only with
  // the EightBit set, and only when both strings are known.
  std::array<char, 128> lineDrawing{};
  std::string lineDrawingOn;
  std::string lineDrawingOff;
  // Switch the keypad and the cursor keys to application mode and back,
  // where the terminal's keys send what its terminfo entry says.
  std::string keypadOn;
  std::string keypadOff;
  std::vector<KeyString> keys;
  // Whether the cursor's colour can be set (OSC 12): the cursor then takes
  // the colour of the text it stands in, so that it shows on every profile.
  bool cursorColour = false;
  // Whether the terminal gives the cursor its profile's colour back when
  // told (OSC 112). Where it does not (rxvt), the cursor keeps its own
  // colour unless the terminal tells it at start, to be set back at the
  // end.
  bool resetsCursorColour = false;
  // The byte that suspends (Ctrl+Z).
  std::optional<char> suspendByte;
  // How long a lone Escape waits for a following byte, and how long the
  // rest of a sequence is waited for once ESC [ or ESC O has come.
  Milliseconds escapeWait{200};
  Milliseconds sequenceWait{1000};
  // Whether a clear fills the cells with the background colour in force
  // (terminfo's bce); elsewhere blanks are written to make cells black.
  bool clearsInBackground = false;
  // The graphics screens in pixels, at the terminal's cell size, or in
  // block art; known once the terminal has answered the queries at start.
  PictureChoice picture;

  [[nodiscard]] bool hasLineDrawing() const {
    return !lineDrawingOn.empty() && !lineDrawingOff.empty();
  }
};

// What the choice is made from, read once at start.
struct TerminalEnvironment {
  std::optional<std::string> twqColours;   // TWQ_COLORS: 16, 256 or truecolor
  std::optional<std::string> twqCharset;   // TWQ_CHARSET: utf-8 or 8bit
  std::optional<std::string> twqGraphics;  // TWQ_GRAPHICS: kitty, sixel, iterm2 or blocks
  std::optional<std::string> term;
  std::optional<std::string> colorTerm;
  std::optional<std::string> tmux;      // set inside tmux, which passes 24-bit colour on
  std::optional<std::string> sty;       // set inside GNU screen
  std::optional<std::string> escDelay;  // ESCDELAY, in milliseconds, as ncurses reads it
  std::string codeset;                  // the locale's nl_langinfo(CODESET)
  std::optional<char> suspendByte;      // its VSUSP, when set
  CellPixels windowCell;                // from its window size in pixels, where it tells it
  std::optional<PictureProtocol> pictureByName;  // chafa's terminal database's hint
};

// The process's environment, locale and the terminal settings given.
TerminalEnvironment currentEnvironment(std::optional<char> suspendByte, CellPixels windowCell);

// What the environment says of pictures, before the terminal is asked.
PictureSettings pictureSettingsOf(const TerminalEnvironment& environment);

// In a fixed order: the tutor's own settings, the terminfo entry of TERM,
// then the rest of the environment. The picture is left to block art: it
// is chosen once the terminal has answered (choosePicture).
TerminalCapabilities chooseCapabilities(const TerminalEnvironment& environment,
                                        const TerminfoLookup& terminfo);

// How the graphics screens are shown, from the environment and the
// terminal's answers to the queries at start.
PictureChoice choosePicture(const TerminalEnvironment& environment, const QueryAnswers& answers);

}  // namespace twq
