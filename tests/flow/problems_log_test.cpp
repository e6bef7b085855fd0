// SPDX-License-Identifier: MIT
// The problems log as a learner's run leaves it: a line for each problem
// as it ends, right at some try or never, with what was typed and how long
// each answer took on the virtual clock; none for the problem a run was
// cut short in; and the two logs joined give the run's own counts.
#include "records/problems_log.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "flow_run.h"
#include "level_one_factors.h"
#include "records/results_log.h"

namespace twq {
namespace {

using std::chrono::milliseconds;
using testing::FlowRun;
using testing::levelOneFactors;

// The monochrome level's pause after each answer, after which the next try
// (or problem) stands on the screen.
constexpr milliseconds kFeedbackPause{4500};

std::vector<std::string> linesOf(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// An answer typed `after` the Enter before it: its first key then, the
// rest at once.
void answer(FlowRun& run, const std::string& typed, milliseconds after) {
  const std::string keys = typed + "\r";
  for (std::size_t at = 0; at < keys.size(); ++at) {
    run.device.add(
        {{DeviceEvent::Kind::Key, keys.substr(at, 1)}, at == 0 ? after : milliseconds{0}});
  }
}

struct Try {
  std::string typed;
  milliseconds after;  // from the Enter before
};

TEST(ProblemsLogFlowTest, EachProblemThatEndsHasItsLineWithTheTriesAndTheirTimes) {
  constexpr int kProblems = 5;
  const auto factors = levelOneFactors(kProblems);
  std::vector<std::string> products;
  for (const auto& [first, second] : factors) products.push_back(std::to_string(first * second));
  // Problem by problem: the tries typed, and the line's "right at".
  const std::vector<std::pair<std::vector<Try>, const char*>> problems = {
      {{{products[0], milliseconds{4200}}}, "1"},
      {{{"0", kFeedbackPause + milliseconds{3000}},
        {products[1], kFeedbackPause + milliseconds{1250}}},
       "2"},
      {{{"7x", kFeedbackPause + milliseconds{900}},
        {"", kFeedbackPause + milliseconds{0}},
        {products[2], kFeedbackPause + milliseconds{12340}}},
       "3"},
      {{{"1", kFeedbackPause + milliseconds{2000}},
        {"2", kFeedbackPause + milliseconds{2000}},
        {"3", kFeedbackPause + milliseconds{2000}}},
       "never"},
  };
  FlowRun run;
  run.storeConfiguration(" 1 \r\n");
  run.type("n\r1" + std::to_string(kProblems) + "\r");
  for (const auto& [tries, rightAt] : problems) {
    for (const Try& made : tries) answer(run, made.typed, made.after);
  }
  // The fifth problem: the window closed while it stands.
  run.device.requestQuit();
  ASSERT_TRUE(run.run());

  // The problem shown first comes at once after the count: its try takes
  // all the time before its key; later ones stand after the pause.
  const char* const kStart = "2024-03-04T09:00:00+01:00";
  std::vector<std::string> expected = {
      std::string(problemsLogHeader(), 0, problemsLogHeader().size() - 1)};
  const auto line = [&](std::size_t problem, const std::string& rest) {
    return std::string(kStart) + "\t\t1\t" + std::to_string(factors[problem].first) + "\t" +
           std::to_string(factors[problem].second) + "\t" + rest;
  };
  expected.push_back(line(0, "1\t" + products[0] + "\t4.2\t\t\t\t"));
  expected.push_back(line(1, "2\t0\t3.0\t" + products[1] + "\t1.3\t\t"));
  expected.push_back(line(2, "3\t7x\t0.9\t\t0.0\t" + products[2] + "\t12.3"));
  expected.push_back(line(3, "never\t1\t2.0\t2\t2.0\t3\t2.0"));
  EXPECT_EQ(linesOf(kProblemsLogName), expected);

  // The two logs joined by the run's start: the problems' outcomes are the
  // run's counts, and the one cut short is posed but has no line.
  const std::vector<std::string> runLines = linesOf(kResultsLogName);
  ASSERT_EQ(runLines.size(), 2U);
  const std::optional<LoggedRun> logged = parseResultsLogLine(runLines[1]);
  ASSERT_TRUE(logged);
  ASSERT_TRUE(logged->results.start);
  std::array<Count, 4> outcomes{};  // never, then right at 1 to 3
  for (std::size_t at = 1; at < expected.size(); ++at) {
    const std::optional<LoggedProblem> problem =
        parseProblemsLogLine(linesOf(kProblemsLogName)[at]);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->runStart, logged->results.start);
    EXPECT_EQ(problem->learner, logged->results.learner.text());
    ++outcomes[static_cast<std::size_t>(problem->problem.rightAt)];
  }
  const LevelCounts& counts = logged->results.levels[0];
  EXPECT_EQ(counts.posed, kProblems);
  EXPECT_EQ(
      (std::array<Count, 4>{counts.neverRight, counts.firstTry, counts.secondTry, counts.thirdTry}),
      outcomes);
}

// Levels 2 and 3 keep the rows of digits as they stand, units typed first;
// here three wrong answers each, so that the problem ends.
TEST(ProblemsLogFlowTest, DigitAnswersKeepTheirRowsAsTheyStand) {
  const struct {
    const char* name;
    char level;
    std::string answer;
    const char* typed;  // when the second number has one digit, and two
  } cases[] = {
      {"level 3", '3', "21\r", "12"},
      {"level 2", '2', "1\r2\r3\r", "1/2/3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlowRun run;
    run.storeConfiguration(" 1 \r\n");
    run.type(std::string("n\r") + c.level + "1\r" + c.answer + c.answer + c.answer);
    run.run();
    const std::vector<std::string> lines = linesOf(kProblemsLogName);
    ASSERT_EQ(lines.size(), 2U);
    const std::optional<LoggedProblem> problem = parseProblemsLogLine(lines[1]);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->problem.level, c.level - '0');
    EXPECT_EQ(problem->problem.rightAt, 0);
    EXPECT_EQ(problem->problem.secondNumber >= 10 ? 2 : 1, c.level == '2' ? 2 : 1);
    for (const TryRecord& made : problem->problem.tries) EXPECT_EQ(made.typed, c.typed);
  }
}

}  // namespace
}  // namespace twq
