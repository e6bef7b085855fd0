// SPDX-License-Identifier: MIT
// What the page's Progress view shows: the results log kept in the
// browser's storage, summed up by day as --progress sums it, handed to the
// page's script as JSON.
#pragma once

#include <string>

#include "records/results_log_days.h"

namespace twq {

// {"runs":N,"unreadable":N,"days":[{"date":"YYYY-MM-DD","runs":N,
// "levels":[{"posed":N,"first":N,"second":N,"third":N,"never":N},...]},...]}
std::string progressJson(const ProgressSummary& summary);

}  // namespace twq
