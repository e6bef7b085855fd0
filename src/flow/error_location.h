// SPDX-License-Identifier: MIT
// Where an error arose: one number for every step of the program that can
// fail, so that a report tells the steps apart.
#pragma once

namespace twq {

enum class ErrorLocation {
  LoadConfiguration = 10,
  AskAdapter = 11,
  SaveConfiguration = 12,
  ApplyAdapter = 13,
  StartScreen = 14,
  WriteDefaultConfiguration = 15,
  TitleSequence = 20,
  MainMenu = 30,
  Level1Drill = 31,
  Level2Drill = 32,
  Level3Drill = 33,
  PracticeAgain = 34,
  Results = 40,
  Closing = 50,
};

[[nodiscard]] constexpr int locationNumber(ErrorLocation location) {
  return static_cast<int>(location);
}

}  // namespace twq
