// SPDX-License-Identifier: MIT
#include "screen/exact_decimal.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace twq {
namespace {

// Floats across the whole range: the edges, the subnormals, and a fixed
// spread of bit patterns between.
std::vector<float> sampleFloats() {
  std::vector<float> samples{
      FLT_TRUE_MIN, 2 * FLT_TRUE_MIN, FLT_MIN, std::nextafter(FLT_MIN, 0.0F), 1.0F, 0.1F,
      16777216.0F,  16777215.0F,      FLT_MAX, std::nextafter(FLT_MAX, 0.0F)};
  std::mt19937 bits(20270104);
  std::uniform_int_distribution<std::uint32_t> pattern(1, 0x7F7FFFFF);  // up to FLT_MAX
  for (int count = 0; count < 1500; ++count) {
    // std::bit_cast, which Emscripten's library lacks.
    const std::uint32_t drawn = pattern(bits);
    float sample = 0;
    std::memcpy(&sample, &drawn, sizeof sample);
    samples.push_back(sample);
  }
  return samples;
}

// A scientific text ("1.25e-03") as digits and the power of ten of the last.
DecimalDigits fromScientific(const std::string& text) {
  const std::size_t e = text.find('e');
  DecimalDigits decimal;
  decimal.digits = text.substr(0, 1) + text.substr(2, e - 2);
  decimal.exponent =
      std::strtoll(text.c_str() + e + 1, nullptr, 10) - static_cast<std::int64_t>(e - 2);
  return decimal;
}

std::string scientific(double value, int places) {
  std::array<char, 1024> text{};
  std::snprintf(text.data(), text.size(), "%.*e", places, value);
  return text.data();
}

// The library's printf prints the exact binary value when asked for enough
// places; its strtof rounds correctly. Both are what the page's build does
// without, so these are checked against them here.
TEST(ExactDigits, AreEveryDigitOfTheBinaryValue) {
  for (const float value : sampleFloats()) {
    const DecimalDigits exact = exactDigits(value);
    DecimalDigits printed = fromScientific(scientific(value, 160));
    // Drop the zeros past the exact digits, as exactDigits never has more.
    while (printed.digits.size() > exact.digits.size() && printed.digits.back() == '0') {
      printed.digits.pop_back();
      ++printed.exponent;
    }
    EXPECT_EQ(exact.digits, printed.digits) << value;
    EXPECT_EQ(exact.exponent, printed.exponent) << value;
    EXPECT_EQ(nearestFloat(exact.digits, exact.exponent), value) << "round trip of " << value;
  }
  EXPECT_TRUE(exactDigits(0).digits.empty());
}

TEST(NearestFloat, RoundsAsTheLibraryDoesHalvesToEven) {
  for (const float value : sampleFloats()) {
    // The halfway point to the next float up (past the largest, to where
    // the next would be), exact in double, and a hair either side of it; a
    // value nearby in few digits.
    const double next = value == FLT_MAX ? std::ldexp(1.0, FLT_MAX_EXP)
                                         : static_cast<double>(std::nextafter(value, INFINITY));
    const double halfway = (static_cast<double>(value) + next) / 2;
    const std::vector<std::string> texts{scientific(halfway, 200), scientific(halfway, 7),
                                         scientific(std::nextafter(halfway, 0.0), 200),
                                         scientific(std::nextafter(halfway, INFINITY), 200)};
    for (const std::string& text : texts) {
      const DecimalDigits decimal = fromScientific(text);
      EXPECT_EQ(nearestFloat(decimal.digits, decimal.exponent), std::strtof(text.c_str(), nullptr))
          << text;
    }
  }
}

TEST(NearestFloat, GivesInfinityAndZeroBeyondTheRange) {
  struct Case {
    const char* digits;
    std::int64_t exponent;
    float value;
  };
  const Case cases[] = {
      {"", 5, 0},
      {"000", 5, 0},
      {"0034", -1, 3.4F},
      // Halfway past the largest float rounds up, to infinity.
      {"34028235677973366163753939545814256844", 1, FLT_MAX},
      {"340282356779733661637539395458142568448", 0, INFINITY},
      {"1", 39, INFINITY},
      {"1", 999999, INFINITY},
      // Half the smallest subnormal goes to even, zero; just above it, up.
      {"7006492321624085354618647916449580656401309709382578858785341419448955413429303007433190941"
       "81060791015625",
       -150, 0},
      {"7006492321624085354618647916449580656401309709382578858785341419448955413429303007433190941"
       "810607910156251",
       -151, FLT_TRUE_MIN},
      {"1", -46, 0},
      {"1", -999999, 0},
  };
  for (const auto& [digits, exponent, value] : cases) {
    EXPECT_EQ(nearestFloat(digits, exponent), value) << digits << "e" << exponent;
  }
}

}  // namespace
}  // namespace twq
