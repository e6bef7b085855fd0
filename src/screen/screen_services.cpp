// SPDX-License-Identifier: MIT
// The display model, colours, time, random numbers and the file.
#include "screen/screen_services.h"

#include <algorithm>

#include "base/errors.h"

namespace twq {
namespace {

// Keeps the state of an 80x25 screen and serves colours, random numbers, pauses and the closing of
// the file around it. Changes of mode, cursor and EGA/VGA background go into model_ and raise its
// revision through changed(), and presentNow hands that model to the device. The colours in force
// live beside the model in foreground_ and background_, and currentCell turns them into a cell.
// That is why a mode switch sets them before it clears the screen. Unsuitable arguments raise an
// error before the state is touched.
DisplayMode modeOf(AdapterKind kind) {
  switch (kind) {
    case AdapterKind::Monochrome: return DisplayMode::Text;
    case AdapterKind::Cga: return DisplayMode::Cga;
    case AdapterKind::EgaVga: return DisplayMode::EgaVga;
    case AdapterKind::NotChosen: break;
  }
  raiseError(error_code::kIllegalFunctionCall);
}

Raster rasterFor(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Cga: return {640, 200, std::vector<std::uint8_t>(std::size_t{640} * 200, 0)};
    case DisplayMode::EgaVga:
      return {640, 350, std::vector<std::uint8_t>(std::size_t{640} * 350, 0)};
    case DisplayMode::Text: break;
  }
  return {};
}

}  // namespace

ScreenServices::ScreenServices(Device& device, FileSystem& files)
    : device_(device), files_(files), file_(files) {
  // A fresh screen is all blanks, which count as printed, just as after clearScreen.
  model_.printed.fill(true);
}

// --- Display ---------------------------------------------------------------

void ScreenServices::setDisplayMode(AdapterKind kind) {
  const DisplayMode mode = modeOf(kind);
  // Asked before anything changes, so a refused mode leaves the present screen as it was.
  if (!device_.canShow(mode)) {
    raiseError(error_code::kIllegalFunctionCall);
  }
  if (mode == model_.mode) {
    return;
  }
  model_.mode = mode;
  model_.raster = rasterFor(mode);
  model_.egaBackground = 0;
  // Must come before clearScreen, which fills the cells with the colours in force.
  foreground_ = mode == DisplayMode::Text ? 7 : (mode == DisplayMode::Cga ? 1 : 15);
  background_ = 0;
  clearScreen();
}

void ScreenServices::clearScreen() {
  model_.cells.fill(currentCell(' '));
  model_.printed.fill(true);
  std::fill(model_.raster.pixels.begin(), model_.raster.pixels.end(), std::uint8_t{0});
  model_.cursorRow = 1;
  model_.cursorColumn = 1;
  // Without this a wrap still due from column 80 would push the next character off the new
  // position.
  pendingWrap_ = false;
  changed();
}

void ScreenServices::locate(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    raiseError(error_code::kIllegalFunctionCall);
  }
  model_.cursorRow = row;
  model_.cursorColumn = column;
  pendingWrap_ = false;
  changed();
}

void ScreenServices::locate(int row) {
  locate(row, model_.cursorColumn);
}

void ScreenServices::setColor(int foreground) {
  setColor(foreground, background_);
}

void ScreenServices::setColor(int foreground, int background) {
  switch (model_.mode) {
    case DisplayMode::Cga: raiseError(error_code::kIllegalFunctionCall);
    case DisplayMode::Text:
      // Foregrounds 16-31 blink: currentCell shows 20 as colour 4 blinking. Backgrounds 8-15 are
      // accepted but lose their high bit, so 9 shows as 1.
      if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
        raiseError(error_code::kIllegalFunctionCall);
      }
      break;
    case DisplayMode::EgaVga:
      if (foreground < 0 || foreground > 15 || background < 0 || background > 63) {
        raiseError(error_code::kIllegalFunctionCall);
      }
      // Colour 0 shows the background everywhere at once.
      model_.egaBackground = static_cast<std::uint8_t>(background);
      changed();
      break;
  }
  foreground_ = foreground;
  background_ = background;
}

Cell ScreenServices::currentCell(std::uint8_t code) const {
  if (model_.mode == DisplayMode::Text) {
    return {code, static_cast<std::uint8_t>(foreground_ & 15),
            static_cast<std::uint8_t>(background_ & 7), foreground_ >= 16};
  }
  // The background is always 0 here, since in EgaVga the chosen one is shown through egaBackground
  // instead.
  return {code, static_cast<std::uint8_t>(foreground_), 0, false};
}

// --- Time and random numbers -----------------------------------------------------

void ScreenServices::seedFromClock() {
  random_.seed(static_cast<std::mt19937::result_type>(device_.hundredthsSinceMidnight()));
}

float ScreenServices::randomUnit() {
  // 24 random bits scaled by 2^-24: every value is exact in single
  // precision and the largest is 1 - 2^-24, never 1.
  constexpr float kScale = 1.0F / 16777216.0F;
  return static_cast<float>(random_() >> 8U) * kScale;
}

void ScreenServices::pause(int count) {
  // A negative count becomes 0, so the deadline is already reached and the loop does not run.
  const Milliseconds deadline = device_.now() + kPauseCount * std::max(count, 0);
  // The next empty readKey then counts as a first look and returns at once instead of sleeping.
  emptyPollRevision_.reset();
  // The clock is read again after each event, so a wait that ends early does not shorten the
  // pause.
  while (device_.now() < deadline) {
    pumpEvent(deadline, WaitReason::Pause);
  }
}

// --- Files and the end -----------------------------------------------------------

void ScreenServices::closeFilesQuietly() {
  file_.closeQuietly();
}

void ScreenServices::presentNow() {
  device_.present(model_);
}

}  // namespace twq
