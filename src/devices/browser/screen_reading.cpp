// SPDX-License-Identifier: MIT
#include "devices/browser/screen_reading.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "screen/screen_text.h"

namespace twq {
namespace {

std::vector<std::string> trimmedRows(const ScreenModel& model) {
  std::vector<std::string> rows = screenRows(model);
  for (std::string& row : rows) {
    row.erase(row.find_last_not_of(' ') + 1);
  }
  return rows;
}

// How many of the 25 rows differ; a screen never read counts as all blank.
std::size_t rowsDiffering(const std::vector<std::string>& read,
                          const std::vector<std::string>& rows) {
  std::size_t differing = 0;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const bool blank = index >= read.size() || read[index].empty();
    if (blank ? !rows[index].empty() : read[index] != rows[index]) {
      ++differing;
    }
  }
  return differing;
}

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) {
    text += row;
    text += '\n';
  }
  return text;
}

}  // namespace

void ScreenReading::shown(const ScreenModel& model) {
  // A typed key's echo changes its one row; a new screen changes more.
  if (!awaySinceRead_ && rowsDiffering(read_, trimmedRows(model)) > 1) {
    awaySinceRead_ = true;
  }
}

std::optional<StandingScreen> ScreenReading::waitBegins(const ScreenModel& model, WaitReason reason,
                                                        bool keysAhead) {
  const bool keyWait = reason == WaitReason::KeyPoll;
  if (keyWait && keysAhead) {
    return std::nullopt;
  }
  std::vector<std::string> rows = trimmedRows(model);
  if (rows == read_ && !awaySinceRead_) {
    // Still the screen read out last: a pause's next part, a second look.
    return std::nullopt;
  }
  const bool echo = keyWait && keysSinceRead_ && !awaySinceRead_;
  const bool again = rows == read_;
  read_ = std::move(rows);
  awaySinceRead_ = false;
  keysSinceRead_ = false;
  const bool blank =
      std::all_of(read_.begin(), read_.end(), [](const std::string& row) { return row.empty(); });
  if (echo || blank) {
    // Only the learner's typing changed one row, and the reader echoes
    // typed keys itself; or nothing is on the screen.
    return std::nullopt;
  }
  return StandingScreen{joined(read_), again};
}

}  // namespace twq
