// SPDX-License-Identifier: MIT
// The number texts of the screen: how numbers are shown, typed and stored.
// All numbers are single precision.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace twq {

// The standard number text: a sign place (blank or "-"), then at most seven
// significant digits, in plain or exponent form (" 900", "-3", " .5",
// " 1E+07"). printNumber adds one trailing blank.
std::string formatNumber(float value);

// The result of reading a number at the start of a text.
struct NumberScan {
  double value = 0;        // the value read (0 when no digit was found)
  std::size_t length = 0;  // characters consumed, blanks inside and after included
  bool overflow = false;   // too large for single precision
};

// Reads a number at the start of the text: leading blanks, an optional sign,
// digits with an optional point, an optional exponent (E or D, either case),
// blanks between these ignored; or &H / &O followed by hexadecimal / octal
// digits. Stops at the first other character.
NumberScan scanNumber(std::string_view text);

// Characters handed over one at a time, for a number text that need not be
// held whole: a field of a file may run to any length.
class NumberCharacters {
 public:
  NumberCharacters() = default;
  NumberCharacters(const NumberCharacters&) = delete;
  NumberCharacters& operator=(const NumberCharacters&) = delete;
  virtual ~NumberCharacters() = default;
  // The next character, or '\0' when there is none.
  virtual char peek() = 0;
  virtual void advance() = 0;
};

// Reads a number as scanNumber does, taking the characters of the number
// text (and the blanks after it) and leaving the rest. Its memory stays
// small however many digits there are.
NumberScan scanNumber(NumberCharacters& characters);

// The numeric value of a text as scanNumber reads it; raises 6 (Overflow)
// when it is too large for single precision.
float textToNumber(std::string_view text);

}  // namespace twq
