// SPDX-License-Identifier: MIT
// Ten thousand random keys in each display kind, run after run, on the
// virtual clock: every run must end one of the ways a run may end, the
// results table must count every problem, and the configuration file must
// keep the kind. The seeds are fixed; a failure names its seed, and
// TWQ_SOAK_SEED=<seed> repeats that one run alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "flow/program.h"
#include "records/results_log.h"
#include "screen/screen_services.h"
#include "support/random_learner.h"
#include "support/temporary_directory.h"

namespace twq {
namespace {

using testing::RandomLearner;

constexpr std::size_t kKeysPerKind = 10'000;
constexpr std::size_t kKeysPerRun = 1000;

std::string fileBytes() {
  std::ifstream in("TBW-QSTP.CFG", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How the runs of a kind ended, for the figures the soak prints.
struct Figures {
  std::size_t keys = 0;
  int runs = 0;
  int closed = 0;      // status 0: the closing screen or a closed window
  int broken = 0;      // status 130
  int unfinished = 0;  // the keys ran out at a question
  int resultsChecked = 0;
  int problems = 0;
};

// One run from the seed; what went wrong, or nothing.
std::optional<std::string> soakRun(int kind, std::uint32_t seed, Figures& figures) {
  const std::string stored = " " + std::to_string(kind) + " \r\n";
  std::ofstream("TBW-QSTP.CFG", std::ios::binary) << stored;
  std::remove(kResultsLogName);
  const auto typesAhead =
      seed % 2 == 0 ? RandomLearner::TypesAhead::No : RandomLearner::TypesAhead::Yes;
  RandomLearner learner(testing::randomEvents(seed, kKeysPerRun), typesAhead);
  std::optional<RunOutcome> outcome;
  {
    ScreenServices screen(learner.device());
    RunRecords records;
    try {
      outcome = runProgram(screen, records);
    } catch (const ScriptExhausted&) {
      // The keys ran out at a question.
    }
  }
  figures.keys += learner.eventsTaken();
  ++figures.runs;
  (!outcome ? figures.unfinished : outcome->exitStatus == 130 ? figures.broken : figures.closed)++;
  figures.problems += learner.watch().problemsShown();
  figures.resultsChecked += learner.watch().results() && !learner.typesAhead() ? 1 : 0;
  if (auto problem = testing::runProblem(outcome, learner, false)) return problem;
  if (auto problem = testing::loggedRunProblem(outcome, learner)) return problem;
  if (fileBytes() != stored) return "the file holds '" + fileBytes() + "'";
  return std::nullopt;
}

class HeadlessSoak : public ::testing::TestWithParam<int> {};

TEST_P(HeadlessSoak, TenThousandRandomKeys) {
  const int kind = GetParam();
  testing::TemporaryDirectory directory(testing::TemporaryDirectory::Enter::Yes);
  Figures figures;
  if (const char* only = std::getenv("TWQ_SOAK_SEED")) {
    const auto seed = static_cast<std::uint32_t>(std::strtoul(only, nullptr, 10));
    const auto problem = soakRun(kind, seed, figures);
    EXPECT_FALSE(problem) << "kind " << kind << ", seed " << seed << ": " << *problem;
    return;
  }
  for (std::uint32_t seed = 1000U * static_cast<std::uint32_t>(kind); figures.keys < kKeysPerKind;
       ++seed) {
    const auto problem = soakRun(kind, seed, figures);
    ASSERT_FALSE(problem) << "kind " << kind << ", seed " << seed << ": " << *problem
                          << "\n  repeat: TWQ_SOAK_SEED=" << seed
                          << " twq_soak_tests --gtest_filter='*/" << kind - 1 << "'";
  }
  std::printf(
      "kind %d: %zu keys, %d runs: %d closed, %d broken, %d unfinished; %d problems, %d results "
      "tables checked\n",
      kind, figures.keys, figures.runs, figures.closed, figures.broken, figures.unfinished,
      figures.problems, figures.resultsChecked);
}

INSTANTIATE_TEST_SUITE_P(EveryDisplayKind, HeadlessSoak, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace twq
