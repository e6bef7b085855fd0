// SPDX-License-Identifier: MIT
#include "base/local_time.h"

#include <ctime>

namespace twq {
namespace {

// Turns an instant plus its UTC offset into a calendar date, writes that date as ISO 8601 text and
// reads such text back. The system clock supplies an instant that calendarTimeOf splits into
// fields, and formatIsoTime lays those out at fixed places. parseIsoTime goes the other way, but
// checks every field before it builds a result. No state is kept between calls.
constexpr std::int64_t kSecondsPerDay = 86400;

// The proleptic Gregorian date of a day counted from 1970-01-01, by the
// well-known era arithmetic (an era is 400 years, 146097 days).
void civilFromDays(std::int64_t days, int& year, int& month, int& day) noexcept {
  // Moves day 0 to 0000-03-01: with years starting in March, a leap day comes last and shifts no
  // other month. Day 0 becomes 719468, which is era 4, year 369 of it, day 306, shifted month 10:
  // 1 January 1970.
  days += 719468;
  // Division truncates toward zero, so negative days are lowered first to round down to the
  // earlier era.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // March is 0
  day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // January and February close a March-based year, so they belong to the next calendar year.
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table.
int daysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Writes the number with leading zeros into exactly the width.
void putDigits(char* out, int width, int value) noexcept {
  // Fills from the right, so digits beyond the width are dropped.
  for (int place = width - 1; place >= 0; --place) {
    out[place] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// A number of exactly `width` digits at the start of the text.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t width) {
  if (at + width > text.size()) {
    return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return std::nullopt;
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

CalendarTime calendarTimeOf(const LocalTime& time) noexcept {
  const std::int64_t local = time.secondsSinceEpoch + std::int64_t{time.utcOffsetMinutes} * 60;
  std::int64_t days = local / kSecondsPerDay;
  std::int64_t secondOfDay = local % kSecondsPerDay;
  // A negative remainder borrows a day: second -1 at offset 0 becomes day -1, second 86399, which
  // is 1969-12-31 23:59:59.
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    --days;
  }
  CalendarTime calendar;
  civilFromDays(days, calendar.year, calendar.month, calendar.day);
  calendar.hour = static_cast<int>(secondOfDay / 3600);
  calendar.minute = static_cast<int>(secondOfDay / 60 % 60);
  calendar.second = static_cast<int>(secondOfDay % 60);
  calendar.utcOffsetMinutes = time.utcOffsetMinutes;
  return calendar;
}

// Fills all 25 characters and adds no terminating null.
void formatIsoTime(const CalendarTime& time, std::span<char, kIsoTimeLength> out) noexcept {
  char* at = out.data();
  putDigits(at, 4, time.year);
  at[4] = '-';
  putDigits(at + 5, 2, time.month);
  at[7] = '-';
  putDigits(at + 8, 2, time.day);
  at[10] = 'T';
  putDigits(at + 11, 2, time.hour);
  at[13] = ':';
  putDigits(at + 14, 2, time.minute);
  at[16] = ':';
  putDigits(at + 17, 2, time.second);
  // The sign is written apart, so hours and minutes are split from the magnitude: -90 gives
  // "-01:30".
  const int offset = time.utcOffsetMinutes < 0 ? -time.utcOffsetMinutes : time.utcOffsetMinutes;
  at[19] = time.utcOffsetMinutes < 0 ? '-' : '+';
  putDigits(at + 20, 2, offset / 60);
  at[22] = ':';
  putDigits(at + 23, 2, offset % 60);
}

std::optional<CalendarTime> parseIsoTime(std::string_view text) {
  constexpr std::string_view kSeparators = "--T::";
  constexpr std::size_t kSeparatorPlaces[] = {4, 7, 10, 13, 16};
  // The length is settled first because the fixed places below are indexed without further checks.
  if (text.size() != kIsoTimeLength && text.size() != 20) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kSeparators.size(); ++i) {
    if (text[kSeparatorPlaces[i]] != kSeparators[i]) {
      return std::nullopt;
    }
  }
  const auto year = digitsAt(text, 0, 4);
  const auto month = digitsAt(text, 5, 2);
  const auto day = digitsAt(text, 8, 2);
  const auto hour = digitsAt(text, 11, 2);
  const auto minute = digitsAt(text, 14, 2);
  const auto second = digitsAt(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) {
    return std::nullopt;
  }
  int offset = 0;
  if (text.size() == 20) {
    if (text[19] != 'Z') {
      return std::nullopt;
    }
  } else {
    const auto offsetHours = digitsAt(text, 20, 2);
    const auto offsetMinutes = digitsAt(text, 23, 2);
    if ((text[19] != '+' && text[19] != '-') || text[22] != ':' || !offsetHours || !offsetMinutes ||
        *offsetHours > 23 || *offsetMinutes > 59) {
      return std::nullopt;
    }
    // The sign covers the minutes too: "-01:30" gives -90.
    offset = (*offsetHours * 60 + *offsetMinutes) * (text[19] == '-' ? -1 : 1);
  }
  // The month is tested before daysInMonth uses it. Second 60 is accepted, as a leap second is
  // written.
  if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 ||
      *minute > 59 || *second > 60) {
    return std::nullopt;
  }
  return CalendarTime{*year, *month, *day, *hour, *minute, *second, offset};
}

LocalTime systemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC, daylight saving included.
  return {static_cast<std::int64_t>(now), static_cast<int>(local.tm_gmtoff / 60)};
}

}  // namespace twq
