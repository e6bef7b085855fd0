// SPDX-License-Identifier: MIT
#include "drills/factor_draws.h"

#include <cmath>

namespace twq {
namespace {

// A whole number from lowest up to lowest + width - 1 for a unit value in
// [0, 1): the product stays in single precision, so even the largest unit
// below 1 never reaches lowest + width.
float wholeFrom(float unit, float width, float lowest) {
  return std::floor(unit * width) + lowest;
}

}  // namespace

Factors drawLevel1Factors(float firstUnit, float secondUnit) {
  return {wholeFrom(firstUnit, 8, 1), wholeFrom(secondUnit, 8, 1)};
}

Factors drawLevel2Factors(float firstUnit, float secondUnit) {
  return {wholeFrom(firstUnit, 10, 10), wholeFrom(secondUnit, 10, 10)};
}

Factors drawLevel3Factors(float secondUnit, float firstUnit) {
  return {wholeFrom(firstUnit, 100, 1), wholeFrom(secondUnit, 9, 1)};
}

}  // namespace twq
