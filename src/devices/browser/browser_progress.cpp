// SPDX-License-Identifier: MIT
#include "devices/browser/browser_progress.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace twq {
namespace {

// Appended piece by piece, with no text of its own for each number: the
// page carries every byte of this code.
class Json {
 public:
  Json& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  Json& operator<<(Count value) {
    // A 64-bit integer takes at most 20 characters, sign included, so the digits fit. to_chars
    // writes no ending zero; `end` alone bounds what is appended.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text_.append(digits.data(), end);
    return *this;
  }
  // Moves the text out rather than copying it, so it comes last, once everything is appended.
  [[nodiscard]] std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace

std::string progressJson(const ProgressSummary& summary) {
  Json json;
  json << R"({"runs":)" << summary.runs << R"(,"unreadable":)" << summary.unreadableLines
       << R"(,"days":[)";
  // Empty before the first day and a comma from then on: two days give {...},{...}, and no days
  // leave "days":[].
  const char* daySeparator = "";
  for (const DayOfPractice& day : summary.days) {
    json << daySeparator << R"({"date":")" << day.date << R"(","runs":)" << day.runs
         << R"(,"levels":[)";
    // Starts empty again for each day, so that no list of levels opens with a comma.
    const char* levelSeparator = "";
    for (const LevelCounts& level : day.levels) {
      // A level's object carries no number of its own; only its place in the array tells which
      // level it is, so the order of day.levels must stay.
      json << levelSeparator << R"({"posed":)" << level.posed << R"(,"first":)" << level.firstTry
           << R"(,"second":)" << level.secondTry << R"(,"third":)" << level.thirdTry
           << R"(,"never":)" << level.neverRight << "}";
      levelSeparator = ",";
    }
    json << "]}";
    daySeparator = ",";
  }
  json << "]}";
  return json.take();
}

}  // namespace twq
