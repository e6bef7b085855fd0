// SPDX-License-Identifier: MIT
#include "screen/screen_text.h"

#include "screen/code_page_437.h"

namespace twq {

// Reads the model's cells, not its pixels, so in the graphics modes it gives the characters last
// printed, even where drawing has since covered them.
std::vector<std::string> screenRows(const ScreenModel& model) {
  std::vector<std::string> rows;
  rows.reserve(kRows);
  for (int row = 1; row <= kRows; ++row) {
    std::string text;
    for (int column = 1; column <= kColumns; ++column) {
      appendUtf8(text, unicodeOf(model.cell(row, column).code));
    }
    rows.push_back(std::move(text));
  }
  return rows;
}

}  // namespace twq
