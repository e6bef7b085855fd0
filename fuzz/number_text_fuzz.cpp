// SPDX-License-Identifier: MIT
// The number texts: scanNumber and textToNumber on arbitrary text, and
// formatNumber of arbitrary floats read back.
//
// Checks, besides the sanitizers:
// - scanNumber reads no further than the text, reads the same from just the
//   characters it took, and flags overflow exactly when the value is infinite;
//   textToNumber raises 6 exactly then;
// - with the blanks taken out, a decimal number reads as the C library's
//   correctly rounded strtof reads it, and &H / &O digits as the same bits
//   read as a hexadecimal floating-point number;
// - formatNumber of the first four bytes taken as a float shows at most seven
//   significant digits, rounded half up, in the form its size asks for, and
//   reads back within the rounding; a float whose exact value has at most
//   seven significant digits reads back as itself.
#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "fuzz_input.h"
#include "screen/numbers.h"

namespace {

using twq::fuzz::require;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The characters a scan took, blanks removed.
std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// The value of &H or &O digits (prefix removed, blanks removed) through the
// hexadecimal floating-point reading of strtof; octal digits become three
// bits each, regrouped into hexadecimal digits.
float radixReference(const std::string& digits, bool hex) {
  std::string hexDigits;
  if (hex) {
    for (const char c : digits) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) break;
      hexDigits += c;
    }
  } else {
    std::string bits;
    for (const char c : digits) {
      if (c < '0' || c > '7') break;
      const int value = c - '0';
      bits += (value & 4) != 0 ? '1' : '0';
      bits += (value & 2) != 0 ? '1' : '0';
      bits += (value & 1) != 0 ? '1' : '0';
    }
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    for (std::size_t i = 0; i < bits.size(); i += 4) {
      hexDigits += "0123456789abcdef"[std::stoi(bits.substr(i, 4), nullptr, 2)];
    }
  }
  if (hexDigits.empty()) return 0;
  const std::string text = "0x" + hexDigits + "p0";
  return std::strtof(text.c_str(), nullptr);
}

// The decimal reading of the characters a scan took, without blanks, by
// strtof; D exponents read as E, and no digit before the exponent reads as 0.
float decimalReference(std::string taken) {
  for (char& c : taken) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  const bool anyDigit = std::any_of(
      taken.begin(),
      taken.begin() + static_cast<std::ptrdiff_t>(std::min(taken.find('e'), taken.size())),
      isDigit);
  // strtof reads "1e" and "1e+" as 1, as the scan does.
  return anyDigit ? std::strtof(taken.c_str(), nullptr) : 0.0F;
}

void checkScan(std::string_view text) {
  const twq::NumberScan scan = twq::scanNumber(text);
  require(scan.length <= text.size());
  require(scan.overflow == std::isinf(scan.value));
  require(!std::isnan(scan.value));
  const twq::NumberScan again = twq::scanNumber(text.substr(0, scan.length));
  require(again.length == scan.length);
  require(static_cast<float>(again.value) == static_cast<float>(scan.value));
  try {
    require(twq::textToNumber(text) == static_cast<float>(scan.value) && !scan.overflow);
  } catch (const twq::ServiceError& error) {
    require(error.code == twq::error_code::kOverflow && scan.overflow);
  }

  const std::string taken = withoutBlanks(text.substr(0, scan.length));
  float expected = 0;
  if (!taken.empty() && taken[0] == '&') {
    if (taken.size() >= 2 && (taken[1] == 'H' || taken[1] == 'h')) {
      expected = radixReference(taken.substr(2), true);
    } else {
      require(taken.size() >= 2 && (taken[1] == 'O' || taken[1] == 'o'));
      expected = radixReference(taken.substr(2), false);
    }
  } else {
    expected = decimalReference(taken);
  }
  require(static_cast<float>(scan.value) == expected);
}

// The exact decimal digits of a float, without the point or leading and
// trailing zeros.
std::string exactDigits(float value) {
  char text[200];
  std::snprintf(text, sizeof text, "%.120e", static_cast<double>(std::fabs(value)));
  std::string digits;
  for (const char* c = text; *c != 'e'; ++c) {
    if (isDigit(*c)) digits += *c;
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

void checkFormat(float value) {
  if (!std::isfinite(value)) return;
  const std::string text = twq::formatNumber(value);
  require(text[0] == (value < 0 ? '-' : ' '));
  const std::string_view body = std::string_view(text).substr(1);
  const std::size_t exponentAt = body.find('E');
  const bool plain = exponentAt == std::string_view::npos;
  const std::string_view mantissa = body.substr(0, exponentAt);
  const std::size_t point = mantissa.find('.');
  std::string digits;
  for (const char c : mantissa) {
    require(isDigit(c) || c == '.');
    if (isDigit(c)) digits += c;
  }
  const int placesAfterPoint =
      point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  int exponent = 0;
  if (plain) {
    // No digit before a leading point, no point without digits after it.
    require(mantissa == "0" || mantissa[0] != '0');
    require(point == std::string_view::npos || mantissa.back() != '0');
    require(mantissa.empty() || mantissa.back() != '.');
  } else {
    // One digit, then a point and the others if there are any.
    require(mantissa[0] >= '1' && mantissa[0] <= '9');
    require(mantissa.size() == 1 || (point == 1 && mantissa.back() != '0' && mantissa.size() > 2));
    const std::string_view power = body.substr(exponentAt + 1);
    require(power.size() >= 3 && (power[0] == '+' || power[0] == '-'));
    for (const char c : power.substr(1)) require(isDigit(c));
    exponent = std::atoi(std::string(power).c_str());
  }
  if (value == 0) {
    require(text == " 0");
    return;
  }
  // The shown digits and the power of ten of the last of them.
  digits.erase(0, digits.find_first_not_of('0'));
  const std::size_t trailing = digits.size() - (digits.find_last_not_of('0') + 1);
  digits.erase(digits.size() - trailing);
  const int count = static_cast<int>(digits.size());
  const int lastExponent = exponent - placesAfterPoint + static_cast<int>(trailing);
  require(count >= 1 && count <= 7);
  require(plain == (lastExponent >= -7 && count + lastExponent <= 7));

  // Rounded to seven places, the seventh up from a half.
  const float back = twq::textToNumber(text);
  require(std::isfinite(back));
  const double magnitude = std::fabs(static_cast<double>(value));
  const double unit = std::pow(10.0, std::floor(std::log10(magnitude)) - 6);
  const double error = std::fabs(static_cast<double>(back) - static_cast<double>(value));
  // Half a unit of the seventh digit, and the float rounding of the digits
  // (relative, or half the spacing of the subnormal floats).
  require(error <=
          0.5 * unit * 1.0000001 + magnitude * 6e-8 + 0.5 * static_cast<double>(FLT_TRUE_MIN));
  const std::string exact = exactDigits(value);
  if (exact.size() <= 7) {
    require(back == value);
  } else if (exact.size() == 8 && exact.back() == '5') {
    require(std::fabs(back) > std::fabs(value));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string text = input.ConsumeRemainingBytesAsString();
  checkScan(text);
  // The same bytes once more, their first four as a float.
  if (text.size() >= sizeof(float)) {
    float value = 0;
    std::memcpy(&value, text.data(), sizeof value);
    checkFormat(value);
  }
  return 0;
}
