// SPDX-License-Identifier: MIT
// The picture a pixel device shows, kept from one present to the next with
// the screen model it shows and what of it blinks: the device's wait knows
// when the picture next changes by itself, and a change costs only what it
// changes. A changed model is painted whole and compared with the picture
// shown, so that only the part that differs goes out; a blink of the cursor
// alone repaints just its cell.
#pragma once

#include <optional>

#include "devices/picture/blink.h"
#include "devices/picture/layout.h"
#include "devices/picture/picture.h"
#include "screen/screen_model.h"

namespace twq {

class ShownPicture {
 public:
  // What must go out to bring the output up to date: the pixels inside
  // `area` of picture() changed, or, with `whole`, all of it must go out.
  struct Change {
    PixelRect area;
    bool whole = false;

    [[nodiscard]] bool any() const { return whole || (area.width > 0 && area.height > 0); }
  };

  // Takes the model presented, to paint at the next update when it changed
  // since the last one taken; true if so.
  bool take(const ScreenModel& model);

  // Whether a model was ever taken.
  [[nodiscard]] bool known() const { return known_; }
  [[nodiscard]] const ScreenModel& model() const { return model_; }
  // The picture as the output shows it once the last change has gone out.
  [[nodiscard]] const Picture& picture() const { return picture_; }

  // Nothing blinks while held steady: blinking characters show and the
  // cursor stands lit, for a learner whom motion troubles. The device
  // decides; the picture then never changes by itself.
  void holdSteady(bool steady) { steady_ = steady; }

  // The output lost what it showed (exposed, resized, reset): the next
  // change is the whole picture. So is the first.
  void showWhole() { wholeDue_ = true; }

  // Paints what changed by the time, a new model or the blink's next phase,
  // and says what must go out; the output is taken to show it from then on.
  [[nodiscard]] Change update(Milliseconds time);

  // The blink's phase at the moment.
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
  BlinkPhase phase_;  // of the picture
  Picture picture_;
  Picture painted_;  // the next one, compared with it
  bool repaintDue_ = false;
  bool wholeDue_ = true;
};

}  // namespace twq
