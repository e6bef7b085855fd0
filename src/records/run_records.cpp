// SPDX-License-Identifier: MIT
#include "records/run_records.h"

#include "records/results_on_end.h"

namespace twq {

RunRecords::~RunRecords() {
  forgetResultsForSuddenEnd();
}

void RunRecords::keep(const RunResults& results) {
  keepResultsForSuddenEnd(files_, results);
}

int RunRecords::write(const LocalTime& end, const RunResults& results) {
  return writeResultsAtEnd(files_, end, results);
}

}  // namespace twq
