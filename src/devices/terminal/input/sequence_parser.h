// SPDX-License-Identifier: MIT
// The bytes a terminal sends, cut into what they are: characters, control
// characters, and escape sequences with their parameters, in the grammar of
// the DEC and ANSI terminals (ESC, CSI, SS3, and the strings DCS, OSC and
// APC, each ended by ST or BEL). Keys and the terminal's answers to queries
// are both read from what comes out; this part knows neither, so a sequence
// broken off before its end comes out too, marked cut, for the reader of
// keys to tell whether it was whole already (a lone ESC is the Escape key).
//
// Bytes may arrive in any pieces: a sequence split over two reads comes out
// as if it had come in one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/utf8_decoder.h"

namespace twq {

struct Sequence {
  enum class Kind {
    Character,      // a printable character (character)
    Control,        // a C0 control character or DEL (character)
    Escape,         // ESC and one byte (final); cut, a lone ESC
    Csi,            // ESC [ parameters intermediates final
    Ss3,            // ESC O parameters final
    LinuxFunction,  // ESC [ [ final: the Linux console's F1-F5
    Dcs,            // ESC P parameters intermediates final, data up to ST
    Osc,            // ESC ] data up to ST or BEL
    Apc,            // ESC _ data up to ST or BEL
  };

  Kind kind = Kind::Character;
  char32_t character = 0;
  char final = 0;
  // A private marker (< = > ?) first, then digits, ':' and ';'.
  std::string parameters;
  std::string intermediates;
  std::string data;
  // Longer than any key or answer: what was kept is not all there was.
  bool overlong = false;
  // Broken off before its end (no final byte, or no ST), by a byte that
  // cannot go on it or by the time-out: what came of it so far.
  bool cut = false;

  friend bool operator==(const Sequence&, const Sequence&) = default;
};

class SequenceParser {
 public:
  // In UTF-8 the upper half of the bytes makes characters; in an 8-bit
  // set it is the locale's own, which is read as nothing.
  explicit SequenceParser(bool utf8 = true) : utf8_(utf8) {}

  // Parses the bytes of one read and appends what they complete.
  void feed(std::string_view bytes, std::vector<Sequence>& out);

  enum class Awaiting {
    Nothing,
    Escape,    // a lone ESC: the Escape key, or the start of a sequence
    Sequence,  // the rest of an escape sequence begun
    String,    // the rest of a DCS, OSC or APC string begun
  };
  [[nodiscard]] Awaiting awaiting() const;

  // The sequence begun, as it would come out were it cut now; only while
  // one is awaited.
  [[nodiscard]] Sequence begun() const;

  // Nothing followed in time: the sequence begun is cut.
  void timeOut(std::vector<Sequence>& out);

  // What each byte does in each state: a table per state, in the source.
  enum class State : unsigned char {
    Ground,
    Escape,
    CsiEntry,
    CsiParameter,
    CsiIntermediate,
    CsiIgnore,
    Ss3,
    LinuxFunction,
    DcsEntry,
    DcsParameter,
    DcsIntermediate,
    DcsString,
    DcsStringEscape,  // ESC inside the string: ST if a backslash follows
    DcsIgnore,
    DcsIgnoreEscape,
    OscString,
    OscStringEscape,
    ApcString,
    ApcStringEscape,
  };
  static constexpr int kStates = static_cast<int>(State::ApcStringEscape) + 1;

  enum class Action : unsigned char {
    Ignore,
    Print,      // a character in the ground state
    Execute,    // a control character in the ground state
    Clear,      // a new sequence begins
    Collect,    // an intermediate byte
    Parameter,  // a parameter byte or a private marker
    Dispatch,   // the final byte of ESC, CSI, SS3 or the Linux keys
    Hook,       // the final byte of a DCS: its string begins
    Put,        // a byte of a string
    EndString,  // ST or BEL
    Cut,        // the sequence so far comes out cut; the byte is read again
    Drop,       // the sequence begun, spoilt, is dropped; the byte is read again
  };

  struct Transition {
    Action action = Action::Ignore;
    State next = State::Ground;
  };

 private:
  void take(unsigned char byte, std::vector<Sequence>& out);
  void perform(Action action, unsigned char byte, std::vector<Sequence>& out);
  void enter(State next, std::vector<Sequence>& out);
  void print(unsigned char byte, std::vector<Sequence>& out);
  void keep(std::string& field, unsigned char byte, std::size_t longest);

  bool utf8_;
  State state_ = State::Ground;
  Sequence sequence_;
  Utf8Decoder characters_;
};

}  // namespace twq
