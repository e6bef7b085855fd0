// SPDX-License-Identifier: MIT
#include "devices/picture/blink.h"

#include <algorithm>

namespace twq {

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
  const bool firstHalf = (time / kBlinkHalfPeriod) % 2 == 0;
  return {!content.text || firstHalf, content.cursor && firstHalf};
}

std::optional<Milliseconds> nextBlinkChange(Milliseconds time, BlinkingContent content) {
  if (!content.any()) {
    return std::nullopt;
  }
  return (time / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod;
}

}  // namespace twq
