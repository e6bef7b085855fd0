// SPDX-License-Identifier: MIT
// Who practises, as --learner names them and both logs keep it: a name a
// parent chooses, short enough for a column and a heading.
#pragma once

#include <string>
#include <string_view>

namespace twq {

inline constexpr std::size_t kLongestLearnerName = 40;  // characters
// The most bytes a name can take in UTF-8.
inline constexpr std::size_t kLearnerNameBytes = 4 * kLongestLearnerName;

// Empty when the name will do, else the sentence that says what is wrong
// with it: not UTF-8, empty, longer than 40 characters, or holding a tab or
// another control character (which would break a log's columns or lines).
std::string learnerNameProblem(std::string_view name);

}  // namespace twq
