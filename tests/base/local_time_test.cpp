// SPDX-License-Identifier: MIT
#include "base/local_time.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace twq {
namespace {

// Checks the way from an instant and its offset to ISO 8601 text and back. A LocalTime becomes
// calendar fields through calendarTimeOf, formatIsoTime writes them into a fixed array, and
// parseIsoTime must turn the text into equal fields again. A second test holds the parser to the
// exact form and to dates that exist.
std::string isoTextOf(const LocalTime& time) {
  std::array<char, kIsoTimeLength> text{};
  formatIsoTime(calendarTimeOf(time), text);
  return {text.data(), text.size()};
}

TEST(LocalTimeTest, TheInstantAndOffsetAsTheLocalClockShowsThem) {
  struct Case {
    LocalTime time;
    const char* expected;
  };
  // The first number is seconds since 1970 in UTC, the second the offset in minutes: 951868800 is
  // midnight on 1 March 2000, and 345 minutes make it 05:45 at +05:45.
  const Case cases[] = {
      {{0, 0}, "1970-01-01T00:00:00+00:00"},
      {{-1, 0}, "1969-12-31T23:59:59+00:00"},
      {{1709539200, 60}, "2024-03-04T09:00:00+01:00"},
      // West of Greenwich the local date is still the day before.
      {{1709539200, -600}, "2024-03-03T22:00:00-10:00"},
      {{1709168399, 0}, "2024-02-29T00:59:59+00:00"},
      {{951868799, 0}, "2000-02-29T23:59:59+00:00"},
      {{951868800, 345}, "2000-03-01T05:45:00+05:45"},
      {{1735689599, 1}, "2025-01-01T00:00:59+00:01"},
      {{4102444800, -1}, "2099-12-31T23:59:00-00:01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(isoTextOf(c.time), c.expected);
    const std::optional<CalendarTime> parsed = parseIsoTime(c.expected);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, calendarTimeOf(c.time));
  }
}

TEST(LocalTimeTest, OnlyTheIsoFormOfARealDateIsRead) {
  // Z and +00:00 give the same fields, so the parsed value does not tell which was written.
  const CalendarTime utc{2024, 3, 4, 8, 0, 0, 0};
  EXPECT_EQ(parseIsoTime("2024-03-04T08:00:00Z"), utc);
  EXPECT_EQ(parseIsoTime("2024-03-04T08:00:00+00:00"), utc);
  for (const char* text :
       {"", "2024-03-04", "2024-03-04 08:00:00+00:00", "2024-03-04T08:00:00", "2024-3-04T08:00:00Z",
        "2024-03-04T08:00:00+0100", "2024-03-04T08:00:00+01:00 ", "2024-03-04T08:00:00*01:00",
        "2024-13-01T00:00:00Z", "2024-00-01T00:00:00Z", "2023-02-29T00:00:00Z",
        "2100-02-29T00:00:00Z", "2024-04-31T00:00:00Z", "2024-03-04T24:00:00Z",
        "2024-03-04T08:60:00Z", "2024-03-04T08:00:00+24:00", "2024-03-04T08:00:00+01:60",
        "2024-03-04T0a:00:00Z", "-024-03-04T08:00:00Z"}) {
    EXPECT_FALSE(parseIsoTime(text)) << text;
  }
  // 2000 divides by 400 and is a leap year; 2100, refused above, divides only by 100.
  EXPECT_TRUE(parseIsoTime("2000-02-29T00:00:00Z"));
}

}  // namespace
}  // namespace twq
