// SPDX-License-Identifier: MIT
// Where one run's records go: its line in the results log and a line for
// each of its problems in the problems log, beside the configuration file.
// The flow holds one for the whole run and hands it to the screens through
// the run's state; the run's line is kept up to date as the run goes on,
// for a sudden end of the process, and written once its results are final.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/local_time.h"
#include "files/file_system.h"
#include "records/problems_log.h"
#include "records/results_log.h"

namespace twq {

class RunRecords {
 public:
  // The learner's name as --learner gave it (learner_name.h), or empty.
  explicit RunRecords(FileSystem& files = systemFileSystem(), std::string_view learner = {});
  // The learner's name as it stands when the run's first problem is posed
  // (the page's choice, which the adult may make while a run waits at its
  // menu): asked then, and kept for the whole run.
  RunRecords(FileSystem& files, std::function<std::string()> whoPractises);
  // Results kept for a sudden end are forgotten with the records.
  ~RunRecords();
  RunRecords(const RunRecords&) = delete;
  RunRecords& operator=(const RunRecords&) = delete;

  // The run's start, which both logs' lines carry.
  void begin(const LocalTime& start);
  // The run's results so far, which its line holds should the process be
  // ended before the run can write it (results_on_end.h).
  void keep(RunResults results);
  // Appends the run's line, ended at the time given, unless it posed no
  // problem: 0, or the errno of the failure, which changes nothing else.
  // Once only: later calls write nothing and give the first one's answer.
  int write(const LocalTime& end, RunResults results);
  [[nodiscard]] bool written() const { return written_; }
  // Appends the line of a problem that ended. A failure is kept for the
  // run's end to tell (problemsFailure); the run goes on.
  void problemEnded(const ProblemRecord& problem);
  // The errno of the first problem's line that could not be written, or 0.
  [[nodiscard]] int problemsFailure() const { return problemsFailure_; }

 private:
  void addWho(RunResults& results);
  const LearnerName& learner();

  FileSystem& files_;
  std::function<std::string()> whoPractises_;
  std::optional<LearnerName> learner_;
  std::optional<CalendarTime> start_;
  bool written_ = false;
  int resultsFailure_ = 0;
  int problemsFailure_ = 0;
};

}  // namespace twq
