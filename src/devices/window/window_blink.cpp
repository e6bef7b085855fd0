/*
 * Works out blinking from the time passed in alone, keeping no state between calls. What the
 * screen model holds decides which half periods count, both for the current phase and for the
 * moment of its next change. With nothing blinking there is no next change.
 */
#include "devices/window/window_blink.h"

#include <algorithm>

namespace twq {
namespace {

bool firstHalf(Milliseconds time, Milliseconds halfPeriod) {
  return (time / halfPeriod) % 2 == 0;
}

// Strictly later than time: with a step of 250, both 250 and 499 give 500, so a change due right
// now is not returned again.
Milliseconds nextMultiple(Milliseconds time, Milliseconds step) {
  return (time / step + 1) * step;
}

}  // namespace

BlinkingContent blinkingContentOf(const ScreenModel& model) {
  BlinkingContent content;
  // In the graphics modes the raster holds the printed pixels; the blink
  // attribute belongs to the text mode only.
  content.text = !model.isGraphics() && std::any_of(model.cells.begin(), model.cells.end(),
                                                    [](const Cell& cell) { return cell.blink; });
  content.cursor = model.cursorVisible;
  return content;
}

BlinkPhase blinkPhaseAt(Milliseconds time, BlinkingContent content) {
  return {!content.text || firstHalf(time, kTextBlinkHalfPeriod),
          content.cursor && firstHalf(time, kCursorBlinkHalfPeriod)};
}

std::optional<Milliseconds> nextBlinkChange(Milliseconds time, BlinkingContent content) {
  std::optional<Milliseconds> next;
  auto consider = [&next](Milliseconds candidate) {
    next = next ? std::min(*next, candidate) : candidate;
  };
  if (content.text) {
    consider(nextMultiple(time, kTextBlinkHalfPeriod));
  }
  if (content.cursor) {
    consider(nextMultiple(time, kCursorBlinkHalfPeriod));
  }
  return next;
}

}  // namespace twq
