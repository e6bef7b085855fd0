// SPDX-License-Identifier: MIT
// A screen driven the way a learner drives it: keys typed into the headless
// device, the screen read back as text rows and pixels.
#pragma once

#include <string>
#include <string_view>

#include "devices/headless/headless_device.h"
#include "screen/screen_services.h"

namespace twq::testing {

struct HeadlessScreen {
  HeadlessDevice device;
  ScreenServices screen{device};

  // Row 1-25 of the model as it stands now, as UTF-8.
  [[nodiscard]] std::string row(int row) const {
    return screenRows(screen.model())[static_cast<std::size_t>(row - 1)];
  }
  // The text of a row from a column on, count cells long.
  [[nodiscard]] std::string text(int row, int column, int count) const {
    std::string out;
    for (int c = column; c < column + count; ++c) {
      out.push_back(static_cast<char>(screen.model().cell(row, c).code));
    }
    return out;
  }
  [[nodiscard]] int cursorRow() const { return screen.model().cursorRow; }
  [[nodiscard]] int cursorColumn() const { return screen.model().cursorColumn; }
};

// A row padded with blanks to the full 80 columns, to compare whole rows.
inline std::string padded(std::string_view text, int width = 80) {
  std::string out(text);
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace twq::testing
