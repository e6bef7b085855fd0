// SPDX-License-Identifier: MIT
// The factors of the three levels, each drawn from unit values of
// randomUnit, in the order the level draws them.
#pragma once

namespace twq {

struct Factors {
  float first = 0;
  float second = 0;
};

// 1 to 8 each; the first factor is drawn first.
Factors drawLevel1Factors(float firstUnit, float secondUnit);
// 10 to 19 each; the first factor is drawn first.
Factors drawLevel2Factors(float firstUnit, float secondUnit);
// First factor 1 to 100, second 1 to 9; the second factor is drawn first.
Factors drawLevel3Factors(float secondUnit, float firstUnit);

}  // namespace twq
