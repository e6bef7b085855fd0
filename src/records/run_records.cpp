// SPDX-License-Identifier: MIT
#include "records/run_records.h"

#include "records/results_log_file.h"
#include "records/results_on_end.h"

namespace twq {

// Sets the name at once, so learner() never calls whoPractises_, which is empty here.
RunRecords::RunRecords(FileSystem& files, std::string_view learner) : files_(files) {
  learner_.emplace().append(learner);
}

RunRecords::RunRecords(FileSystem& files, std::function<std::string()> whoPractises)
    : files_(files), whoPractises_(std::move(whoPractises)) {}

const LearnerName& RunRecords::learner() {
  if (!learner_) learner_.emplace().append(whoPractises_());
  return *learner_;
}

RunRecords::~RunRecords() {
  forgetResultsForSuddenEnd();
}

void RunRecords::begin(const LocalTime& start) {
  start_ = calendarTimeOf(start);
}

void RunRecords::addWho(RunResults& results) {
  results.start = start_;
  results.learner = learner();
}

void RunRecords::keep(RunResults results) {
  // Once the line is written, keeping results again would arm the sudden end anew, and the run
  // could get a second line.
  if (written_) return;
  addWho(results);
  keepResultsForSuddenEnd(files_, results);
}

int RunRecords::write(const LocalTime& end, RunResults results) {
  if (written_) return resultsFailure_;
  // Set before the attempt, so a failed write is not tried again and later calls return the same
  // errno.
  written_ = true;
  addWho(results);
  resultsFailure_ = writeResultsAtEnd(files_, end, results);
  return resultsFailure_;
}

void RunRecords::problemEnded(const ProblemRecord& problem) {
  // Made before the signals are held off, since learner() may have to ask whoPractises_ first.
  const std::string line = problemsLogLine(start_, learner().text(), problem);
  // Held off, so that a request to end cannot cut the write in two.
  const SignalsHeldOff heldOff;
  const int failure = appendToLog(files_, kProblemsLogName, problemsLogHeader(), line);
  // A later success or another errno does not replace the first failure.
  if (problemsFailure_ == 0) problemsFailure_ = failure;
}

}  // namespace twq
