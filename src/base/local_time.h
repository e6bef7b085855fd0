// SPDX-License-Identifier: MIT
// The time as the learner's clock shows it, for the end time of a run in
// the results log: an instant, the offset of the local time from UTC then,
// and the same as a calendar date and time of day.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace twq {

struct LocalTime {
  std::int64_t secondsSinceEpoch = 0;  // UTC, as time() counts
  int utcOffsetMinutes = 0;            // east of Greenwich positive
};

struct CalendarTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int utcOffsetMinutes = 0;

  friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

// ISO 8601 with the offset, "2024-03-04T09:05:00+01:00": always this long.
inline constexpr std::size_t kIsoTimeLength = 25;

// The date and time of day that the local clock showed. Pure arithmetic,
// safe in a signal handler.
CalendarTime calendarTimeOf(const LocalTime& time) noexcept;

// Writes the ISO 8601 form into the buffer; safe in a signal handler.
void formatIsoTime(const CalendarTime& time, std::span<char, kIsoTimeLength> out) noexcept;

// Reads exactly the form formatIsoTime writes (or "Z" for the offset 0);
// nothing for any other text or a date that does not exist.
std::optional<CalendarTime> parseIsoTime(std::string_view text);

// The system's clock and time zone now.
LocalTime systemLocalTime();

}  // namespace twq
