// SPDX-License-Identifier: MIT
#include "screen/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "base/errors.h"

namespace twq {
namespace {

// Checks the conversions between single-precision numbers and text in both directions.
// formatNumber is compared with exact strings, scanNumber with a value, a count of characters
// consumed and an overflow flag, and textToNumber with a plain float or the code of the
// ServiceError it raises. Most tests walk a table and name the failing row in the message.
// Expected floats are compared exactly, so a result one rounding step off fails.
struct FormatCase {
  float value;
  const char* text;
};

TEST(FormatNumber, ShowsSignPlaceAndAtMostSevenDigits) {
  // The first character is the sign place, a blank unless the number is negative, and negative
  // zero prints as zero. 0.0123456789 takes the exponent form because its seven digits,
  // 1.234568E-02, end at the eighth decimal place.
  const FormatCase cases[] = {
      {0.0F, " 0"},
      {-0.0F, " 0"},
      {-3.0F, "-3"},
      {0.5F, " .5"},
      {-0.25F, "-.25"},
      {2.5F, " 2.5"},
      {100.0F, " 100"},
      {361.0F, " 361"},
      {900.0F, " 900"},
      {1000.0F, " 1000"},
      {123.4567F, " 123.4567"},
      {1234567.0F, " 1234567"},
      {9999999.0F, " 9999999"},
      {0.1F, " .1"},
      {1.0F / 3.0F, " .3333333"},
      {2.0F / 3.0F, " .6666667"},
      // The last digit's power of ten decides: down to -7 in plain form.
      {0.0001234F, " .0001234"},
      {0.00012345F, " 1.2345E-04"},
      {1e-7F, " .0000001"},
      {1.5e-7F, " 1.5E-07"},
      {0.0123456789F, " 1.234568E-02"},
      // Eight digits before the point never fit.
      {1e7F, " 1E+07"},
      {12345678.0F, " 1.234568E+07"},
      {16777216.0F, " 1.677722E+07"},
      {1e38F, " 1E+38"},
      {FLT_MAX, " 3.402823E+38"},
      {-FLT_MAX, "-3.402823E+38"},
      {FLT_MIN, " 1.175494E-38"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(formatNumber(value), text) << "value " << value;
  }
}

TEST(FormatNumber, RoundsHalfUpFromTheExactBinaryValue) {
  // 1234566.5 is exact in a float, so the tie is real: half up gives 1234567, half to even would
  // give 1234566. In the carry rows 9.99999978e-3 rounds at seven digits to 10.00000e-3, which
  // prints as .01.
  const FormatCase cases[] = {
      // Exact halves, which rounding half to even would take down.
      {1234567.5F, " 1234568"},
      {1234566.5F, " 1234567"},
      {-1234566.5F, "-1234567"},
      // Just below a power of ten: the carry adds a digit, and may move the
      // number to the other form.
      {0.01F, " .01"},             // 9.99999978e-3
      {1e-6F, " .000001"},         // 9.99999997e-7
      {1e-8F, " 1E-08"},           // 9.99999994e-9
      {99999997952.0F, " 1E+11"},  // 9.9999997952e10
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(formatNumber(value), text) << "value " << value;
  }
}

struct ScanCase {
  const char* text;
  float value;
  // Characters consumed, blanks included: "1 2  " gives 5, and "12 , 3" gives 3 because the blank
  // before the comma still counts.
  std::size_t length;
  bool overflow = false;
};

TEST(ScanNumber, ReadsUpToTheFirstCharacterThatIsNoPartOfTheNumber) {
  // What is consumed can exceed what gives the value: "1Ex" is 1 with length 2, since the E is
  // taken though no exponent follows. "&H" is consumed without digits, but a lone "&" is not.
  const ScanCase cases[] = {
      {"", 0, 0},
      {"   ", 0, 3},
      {"42", 42, 2},
      {"4 2", 42, 3},
      {"1 2  ", 12, 5},
      {"  -3", -3, 4},
      {" - 3", -3, 4},
      {"+5", 5, 2},
      {"-", 0, 1},
      {"7a", 7, 1},
      {"7 a", 7, 2},
      {"a7", 0, 0},
      {"  a7", 0, 2},
      {"12 , 3", 12, 3},
      {"2.7", 2.7F, 3},
      {".5", 0.5F, 2},
      {".", 0, 1},
      {"1.2.3", 1.2F, 3},
      {"1.5E3", 1500, 5},
      {"1.5d+3", 1500, 6},
      {"25e-1", 2.5F, 5},
      {"1 E - 2", 0.01F, 7},
      {"1E", 1, 2},
      {"1Ex", 1, 2},
      // An exponent needs digits before it: a line of letters is no number.
      {"E5", 0, 0},
      {"&H1F", 31, 4},
      {"&h 1f", 31, 5},
      {"&HFFFF", 65535, 6},
      {"&O17", 15, 4},
      {"&o78", 7, 3},
      {"&H", 0, 2},
      {"&", 0, 0},
      {"&X1", 0, 0},
  };
  for (const auto& [text, value, length, overflow] : cases) {
    const NumberScan scan = scanNumber(text);
    EXPECT_EQ(static_cast<float>(scan.value), value) << '"' << text << '"';
    EXPECT_EQ(scan.length, length) << '"' << text << '"';
    EXPECT_FALSE(scan.overflow) << '"' << text << '"';
  }
}

TEST(ScanNumber, RoundsOnceToSinglePrecisionAndFlagsOverflow) {
  // 24 one bits followed by 26 zero digits, or 104 zero bits. The next two strings are the last
  // integer below the halfway point to 2^128 and that point itself, where overflow begins.
  const std::string hexMaximum = "&HFFFFFF" + std::string(26, '0');  // FLT_MAX
  const std::string hexBelowHalfway = "&HFFFFFF7" + std::string(25, 'F');
  const std::string hexHalfway = "&HFFFFFF8" + std::string(25, '0');
  const std::string hexTie = "&H1000001" + std::string(16, '0');  // to even
  // The extra digit multiplies the tie by 16, hence the exponent 68 instead of 64 below, and its
  // final 1 lifts the value just above the tie, so it rounds up to 16777218.
  const std::string hexAboveTie = hexTie + "1";
  const ScanCase cases[] = {
      {"16777217", 16777216, 8},
      {"16777219", 16777220, 8},
      // Rounding first to double would land on the tie and go to even.
      {"16777217.000000000000000000001", 16777218, 30},
      {"340282356779733661637539395458142568447", FLT_MAX, 39},
      {"340282356779733661637539395458142568448", INFINITY, 39, true},
      {"1E38", 1e38F, 4},
      {"1E39", INFINITY, 4, true},
      {"-1D39", -INFINITY, 5, true},
      {"1E99999999999999999999", INFINITY, 22, true},
      {"1E-50", 0, 5},
      {"0E99999999999", 0, 13},
      {hexMaximum.c_str(), FLT_MAX, hexMaximum.size()},
      {hexBelowHalfway.c_str(), FLT_MAX, hexBelowHalfway.size()},
      {hexHalfway.c_str(), INFINITY, hexHalfway.size(), true},
      {hexTie.c_str(), std::ldexp(16777216.0F, 64), hexTie.size()},
      {hexAboveTie.c_str(), std::ldexp(16777218.0F, 68), hexAboveTie.size()},
  };
  for (const auto& [text, value, length, overflow] : cases) {
    const NumberScan scan = scanNumber(text);
    EXPECT_EQ(static_cast<float>(scan.value), value) << '"' << text << '"';
    EXPECT_EQ(scan.length, length) << '"' << text << '"';
    EXPECT_EQ(scan.overflow, overflow) << '"' << text << '"';
  }
}

TEST(ScanNumber, ReadsTheLongestTypedLine) {
  const std::string ones = "1" + std::string(254, '0');
  // 1E254 would fit a double; the flag follows the single-precision range.
  EXPECT_TRUE(scanNumber(ones).overflow);
  EXPECT_EQ(scanNumber(ones + "E-254").value, 1);
  EXPECT_EQ(scanNumber("." + std::string(253, '0') + "1E+254").value, 1);
  const NumberScan nines = scanNumber("." + std::string(254, '9'));
  EXPECT_EQ(nines.value, 1);
  EXPECT_EQ(nines.length, 255U);
}

TEST(ScanNumber, DigitsFarBeyondThoseKeptStillCountAndRound) {
  const std::string zeros(300, '0');
  // The tie of 16777217 goes to even; a 1 three hundred places on breaks it.
  EXPECT_EQ(static_cast<float>(scanNumber("16777217" + zeros + "E-300").value), 16777216);
  EXPECT_EQ(static_cast<float>(scanNumber("16777217" + zeros + "1E-301").value), 16777218);
  EXPECT_EQ(static_cast<float>(scanNumber("16777217." + zeros + "1").value), 16777218);
  // The digits alone reach 1E600, so the exponent has to be combined with them before the range is
  // judged.
  EXPECT_EQ(scanNumber("1" + zeros + zeros + "E-600").value, 1);
  EXPECT_TRUE(scanNumber("1" + zeros + zeros).overflow);
}

// Returns 0 when nothing is raised; exceptions of other types pass through and fail the test.
int errorCodeOf(std::string_view text) {
  try {
    textToNumber(text);
  } catch (const ServiceError& error) {
    return error.code;
  }
  return 0;
}

TEST(TextToNumber, GivesTheScannedValueOrRaisesOverflow) {
  EXPECT_EQ(textToNumber(""), 0);
  EXPECT_EQ(textToNumber("7a"), 7);
  EXPECT_EQ(textToNumber("a7"), 0);
  EXPECT_EQ(textToNumber("&H1F"), 31);
  EXPECT_EQ(textToNumber(" 2.7 "), 2.7F);
  EXPECT_EQ(textToNumber("-3.4E38"), -3.4e38F);
  EXPECT_EQ(errorCodeOf("3.5E38"), error_code::kOverflow);
  EXPECT_EQ(errorCodeOf("-&H1" + std::string(32, '0')), 0);  // the sign stops it at 0
  // This is 16^32, or 2^128, just past the single-precision range.
  EXPECT_EQ(errorCodeOf("&H1" + std::string(32, '0')), error_code::kOverflow);
}

}  // namespace
}  // namespace twq
