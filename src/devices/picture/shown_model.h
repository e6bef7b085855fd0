// SPDX-License-Identifier: MIT
// The screen model a pixel device shows, kept from one present to the next,
// and what of it blinks, so that the device's wait knows when its picture
// next changes by itself.
#pragma once

#include <optional>

#include "devices/picture/blink.h"
#include "screen/screen_model.h"

namespace twq {

class ShownModel {
 public:
  // Takes the model when it changed since the last one taken; true if so.
  bool take(const ScreenModel& model) {
    if (known_ && model.revision == model_.revision) {
      return false;
    }
    model_ = model;
    known_ = true;
    blinking_ = blinkingContentOf(model_);
    return true;
  }

  // Whether a model was ever taken.
  [[nodiscard]] bool known() const { return known_; }
  [[nodiscard]] const ScreenModel& model() const { return model_; }

  // Nothing blinks while held steady: blinking characters show and the
  // cursor stands lit, for a learner whom motion troubles. The device
  // decides; the picture then never changes by itself.
  void holdSteady(bool steady) { steady_ = steady; }

  [[nodiscard]] BlinkPhase phaseAt(Milliseconds time) const {
    if (steady_) {
      return {true, blinking_.cursor};
    }
    return blinkPhaseAt(time, blinking_);
  }
  // When the blink next changes the picture after the moment, if ever.
  [[nodiscard]] std::optional<Milliseconds> nextChangeAfter(Milliseconds time) const {
    if (steady_) {
      return std::nullopt;
    }
    return nextBlinkChange(time, blinking_);
  }

 private:
  ScreenModel model_;
  bool known_ = false;
  bool steady_ = false;
  BlinkingContent blinking_;
};

}  // namespace twq
