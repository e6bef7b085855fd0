// SPDX-License-Identifier: MIT
#include "screen/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "base/errors.h"
#include "screen/exact_decimal.h"

namespace twq {

namespace {

constexpr int kSignificantDigits = 7;
// The plain form shows no digit further right than this place.
constexpr int kLowestPlainExponent = -7;

// The digits of a value rounded to seven significant places, trailing zeros
// dropped, with the power of ten of the last digit kept.
struct RoundedDigits {
  std::string digits;
  int lastExponent = 0;
};

// Rounds halves up, from the exact binary value: the usual library
// conversions round halves to even, which shows 1234566.5 as 1234566.
RoundedDigits roundToSignificantDigits(float magnitude) {
  const DecimalDigits exact = exactDigits(magnitude);
  int firstExponent =
      static_cast<int>(exact.exponent + static_cast<std::int64_t>(exact.digits.size()) - 1);
  // The digits kept, and the one after them that decides the rounding.
  std::string digits = exact.digits.substr(0, kSignificantDigits + 1);
  digits.resize(kSignificantDigits + 1, '0');
  const char next = digits.back();
  digits.pop_back();
  if (next >= '5') {
    std::size_t place = digits.size();
    while (place > 0 && digits[place - 1] == '9') {
      digits[--place] = '0';
    }
    if (place == 0) {
      // All nines: the zeros left behind are dropped below.
      digits.insert(digits.begin(), '1');
      ++firstExponent;
    } else {
      ++digits[place - 1];
    }
  }
  const std::size_t lastNonZero = digits.find_last_not_of('0');
  digits.erase(lastNonZero + 1);
  return {digits, firstExponent - static_cast<int>(digits.size()) + 1};
}

std::string plainForm(const RoundedDigits& rounded) {
  const int count = static_cast<int>(rounded.digits.size());
  if (rounded.lastExponent >= 0) {
    return rounded.digits + std::string(static_cast<std::size_t>(rounded.lastExponent), '0');
  }
  const int beforePoint = count + rounded.lastExponent;
  if (beforePoint <= 0) {
    return "." + std::string(static_cast<std::size_t>(-beforePoint), '0') + rounded.digits;
  }
  const auto split = static_cast<std::size_t>(beforePoint);
  return rounded.digits.substr(0, split) + "." + rounded.digits.substr(split);
}

std::string exponentForm(const RoundedDigits& rounded) {
  std::string text(1, rounded.digits[0]);
  if (rounded.digits.size() > 1) {
    text += "." + rounded.digits.substr(1);
  }
  const int exponent = rounded.lastExponent + static_cast<int>(rounded.digits.size()) - 1;
  const int size = std::abs(exponent);
  text += exponent < 0 ? "E-" : "E+";
  if (size < 10) {
    text += '0';
  }
  text += std::to_string(size);
  return text;
}

// The characters of a text in memory.
class TextCharacters final : public NumberCharacters {
 public:
  explicit TextCharacters(std::string_view text) : text_(text) {}
  char peek() override { return position_ < text_.size() ? text_[position_] : '\0'; }
  void advance() override { ++position_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// A scanning position that passes over blanks after every character taken,
// since blanks anywhere inside a number are ignored.
class NumberCursor {
 public:
  explicit NumberCursor(NumberCharacters& characters) : characters_(characters) { skipBlanks(); }

  [[nodiscard]] char peek() const { return characters_.peek(); }
  [[nodiscard]] bool peekDigit() const { return peek() >= '0' && peek() <= '9'; }
  // Characters taken so far, blanks included.
  [[nodiscard]] std::size_t taken() const { return taken_; }

  char take() {
    const char taken = peek();
    advance();
    skipBlanks();
    return taken;
  }

  bool takeEither(char upper) {
    const char c = peek();
    if (c == upper || c == upper - 'A' + 'a') {
      take();
      return true;
    }
    return false;
  }

 private:
  void advance() {
    characters_.advance();
    ++taken_;
  }
  void skipBlanks() {
    while (peek() == ' ') {
      advance();
    }
  }

  NumberCharacters& characters_;
  std::size_t taken_ = 0;
};

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::numeric_limits<int>::max();
}

// The digits after &H or &O. Every digit is a whole number of bits, so the
// leading 60-odd significant bits plus one bit that records whether any
// further bit is set round to single precision exactly as the whole number.
float readRadixDigits(NumberCursor& cursor, int bitsPerDigit) {
  const int radix = 1 << bitsPerDigit;
  std::uint64_t leadingBits = 0;
  int droppedBits = 0;
  bool droppedOne = false;
  // Far beyond the largest float; the count stops there so it cannot wrap.
  constexpr int kDroppedBitsLimit = 256;
  while (digitValue(cursor.peek()) < radix) {
    const auto digit = static_cast<std::uint64_t>(digitValue(cursor.take()));
    if ((leadingBits >> (64 - bitsPerDigit)) == 0) {
      leadingBits = (leadingBits << bitsPerDigit) | digit;
    } else {
      droppedOne = droppedOne || digit != 0;
      droppedBits = std::min(droppedBits + bitsPerDigit, kDroppedBitsLimit);
    }
  }
  const auto rounded = static_cast<float>(leadingBits | (droppedOne ? 1U : 0U));
  return std::ldexp(rounded, droppedBits);
}

// Sign, digits with a point, exponent. The value is rounded once, from the
// digits to single precision, so no second rounding can move it.
float readDecimal(NumberCursor& cursor) {
  bool negative = false;
  if (cursor.peek() == '+' || cursor.peek() == '-') {
    negative = cursor.take() == '-';
  }
  // Without leading zeros, and cut short: the digits after the first
  // kKeptDigits only make the number longer, and one nonzero digit in their
  // place rounds the same way as all of them, since no two neighbouring
  // floats differ only beyond that many digits.
  constexpr std::size_t kKeptDigits = 200;
  std::string significant;
  std::int64_t droppedDigits = 0;
  bool droppedNonZero = false;
  bool anyDigit = false;
  bool afterPoint = false;
  std::int64_t placesAfterPoint = 0;
  while (cursor.peekDigit() || (cursor.peek() == '.' && !afterPoint)) {
    const char c = cursor.take();
    if (c == '.') {
      afterPoint = true;
      continue;
    }
    anyDigit = true;
    placesAfterPoint += afterPoint ? 1 : 0;
    if (significant.size() == kKeptDigits) {
      ++droppedDigits;
      droppedNonZero = droppedNonZero || c != '0';
    } else if (c != '0' || !significant.empty()) {
      significant += c;
    }
  }
  if (droppedNonZero) {
    significant += '1';
    --droppedDigits;
  }
  std::int64_t exponent = 0;
  if (anyDigit && (cursor.takeEither('E') || cursor.takeEither('D'))) {
    bool negativeExponent = false;
    if (cursor.peek() == '+' || cursor.peek() == '-') {
      negativeExponent = cursor.take() == '-';
    }
    // Any exponent past this already leaves single precision far behind.
    constexpr std::int64_t kExponentLimit = 1'000'000;
    while (cursor.peekDigit()) {
      exponent = std::min(exponent * 10 + (cursor.take() - '0'), kExponentLimit);
    }
    exponent = negativeExponent ? -exponent : exponent;
  }
  if (significant.empty()) {
    return 0;
  }
  // Far above the largest float this is infinity, far below the smallest
  // it is zero.
  const float magnitude = nearestFloat(significant, exponent - placesAfterPoint + droppedDigits);
  return negative ? -magnitude : magnitude;
}

}  // namespace

std::string formatNumber(float value) {
  // Minus zero is not negative.
  const std::string sign = value < 0 ? "-" : " ";
  if (value == 0) {
    return sign + "0";
  }
  if (!std::isfinite(value)) {
    // No number of the program gets here; shown rather than misformatted.
    return sign + (std::isnan(value) ? "NaN" : "Inf");
  }
  const RoundedDigits rounded = roundToSignificantDigits(std::fabs(value));
  const int count = static_cast<int>(rounded.digits.size());
  // Seven places at most before the point; that also keeps the last digit's
  // place below 7.
  const bool plain = rounded.lastExponent >= kLowestPlainExponent &&
                     count + rounded.lastExponent <= kSignificantDigits;
  return sign + (plain ? plainForm(rounded) : exponentForm(rounded));
}

NumberScan scanNumber(NumberCharacters& characters) {
  NumberCursor cursor(characters);
  const std::size_t start = cursor.taken();
  float value = 0;
  if (cursor.peek() == '&') {
    cursor.take();
    if (cursor.takeEither('H')) {
      value = readRadixDigits(cursor, 4);
    } else if (cursor.takeEither('O')) {
      value = readRadixDigits(cursor, 3);
    } else {
      // Not a number after all: nothing of it counts as read.
      return {0, start, false};
    }
  } else {
    value = readDecimal(cursor);
  }
  return {value, cursor.taken(), std::isinf(value)};
}

NumberScan scanNumber(std::string_view text) {
  TextCharacters characters(text);
  return scanNumber(characters);
}

float textToNumber(std::string_view text) {
  const NumberScan scan = scanNumber(text);
  if (scan.overflow) {
    throw ServiceError{error_code::kOverflow};
  }
  return static_cast<float>(scan.value);
}

}  // namespace twq
