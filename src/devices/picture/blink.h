// SPDX-License-Identifier: MIT
// The two blinking things of a PC text screen: characters with the blink
// attribute and the typing cursor. Both run off the time, so a device can
// sleep exactly until the next change.
#pragma once

#include <optional>

#include "screen/device.h"
#include "screen/screen_model.h"

namespace twq {

// The adapters' character blink: on for 16 frames of 60 Hz, off for 16
// (1.875 Hz). The cursor blinks with it rather than at the adapters' double
// rate: every change redraws the whole window, and half as many redraws
// while a line is typed is worth more than the faster flicker.
inline constexpr Milliseconds kBlinkHalfPeriod{267};

struct BlinkPhase {
  bool textShown = true;     // blinking characters show their glyphs
  bool cursorShown = false;  // the underline cursor is lit

  friend bool operator==(const BlinkPhase&, const BlinkPhase&) = default;
};

// What blinks on this screen at all; a screen without either never changes
// by itself.
struct BlinkingContent {
  bool text = false;
  bool cursor = false;

  [[nodiscard]] bool any() const { return text || cursor; }
};

BlinkingContent blinkingContentOf(const ScreenModel& model);

// The phase at a moment. Parts of the screen that do not blink keep one fixed
// phase, so comparing phases tells whether the picture must change.
BlinkPhase blinkPhaseAt(Milliseconds time, BlinkingContent content);

// When the phase next changes after the moment, if anything blinks.
std::optional<Milliseconds> nextBlinkChange(Milliseconds time, BlinkingContent content);

}  // namespace twq
