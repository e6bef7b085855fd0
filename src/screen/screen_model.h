// SPDX-License-Identifier: MIT
// The screen as the program sees it: 80x25 character cells in every mode and,
// in the two graphics modes, a pixel raster under them. Plain data; the
// services change it and a device presents it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace twq {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kCellWidth = 8;

enum class DisplayMode : std::uint8_t {
  Text,    // 80x25 character screen, per-cell colours
  Cga,     // 640x200, colour 1 on 0, 8x8 cells
  EgaVga,  // 640x350, sixteen colours, 8x14 cells
};

// One character cell. In text mode this is what the cell shows; in the
// graphics modes it is what was last printed there (the raster shows it).
struct Cell {
  std::uint8_t code = ' ';      // code page 437
  std::uint8_t foreground = 7;  // palette index 0-15
  std::uint8_t background = 0;  // palette index 0-7
  bool blink = false;

  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // palette indices, row-major

  [[nodiscard]] bool contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height;
  }
  [[nodiscard]] std::uint8_t at(int x, int y) const { return pixels[index(x, y)]; }
  std::uint8_t& at(int x, int y) { return pixels[index(x, y)]; }

 private:
  [[nodiscard]] std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

struct ScreenModel {
  DisplayMode mode = DisplayMode::Text;
  std::array<Cell, std::size_t{kColumns} * kRows> cells{};
  // Graphics modes: whether a cell still holds exactly what printing put
  // there. Printing sets it, any drawing that touches the cell clears it.
  // A device that cannot show pixels well shows such cells as characters.
  std::array<bool, std::size_t{kColumns} * kRows> printed{};
  Raster raster;
  std::uint8_t egaBackground = 0;  // EgaVga: the EGA colour (0-63) that colour 0 shows
  int cursorRow = 1;               // 1-25
  int cursorColumn = 1;            // 1-80
  bool cursorVisible = false;      // only while a line is typed
  // Grows with every change, so a device can tell whether to present again.
  std::uint64_t revision = 0;

  [[nodiscard]] static constexpr std::size_t cellIndex(int row, int column) {
    return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1);
  }
  [[nodiscard]] const Cell& cell(int row, int column) const {
    return cells[cellIndex(row, column)];
  }
  Cell& cell(int row, int column) { return cells[cellIndex(row, column)]; }
  [[nodiscard]] bool isGraphics() const { return mode != DisplayMode::Text; }
  // Pixel height of a character cell in the graphics modes (0 in text mode).
  [[nodiscard]] int cellHeight() const {
    switch (mode) {
      case DisplayMode::Cga: return 8;
      case DisplayMode::EgaVga: return 14;
      case DisplayMode::Text: break;
    }
    return 0;
  }
};

}  // namespace twq
