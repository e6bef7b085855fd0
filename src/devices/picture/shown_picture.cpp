// SPDX-License-Identifier: MIT
#include "devices/picture/shown_picture.h"

#include <utility>

namespace twq {

bool ShownPicture::take(const ScreenModel& model) {
  if (known_ && model.revision == model_.revision) {
    return false;
  }
  model_ = model;
  known_ = true;
  blinking_ = blinkingContentOf(model_);
  repaintDue_ = true;
  return true;
}

ShownPicture::Change ShownPicture::update(Milliseconds time) {
  Change change;
  if (!known_) {
    return change;
  }
  const BlinkPhase phase = phaseAt(time);
  if (repaintDue_ || phase.textShown != phase_.textShown) {
    // Blinking characters can stand in any cell, so a change of their phase repaints everything;
    // the swap leaves the old picture's buffer for the next repaint.
    paintPicture(model_, phase, painted_);
    change.area = changedArea(picture_, painted_);
    std::swap(picture_, painted_);
    repaintDue_ = false;
  } else if (phase != phase_) {
    // Painted straight into the shown picture, which already matches the model and the text phase
    // here.
    change.area = paintCursorCell(model_, phase, picture_);
  }
  phase_ = phase;
  change.whole = std::exchange(wholeDue_, false);
  return change;
}

}  // namespace twq
