// SPDX-License-Identifier: MIT
// The texts of the title, credits and closing screens that are the tutor's
// own: its one-line notice and the names in the credits. Their lengths are
// part of the layouts, which centre them in fixed frames.
#pragma once

#include <string_view>

namespace twq::credits {

// Shown under the product name by the title, the splash and the closing box.
inline constexpr std::string_view kNoticeLine = "Bright-Loom times tables v1.0";
// Shown twice in the credits, after "PROGRAMMING" and after "DEBUGGING:".
inline constexpr std::string_view kProgrammer = "T. Quickstep";
inline constexpr std::string_view kBetaTesters = "BETA TESTERS: Bright-Loom & Quickstep crews";

static_assert(kNoticeLine.size() == 29, "the notice fills columns 26-54");
static_assert(kProgrammer.size() == 12, "the name fills columns 38-49 of the credits");
static_assert(kBetaTesters.size() == 43, "the testers' line fills columns 13-55 of the credits");

}  // namespace twq::credits
