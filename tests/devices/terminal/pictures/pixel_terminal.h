// SPDX-License-Identifier: MIT
// A terminal that shows pixels, for the tests: it takes the bytes the
// writers send as a sixel, kitty or iTerm2 terminal does (the cursor's
// moves, clears, the background in force, blanks, the images and their
// placements) and shows the screen a learner would see, so that a test
// judges pixels and not bytes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/picture/layout.h"
#include "devices/picture/picture.h"
#include "devices/terminal/setup/picture_protocol.h"
#include "devices/terminal/text/terminal_colours.h"
#include "devices/terminal/tty/size_guard.h"

namespace twq::testing {

struct PixelTerminalSettings {
  TerminalSize size{kColumns, kRows};
  CellPixels cell{9, 18};
  // The one colour form whose black is the cells' black; any other black
  // shows as kOtherBlack, as a profile's palette may show it.
  ColourDepth colours = ColourDepth::TrueColour;
  bool clearsInBackground = true;  // bce
};

class PixelTerminal {
 public:
  // What the terminal's profile shows where nothing made a cell black.
  static constexpr std::uint32_t kOwnBackground = 0xFF00FF;
  static constexpr std::uint32_t kOtherBlack = 0x232627;

  explicit PixelTerminal(PixelTerminalSettings settings);

  void take(std::string_view bytes);

  // The whole terminal as it shows now: the cells' backgrounds, sixel and
  // iTerm2 pixels over them, then kitty's placements by their z-index.
  [[nodiscard]] Picture screen() const;

  // Where the images taken since the last look were drawn, in the screen's
  // pixels, and whether one of them scrolled the screen (an image at the
  // cursor that reached the last row).
  std::vector<PixelRect> takeImages();
  [[nodiscard]] bool scrolled() const { return scrolled_; }
  [[nodiscard]] bool cursorShown() const { return cursorShown_; }

 private:
  void control(std::string_view sequence);
  void selectGraphicRendition(const std::vector<int>& parameters);
  void sixel(std::string_view body);
  void kitty(std::string_view body);
  void iterm2(std::string_view body);
  void clear();
  void print(char c);
  void drawLayer(const Picture& image, int left, int top);

  PixelTerminalSettings settings_;
  int row_ = 1;
  int column_ = 1;
  bool cursorShown_ = true;
  bool sixelDisplayMode_ = false;
  std::uint32_t background_ = kOwnBackground;
  std::vector<std::uint32_t> cells_;  // each cell's background
  // Sixel and iTerm2 pixels, drawn over the cells until the next clear.
  std::vector<std::optional<std::uint32_t>> layer_;
  struct Placement {
    int row = 1;
    int column = 1;
    int z = 0;
  };
  std::map<int, Picture> kittyImages_;
  std::map<int, Placement> placements_;  // by image id, one each
  std::string kittyData_;                // pieces of an image still coming
  std::string kittyKeys_;
  std::vector<PixelRect> images_;
  bool scrolled_ = false;
};

// Decodes the tutor's PNG files (paletted or RGB, unfiltered).
Picture decodePng(const std::string& png);

}  // namespace twq::testing
