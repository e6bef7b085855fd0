// SPDX-License-Identifier: MIT
// Where one run's records go: its line in the results log beside the
// configuration file. The flow holds one for the whole run and hands it to
// the screens through the run's state; the line is kept up to date as the
// run goes on, for a sudden end of the process, and written at the run's
// own end.
#pragma once

#include "base/local_time.h"
#include "files/file_system.h"
#include "records/results_log.h"

namespace twq {

class RunRecords {
 public:
  explicit RunRecords(FileSystem& files = systemFileSystem()) : files_(files) {}
  // Results kept for a sudden end are forgotten with the records.
  ~RunRecords();
  RunRecords(const RunRecords&) = delete;
  RunRecords& operator=(const RunRecords&) = delete;

  // The run's results so far, which its line holds should the process be
  // ended before the run can write it (results_on_end.h).
  void keep(const RunResults& results);
  // Appends the run's line, ended at the time given, unless it posed no
  // problem: 0, or the errno of the failure, which changes nothing else.
  int write(const LocalTime& end, const RunResults& results);

 private:
  FileSystem& files_;
};

}  // namespace twq
