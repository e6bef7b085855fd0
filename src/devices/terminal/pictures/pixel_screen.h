// SPDX-License-Identifier: MIT
// The graphics screens in a terminal that shows pixels: the screen model
// painted as the window paints it, blinking cursor included, and sent in
// the terminal's picture protocol.
#pragma once

#include <optional>
#include <string>

#include "devices/picture/blink.h"
#include "devices/picture/picture.h"
#include "devices/terminal/pictures/pixel_frame_writer.h"
#include "screen/device.h"
#include "screen/screen_model.h"

namespace twq {

class PixelScreen {
 public:
  explicit PixelScreen(PictureChoice choice) : writer_(choice) {}

  // Whether the model is shown as pixels: the graphics modes are. Text
  // stays in the terminal's own characters: crisper than the PC font scaled
  // to its cells, and left readable on the screen when the tutor ends.
  [[nodiscard]] static bool shows(const ScreenModel& model) { return model.isGraphics(); }

  // Takes the model to show from now on (a new revision).
  void take(const ScreenModel& model);

  // The bytes that bring the terminal to the model at the time; empty when
  // it shows that already.
  std::string update(Milliseconds time);

  // When the picture next changes by itself (the cursor's blink).
  [[nodiscard]] std::optional<Milliseconds> nextChange(Milliseconds time) const;

  PixelFrameWriter& writer() { return writer_; }

 private:
  PixelFrameWriter writer_;
  ScreenModel model_;
  BlinkingContent blinking_;
  std::optional<BlinkPhase> painted_;  // the phase of the picture last sent, if any
  Picture picture_;
};

}  // namespace twq
