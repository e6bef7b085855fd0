// SPDX-License-Identifier: MIT
// The state of one run, owned by runProgram and handed to every screen: the
// one vocabulary that the flow, the drills and the results share, below all
// three.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <string>

#include "base/adapter_kind.h"
#include "records/run_records.h"

namespace twq {

// One multiplication exercise.
struct Problem {
  float firstFactor = 0;
  float secondFactor = 0;
  float number = 0;     // 1-based number of the problem within the drill
  float tryNumber = 0;  // 1 to 3
};

// The counts of the run by level (1-3; 4 exists and stays 0) and column:
// 1-3 right at that try, 4 still wrong after the third. Index 0 is unused.
class TallyTable {
 public:
  static constexpr int kWrongColumn = 4;

  void clear() { counts_ = {}; }
  void increment(int level, int column) { ++counts_.at(index(level)).at(index(column)); }
  [[nodiscard]] float count(int level, int column) const {
    return counts_.at(index(level)).at(index(column));
  }

 private:
  // A negative level or column wraps to a huge index, which at() refuses.
  static std::size_t index(int number) { return static_cast<std::size_t>(number); }

  std::array<std::array<float, 5>, 5> counts_{};
};

// The problems put to the learner by level (1-3), finished or not: a run
// cut short during a problem has posed one more than its tally counts.
class PosedProblems {
 public:
  void increment(int level) { ++counts_.at(static_cast<std::size_t>(level)); }
  [[nodiscard]] int count(int level) const { return counts_.at(static_cast<std::size_t>(level)); }

 private:
  std::array<int, 4> counts_{};
};

// The try being made, as the problems log keeps it: when its problem stood
// on the screen, when the answer came, and what was typed.
struct TryInProgress {
  std::chrono::milliseconds shownAt{0};
  std::chrono::milliseconds answeredAt{0};
  std::string typed;
};

struct RunState {
  AdapterKind adapter = AdapterKind::NotChosen;
  bool adapterAsked = false;
  TallyTable tally;
  Problem problem;
  float answer = 0;
  TryInProgress currentTry;
  // What the results log keeps besides the tally.
  PosedProblems posed;
  bool resultsShown = false;
  // Where the run's records go; none for a screen tried alone.
  RunRecords* records = nullptr;
};

// The steps of a run after start-up, a screen each; every step gives back
// the next.
enum class Step {
  MainMenu,
  Level1Drill,
  Level2Drill,
  Level3Drill,
  PracticeAgain,
  Results,
  Closing,
};

}  // namespace twq
