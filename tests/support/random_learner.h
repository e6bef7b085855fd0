// SPDX-License-Identifier: MIT
// A learner who presses keys from a fixed stream, each after its own delay,
// as a script of the headless device, and a watch over the whole run:
// whether it ended one of the ways a run may end, and whether the results
// table counts every problem that was finished. Shared by the headless soak
// and the fuzz target of whole runs; the device keeps no screens, so a run
// of any length costs little memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devices/headless/headless_device.h"
#include "flow/program.h"
#include "records/results_log.h"
#include "screen/device.h"
#include "screen/keys.h"
#include "screen/screen_model.h"

namespace twq::testing {

// One key, or the window closed, after a delay since the one before.
using TimedEvent = HeadlessDevice::ScriptStep;

// The keys a learner reaches for, most often those that move a run on.
inline TimedEvent timedEventOf(std::uint8_t kind, std::uint8_t detail) {
  static constexpr keys::ScanCode kExtended[] = {keys::Up,     keys::Down, keys::Left,
                                                 keys::Right,  keys::Home, keys::End,
                                                 keys::Delete, keys::F1,   keys::PageDown};
  static constexpr Milliseconds kDelays[] = {Milliseconds{0}, Milliseconds{40}, Milliseconds{300},
                                             Milliseconds{2500}, Milliseconds{9000}};
  const Milliseconds delay = kDelays[detail % 5];
  const auto key = [&](KeyText text) {
    return TimedEvent{{DeviceEvent::Kind::Key, std::move(text)}, delay, false};
  };
  // Breaks and closed windows end a run, so they come about once in 500.
  if (kind == 254 && detail < 128) return key(keys::characterKey(keys::kBreak));
  if (kind == 255 && detail < 128) return {{DeviceEvent::Kind::Quit, {}}, delay, false};
  const int choice = kind % 62;
  if (choice < 24) return key(KeyText(1, static_cast<char>('0' + detail % 10)));
  if (choice < 34) return key(keys::characterKey(keys::kEnter));
  if (choice < 38) return key(KeyText(1, "yYnN"[detail % 4]));
  if (choice < 42) return key(KeyText(1, static_cast<char>(' ' + detail % 95)));
  if (choice < 46) return key(keys::characterKey(keys::kBackspace));
  if (choice < 48) return key(keys::characterKey(keys::kEscape));
  if (choice < 54) return key(keys::extendedKey(kExtended[detail % 9]));
  if (choice < 58) return key(KeyText(1, static_cast<char>(detail)));  // any byte at all
  return key(KeyText{'\0', static_cast<char>(detail)});
}

// A stream of that many events from a seed, always the same for a seed.
inline std::vector<TimedEvent> randomEvents(std::uint32_t seed, std::size_t count) {
  std::mt19937 random(seed);
  std::vector<TimedEvent> events;
  events.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto bits = random();
    events.push_back(
        timedEventOf(static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)));
  }
  return events;
}

// Reads the whole number whose last digit stands just left of the column
// (0 for none), as the screens print counts and problem numbers.
inline int numberEndingBefore(const ScreenModel& model, int row, int column) {
  int value = 0;
  int place = 1;
  for (int c = column - 1; c >= 1; --c) {
    const std::uint8_t code = model.cell(row, c).code;
    if (code < '0' || code > '9') break;
    value += (code - '0') * place;
    place *= 10;
  }
  return value;
}

// The column at which the text starts on the row, if it is there.
inline std::optional<int> findOnRow(const ScreenModel& model, int row, std::string_view text) {
  for (int column = 1; column + static_cast<int>(text.size()) - 1 <= kColumns; ++column) {
    bool same = true;
    for (std::size_t i = 0; i < text.size() && same; ++i) {
      same =
          model.cell(row, column + static_cast<int>(i)).code == static_cast<std::uint8_t>(text[i]);
    }
    if (same) return column;
  }
  return std::nullopt;
}

// Follows the screens of a run: every problem shown for the first time is
// one the tally must count once it is finished; the results table shows
// what it counted.
class RunWatch {
 public:
  void look(const ScreenModel& model) {
    for (int row = 1; row <= kRows; ++row) {
      if (findOnRow(model, row, "HOW MANY PROBLEMS") ||
          findOnRow(model, row, "How many problems")) {
        lastProblem_ = 0;  // a new pass starts counting from 1
      }
      if (const auto column = findOnRow(model, row, "PROBLEM #")) {
        // The number in printNumber's form: a blank, the digits, a blank.
        int end = *column + 10;
        while (end <= kColumns && model.cell(row, end).code >= '0' &&
               model.cell(row, end).code <= '9')
          ++end;
        const int number = numberEndingBefore(model, row, end);
        if (number != lastProblem_) {
          ++problemsShown_;
          lastProblem_ = number;
        }
      }
    }
    if (!resultsCounted_ && findOnRow(model, 20, "Press the <Enter/Return> Key") &&
        findOnRow(model, 10, "Level 1")) {
      resultsCounted_ = 0;
      for (const int row : {10, 12, 14}) {
        for (const int anchor : {34, 47, 60, 71}) {
          *resultsCounted_ += numberEndingBefore(model, row, anchor);
        }
      }
      problemsAtResults_ = problemsShown_;
    }
  }

  // Problems shown before the results table, and what the table counts.
  [[nodiscard]] std::optional<std::pair<int, int>> results() const {
    if (!resultsCounted_) return std::nullopt;
    return std::pair{problemsAtResults_, *resultsCounted_};
  }
  [[nodiscard]] int problemsShown() const { return problemsShown_; }

 private:
  int lastProblem_ = 0;
  int problemsShown_ = 0;
  int problemsAtResults_ = 0;
  std::optional<int> resultsCounted_;
};

// The learner at the keyboard: each event arrives once its delay has passed
// on the virtual clock. One who types ahead presses keys during pauses too;
// the others press keys only while the program waits for one, so every
// screen that takes a key has been shown (and watched) first.
class RandomLearner {
 public:
  enum class TypesAhead { No, Yes };

  RandomLearner(std::vector<TimedEvent> events, TypesAhead typesAhead)
      : typesAhead_(typesAhead == TypesAhead::Yes) {
    for (TimedEvent& event : events) {
      event.ahead = typesAhead_;
      device_.add(std::move(event));
    }
    device_.keepNoWaits();
    device_.watchScreens([this](const ScreenModel& model) { watch_.look(model); });
    // A window: a report waits for a key.
    device_.setModesKeptAfterEnd({});
    device_.setTimeOfDay(4'321'00);
  }
  RandomLearner(const RandomLearner&) = delete;
  RandomLearner& operator=(const RandomLearner&) = delete;

  // The device to run the program on.
  [[nodiscard]] HeadlessDevice& device() { return device_; }
  [[nodiscard]] std::size_t eventsTaken() const { return device_.stepsTaken(); }
  [[nodiscard]] const RunWatch& watch() const { return watch_; }
  [[nodiscard]] bool typesAhead() const { return typesAhead_; }

 private:
  bool typesAhead_;
  RunWatch watch_;
  HeadlessDevice device_;
};

// What went wrong with a run, or nothing: the run ended through the closing
// screen or a closed window (0), a break (130), or, where the file system
// was made to fail, a report; and the results table counted every problem.
inline std::optional<std::string> runProblem(const std::optional<RunOutcome>& outcome,
                                             const RandomLearner& learner, bool reportsAllowed) {
  std::ostringstream problem;
  if (outcome) {
    const bool report = !outcome->errorLine.empty();
    const bool allowed =
        report ? reportsAllowed : outcome->exitStatus == 0 || outcome->exitStatus == 130;
    if (!allowed) {
      problem << "ended with status " << outcome->exitStatus << " '" << outcome->errorLine << "'";
    }
  }
  // Keys typed ahead can pass a problem before it is ever shown.
  const auto results = learner.watch().results();
  if (!learner.typesAhead() && results && results->first != results->second) {
    problem << "the results count " << results->second << " problems of " << results->first;
  }
  if (problem.str().empty()) return std::nullopt;
  return problem.str();
}

// What is wrong with the results log of a directory that had none before
// the run, or nothing: a run that ended writes one line if it posed a
// problem (none otherwise) with every problem shown counted as posed and
// the table's counts as its outcomes; one whose keys ran out writes none.
inline std::optional<std::string> loggedRunProblem(const std::optional<RunOutcome>& outcome,
                                                   const RandomLearner& learner) {
  std::ifstream in(kResultsLogName, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const int shown = learner.watch().problemsShown();
  if (!outcome || (shown == 0 && !learner.typesAhead())) {
    if (!lines.empty()) return "a line in the log of a run that should have none";
    return std::nullopt;
  }
  if (lines.empty() && shown == 0) return std::nullopt;  // keys typed ahead passed every problem
  if (lines.size() != 2 || !isResultsLogHeader(lines[0])) {
    return "the log holds " + std::to_string(lines.size()) + " lines, not the header and one";
  }
  const std::optional<LoggedRun> logged = parseResultsLogLine(lines[1]);
  if (!logged) return "the log's line cannot be read: " + lines[1];
  Count posed = 0;
  Count finished = 0;
  for (const LevelCounts& level : logged->results.levels) {
    posed += level.posed;
    finished += level.finished();
  }
  // Keys typed ahead can pass a problem before it is ever shown.
  if (learner.typesAhead() ? posed < shown : posed != shown) {
    return "the log has " + std::to_string(posed) + " problems posed of " + std::to_string(shown);
  }
  const auto results = learner.watch().results();
  if (results && finished != results->second) {
    return "the log counts " + std::to_string(finished) + " problems, the table " +
           std::to_string(results->second);
  }
  return std::nullopt;
}

}  // namespace twq::testing
