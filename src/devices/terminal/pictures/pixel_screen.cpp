// SPDX-License-Identifier: MIT
#include "devices/terminal/pictures/pixel_screen.h"

namespace twq {

// Paints the model last taken in the blink phase of the given time and passes the picture to the
// writer, which works out the bytes.
void PixelScreen::take(const ScreenModel& model) {
  model_ = model;
  blinking_ = blinkingContentOf(model_);
  painted_.reset();
}

std::string PixelScreen::update(Milliseconds time) {
  const BlinkPhase phase = blinkPhaseAt(time, blinking_);
  // The writer can forget its picture through writer(), as placeIn does, so an unchanged phase
  // alone is not enough.
  if (painted_ == phase && writer_.showsPicture()) {
    return {};
  }
  paintPicture(model_, phase, picture_);
  painted_ = phase;
  return writer_.update(picture_);
}

std::optional<Milliseconds> PixelScreen::nextChange(Milliseconds time) const {
  return nextBlinkChange(time, blinking_);
}

}  // namespace twq
