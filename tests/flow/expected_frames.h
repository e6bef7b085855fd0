// SPDX-License-Identifier: MIT
// The screens of the frame of a run as the learner sees them, built cell by
// cell from their layouts, to compare with whole screens of a run.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/adapter_kind.h"
#include "devices/headless/headless_device.h"
#include "flow/credits_text.h"
#include "screen/screen_model.h"

namespace twq::testing {

// A whole screen as rows of UTF-8 text, blank but for what is put on it.
class ExpectedScreen {
 public:
  // Puts the characters of a UTF-8 text one per cell from the place on.
  ExpectedScreen& put(int row, int column, std::string_view text) {
    auto& cells = cells_.at(static_cast<std::size_t>(row - 1));
    std::size_t index = static_cast<std::size_t>(column - 1);
    for (std::size_t i = 0; i < text.size(); ++index) {
      std::size_t length = 1;
      while (i + length < text.size() &&
             (static_cast<unsigned char>(text[i + length]) & 0xC0U) == 0x80U) {
        ++length;
      }
      cells.at(index) = std::string(text.substr(i, length));
      i += length;
    }
    return *this;
  }
  [[nodiscard]] std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (const auto& cells : cells_) {
      std::string row;
      for (const auto& cell : cells) row += cell;
      out.push_back(std::move(row));
    }
    return out;
  }

 private:
  std::vector<std::vector<std::string>> cells_ =
      std::vector<std::vector<std::string>>(25, std::vector<std::string>(80, " "));
};

inline void expectScreen(const std::vector<std::string>& actual, const ExpectedScreen& expected,
                         std::string_view what = "") {
  const auto rows = expected.rows();
  ASSERT_EQ(actual.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(actual[i], rows[i]) << what << " row " << i + 1;
  }
}

inline void expectScreen(const ScreenModel& actual, const ExpectedScreen& expected,
                         std::string_view what = "") {
  expectScreen(screenRows(actual), expected, what);
}

inline std::string repeated(std::string_view character, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += character;
  return out;
}

// A double-line frame of text cells, corners included.
inline ExpectedScreen& doubleFrame(ExpectedScreen& screen, int top, int bottom, int left,
                                   int right) {
  const int rule = right - left - 1;
  screen.put(top, left, "╔" + repeated("═", rule) + "╗");
  for (int row = top + 1; row < bottom; ++row) {
    screen.put(row, left, "║").put(row, right, "║");
  }
  return screen.put(bottom, left, "╚" + repeated("═", rule) + "╝");
}

inline std::string notice() {
  return std::string(credits::kNoticeLine);
}

inline ExpectedScreen adapterQuestion() {
  return ExpectedScreen()
      .put(3, 25, "Choose the type of adapter you are using")
      .put(5, 20, "1.) Monochrome")
      .put(6, 20, "2.) CGA")
      .put(7, 20, "3.) EGA/VGA")
      .put(10, 15, "Please type the number corresponding to your setup.");
}

inline ExpectedScreen textTitle() {
  ExpectedScreen screen;
  return doubleFrame(screen, 8, 11, 24, 56)
      .put(9, 26, ">>> Tablewright-Quickstep <<<")
      .put(10, 26, notice());
}

inline ExpectedScreen splashText() {
  return ExpectedScreen()
      .put(7, 26, ">>> Bright-Loom Presents <<<")
      .put(9, 29, "Tablewright-Quickstep")
      .put(11, 26, notice());
}

inline ExpectedScreen& creditsText(ExpectedScreen& screen) {
  const std::string programmer(credits::kProgrammer);
  return screen.put(6, 35, "CREDITS:")
      .put(7, 35, repeated("─", 7))
      .put(9, 25, "PROGRAMMING")
      .put(9, 38, programmer)
      .put(10, 13, "DEBUGGING:")
      .put(10, 24, programmer)
      .put(11, 13, std::string(credits::kBetaTesters));
}

inline ExpectedScreen textCredits() {
  ExpectedScreen screen;
  return creditsText(doubleFrame(screen, 5, 12, 10, 70));
}

inline ExpectedScreen graphicsCredits() {
  ExpectedScreen screen;
  return creditsText(screen);
}

// The instructions question with an answer typed after its "? ".
inline ExpectedScreen instructionsQuestion(AdapterKind kind, std::string_view answer) {
  if (kind == AdapterKind::EgaVga) {
    return ExpectedScreen()
        .put(12, 4, "WOULD YOU LIKE INSTRUCTIONS[Y/N]")
        .put(13, 1, "? " + std::string(answer));
  }
  return ExpectedScreen().put(12, 4, "WOULD YOU LIKE INSTRUCTIONS [Y/N]? " + std::string(answer));
}

inline ExpectedScreen instructionsPage() {
  return ExpectedScreen()
      .put(1, 29, "*** INSTRUCTIONS ***")
      .put(3, 1, "1. There are three choices from the main menu. Choose one>")
      .put(5, 1, "2. Choose the number of problems you want to do.")
      .put(7, 1, "3. Return to the main mneu for another catagory or to end the tutorial")
      .put(15, 1, "PRESS THE  ENTER KEY FOR THE MAIN MENU.");
}

// The Plain heading starts one column left of the Coloured one.
inline ExpectedScreen mainMenu(AdapterKind kind) {
  return ExpectedScreen()
      .put(6, kind == AdapterKind::EgaVga ? 27 : 26, "* Tablewright-Quickstep *")
      .put(10, 28, "(1) Multiplication-Level 1")
      .put(11, 28, "(2) Multiplication-Level 2")
      .put(12, 28, "(3) Multiplication-Level 3")
      .put(13, 28, "(4) End Program")
      .put(17, 28, "<<Pick a number from 1-4>>");
}

// The closing screen at its first, second or third pause.
inline ExpectedScreen closingScreen(int stage) {
  ExpectedScreen screen;
  screen.put(9, 10, "THANK YOU FOR USING ..........");
  if (stage >= 2) {
    doubleFrame(screen, 12, 15, 24, 56).put(13, 29, "Tablewright-Quickstep");
  }
  if (stage >= 3) {
    screen.put(14, 26, notice());
  }
  return screen;
}

// The error report: the code from column 1, the location from column 15.
inline std::string zoneReport(int code, int location) {
  std::string row = " " + std::to_string(code) + " ";
  row.resize(14, ' ');
  return row + " " + std::to_string(location) + " ";
}

}  // namespace twq::testing
