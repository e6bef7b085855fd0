// SPDX-License-Identifier: MIT
// Exact conversions between single precision and decimal digits, done in
// whole numbers: the library's own conversions print and read through long
// double in the page's build, which costs far more code than these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace twq {

// A value as digits times a power of ten: digits "15", exponent -1 is 1.5.
struct DecimalDigits {
  std::string digits;         // no leading zero; empty for zero
  std::int64_t exponent = 0;  // the power of ten of the last digit
};

// Every digit of the exact value of a finite, non-negative float.
DecimalDigits exactDigits(float magnitude);

// The float nearest to digits times ten to the exponent (halves to even):
// infinity above the largest float, zero below half the smallest. The
// digits are any number of decimal digits.
float nearestFloat(std::string_view digits, std::int64_t exponent);

}  // namespace twq
