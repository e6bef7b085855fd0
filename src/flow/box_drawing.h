// SPDX-License-Identifier: MIT
// The code page 437 line characters of the framed screens.
#pragma once

#include <string>

namespace twq::box {

inline constexpr char kTopLeft = '\xC9';           // 201
inline constexpr char kTopRight = '\xBB';          // 187
inline constexpr char kBottomLeft = '\xC8';        // 200
inline constexpr char kBottomRight = '\xBC';       // 188
inline constexpr char kHorizontal = '\xCD';        // 205
inline constexpr char kVertical = '\xBA';          // 186
inline constexpr char kSingleHorizontal = '\xC4';  // 196

// One edge of a double-line frame: a corner, the rule, a corner.
inline std::string edge(char left, int ruleLength, char right) {
  return left + std::string(static_cast<std::size_t>(ruleLength), kHorizontal) + right;
}

}  // namespace twq::box
