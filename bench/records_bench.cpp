// SPDX-License-Identifier: MIT
// What summing up the results log costs for a long life of practice: one
// line a day for 50,000 days, oldest first and newest first (a clock set
// back, or lines sorted by hand), which must cost the same.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "records/results_log.h"
#include "records/results_log_days.h"

namespace twq {
namespace {

constexpr int kDays = 50'000;

// A line of each day from 1900-01-01 on, in the order asked.
std::string logOfDays(bool newestFirst) {
  std::string log(resultsLogHeader());
  RunResults results;
  results.display = AdapterKind::EgaVga;
  results.ending = RunEnding::Results;
  results.levels[0] = {10, 7, 1, 1, 1};
  constexpr std::int64_t kFirstDay = -2'208'988'800;  // 1900-01-01T00:00:00Z
  constexpr std::int64_t kDay = 86'400;
  for (int index = 0; index < kDays; ++index) {
    const int day = newestFirst ? kDays - 1 - index : index;
    const CalendarTime end = calendarTimeOf({kFirstDay + day * kDay + 12 * 3600, 0});
    log += resultsLogLine(end, results).text();
  }
  return log;
}

void summarizeDays(benchmark::State& state) {
  const std::string log = logOfDays(state.range(0) != 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(summarizeResultsLog(log));
  }
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(summarizeDays)->ArgName("newestFirst")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace twq
