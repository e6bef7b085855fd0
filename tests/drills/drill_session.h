// SPDX-License-Identifier: MIT
// A drill driven the way a learner drives it: a fresh headless screen with
// a fixed seed, keys typed ahead, the routine run until it returns or waits
// for a key the script lacks. Every session of a test draws the same
// factors, so a short probe session tells which ones a longer one gets.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "run/run_state.h"
#include "support/headless_screen.h"

namespace twq::testing {

inline constexpr long kSeedTime = 4'567'890;  // hundredths since midnight

struct DrillSession {
  explicit DrillSession(AdapterKind adapter = AdapterKind::Monochrome, long seedTime = kSeedTime) {
    h.screen.setDisplayMode(adapter);
    state.adapter = adapter;
    h.device.setTimeOfDay(seedTime);
    h.screen.seedFromClock();
  }

  void type(std::string_view keys) { h.device.type(keys); }

  // True when the routine returned; false when it stopped at a key wait.
  template <typename Routine>
  bool run(Routine routine) {
    try {
      if constexpr (std::is_same_v<std::invoke_result_t<Routine, ScreenServices&, RunState&>,
                                   Step>) {
        next = routine(h.screen, state);
      } else {
        routine(h.screen, state);
      }
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  [[nodiscard]] std::vector<std::string> rows() const { return screenRows(h.screen.model()); }
  [[nodiscard]] int product() const {
    return static_cast<int>(state.problem.firstFactor * state.problem.secondFactor);
  }
  [[nodiscard]] int first() const { return static_cast<int>(state.problem.firstFactor); }
  [[nodiscard]] int second() const { return static_cast<int>(state.problem.secondFactor); }

  HeadlessScreen h;
  RunState state;
  std::optional<Step> next;  // what a routine that gives back the next step gave
};

// The first problem a drill poses, read off a session that asks for one
// problem, types what it is given and stops at the answer: the factors and
// the screen as the learner then sees it.
struct ProbedProblem {
  int first = 0;
  int second = 0;
  std::vector<std::string> screen;
};

template <typename Routine>
ProbedProblem probeFirstProblem(Routine routine, std::string_view typed = "") {
  DrillSession probe;
  probe.type("1\r");
  probe.type(typed);
  EXPECT_FALSE(probe.run(routine)) << "the drill did not wait for the first answer";
  return {probe.first(), probe.second(), probe.rows()};
}

// A whole screen as rows of text, blank but for what is put on it.
struct ExpectedScreen {
  ExpectedScreen& put(int row, int column, std::string_view text) {
    rows[static_cast<std::size_t>(row - 1)].replace(static_cast<std::size_t>(column - 1),
                                                    text.size(), text);
    return *this;
  }
  std::vector<std::string> rows = std::vector<std::string>(25, std::string(80, ' '));
};

inline void expectScreen(const std::vector<std::string>& actual, const ExpectedScreen& expected) {
  ASSERT_EQ(actual.size(), expected.rows.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i], expected.rows[i]) << "row " << i + 1;
  }
}

// The keys that write a value by hand, units first; a row that the value
// fills ends by itself, a shorter one needs Enter.
inline std::string handKeys(int value, int rowDigits) {
  const std::string digits = std::to_string(value);
  std::string keys(digits.rbegin(), digits.rend());
  if (static_cast<int>(keys.size()) < rowDigits) {
    keys += '\r';
  }
  return keys;
}

// Both partial products of a times b and then the sum given.
inline std::string longHandKeys(int a, int b, int sum) {
  return handKeys(a * (b % 10), 3) + handKeys(a * (b / 10), 3) + handKeys(sum, 5);
}

// The number text of a whole number as it is printed: sign place, digits
// and one trailing blank.
inline std::string printed(int value) {
  return " " + std::to_string(value) + " ";
}

// Every count of the table is 0 but the one cell, which is 1.
inline void expectOnlyCount(const TallyTable& tally, int level, int column) {
  for (int l = 1; l <= 4; ++l) {
    for (int c = 1; c <= 4; ++c) {
      EXPECT_EQ(tally.count(l, c), l == level && c == column ? 1.0F : 0.0F)
          << "level " << l << ", column " << c;
    }
  }
}

// The lengths of the pauses, in counts.
inline std::vector<long> pauseCounts(const HeadlessDevice& device) {
  std::vector<long> counts;
  for (const auto& pause : device.pauses()) {
    counts.push_back(static_cast<long>(pause.length / kPauseCount));
  }
  return counts;
}

}  // namespace twq::testing
