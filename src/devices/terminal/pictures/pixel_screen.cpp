// SPDX-License-Identifier: MIT
#include "devices/terminal/pictures/pixel_screen.h"

namespace twq {

void PixelScreen::take(const ScreenModel& model) {
  model_ = model;
  blinking_ = blinkingContentOf(model_);
  modelSent_ = false;
}

std::string PixelScreen::update(Milliseconds time) {
  const BlinkPhase phase = blinkPhaseAt(time, blinking_);
  if (!writer_.showsPicture()) {
    modelSent_ = false;
  }
  std::string out;
  if (!modelSent_) {
    out = sendModel(phase);
  } else if (!writer_.overlaysCursor() && painted_ != phase) {
    // Only the cursor's cell changes with the phase.
    out = writer_.updateArea(picture_, paintCursorCell(model_, phase, picture_));
  }
  painted_ = phase;
  if (writer_.overlaysCursor()) {
    out += writer_.lightCursor(phase.cursorShown);
  }
  return out;
}

std::string PixelScreen::sendModel(BlinkPhase phase) {
  modelSent_ = true;
  if (!writer_.overlaysCursor()) {
    paintPicture(model_, phase, picture_);
    return writer_.update(picture_);
  }
  // The picture without the cursor, and the lit cursor's look to lay over
  // it while it is lit.
  paintPicture(model_, {phase.textShown, false}, picture_);
  std::string out = writer_.update(picture_);
  if (!model_.cursorVisible) {
    return out + writer_.noCursor();
  }
  const PixelRect cell = paintCursorCell(model_, {phase.textShown, true}, picture_);
  out += writer_.cursorLook(picture_, cell);
  paintCursorCell(model_, {phase.textShown, false}, picture_);
  return out;
}

std::optional<Milliseconds> PixelScreen::nextChange(Milliseconds time) const {
  return nextBlinkChange(time, blinking_);
}

}  // namespace twq
