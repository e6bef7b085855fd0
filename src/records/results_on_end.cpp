// SPDX-License-Identifier: MIT
#include "records/results_on_end.h"

#include <signal.h>
#include <time.h>

#include <array>
#include <atomic>
#include <cstdint>

#include "records/results_log_file.h"

namespace twq {
namespace {

struct KeptResults {
  RunResults results;
  // Of the local time when the results were kept: a handler cannot ask
  // for the time zone.
  int utcOffsetMinutes = 0;
};

// Two places, so that the handler always finds whole results: the next are
// put in the place it does not read, which it reads only once they are
// complete.
std::array<KeptResults, 2> places{};
std::atomic<int> current{0};
std::atomic<FileSystem*> keptFiles{nullptr};
std::atomic<bool> armed{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<FileSystem*>::is_always_lock_free);

void appendLine(FileSystem& files, const CalendarTime& end, const RunResults& results,
                int& failure) noexcept {
  if (results.posedAny()) {
    failure = appendToResultsLog(files, kResultsLogName, resultsLogLine(end, results).text());
  }
}

}  // namespace

SignalsHeldOff::SignalsHeldOff() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous_);
}

SignalsHeldOff::~SignalsHeldOff() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void keepResultsForSuddenEnd(FileSystem& files, const RunResults& results) {
  const int next = 1 - current.load();
  places[static_cast<std::size_t>(next)] = {results, systemLocalTime().utcOffsetMinutes};
  keptFiles.store(&files);
  current.store(next);
  armed.store(true);
}

void forgetResultsForSuddenEnd() {
  armed.store(false);
}

void writeResultsOnSuddenEnd() noexcept {
  if (!armed.exchange(false)) {
    return;
  }
  const KeptResults& kept = places[static_cast<std::size_t>(current.load())];
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  int ignored = 0;
  appendLine(*keptFiles.load(),
             calendarTimeOf({static_cast<std::int64_t>(now.tv_sec), kept.utcOffsetMinutes}),
             kept.results, ignored);
}

int writeResultsAtEnd(FileSystem& files, const LocalTime& end, const RunResults& results) {
  const SignalsHeldOff heldOff;
  forgetResultsForSuddenEnd();
  int failure = 0;
  appendLine(files, calendarTimeOf(end), results, failure);
  return failure;
}

}  // namespace twq
