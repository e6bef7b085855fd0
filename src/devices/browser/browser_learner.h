// SPDX-License-Identifier: MIT
// Who practises on the page: the name the Progress view keeps in the
// browser's local storage, for the next runs' records.
#pragma once

#include <string>

namespace twq {

// The name kept, or the empty text when none is kept or it would not do
// as --learner's (learner_name.h).
std::string keptLearnerName();

}  // namespace twq
