// SPDX-License-Identifier: MIT
// A run's records: the learner asked for when the first problem is posed
// and kept for the whole run, and the run's line written once.
#include "records/run_records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "records/results_on_end.h"
#include "support/faulty_file_system.h"
#include "support/temporary_directory.h"

namespace twq {
namespace {

std::string contentOf(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RunRecordsTest, TheLearnerIsTheOneNamedAtTheFirstProblemAndStaysForTheRun) {
  const testing::TemporaryDirectory directory{testing::TemporaryDirectory::Enter::Yes};
  testing::FaultyFileSystem files;
  std::string named = "Ann";
  int asked = 0;
  {
    RunRecords records(files, [&] {
      ++asked;
      return named;
    });
    records.begin({1709539200, 60});
    EXPECT_EQ(asked, 0) << "asked before a problem";
    RunResults results;
    results.display = AdapterKind::Cga;
    results.ending = RunEnding::Results;
    results.levels[0] = {1, 1, 0, 0, 0};
    records.keep(results);
    named = "Ben";  // chosen while the run goes on: the next run's
    records.problemEnded({1, 2, 3, 1, 1, {{{"6", std::chrono::milliseconds{1500}}, {}, {}}}});
    EXPECT_EQ(records.write({1709539500, 60}, results), 0);
    EXPECT_EQ(records.write({1709539600, 60}, results), 0);  // once only
    EXPECT_EQ(asked, 1);
  }
  forgetResultsForSuddenEnd();
  const std::string runs = contentOf(kResultsLogName);
  EXPECT_EQ(runs.substr(resultsLogHeader().size()),
            "2024-03-04T09:05:00+01:00\tCGA\tresults\t1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"
            "\t2024-03-04T09:00:00+01:00\tAnn\n");
  EXPECT_EQ(contentOf(kProblemsLogName).substr(problemsLogHeader().size()),
            "2024-03-04T09:00:00+01:00\tAnn\t1\t2\t3\t1\t6\t1.5\t\t\t\t\n");
}

}  // namespace
}  // namespace twq
