// SPDX-License-Identifier: MIT
// The picture a pixel device keeps between presents: what each update says
// must go out is exactly what changed, and the picture is then the one a
// whole repaint at that moment would give.
#include "devices/picture/shown_picture.h"

#include <gtest/gtest.h>

#include <optional>

namespace twq {
namespace {

ScreenModel textWithCursor(std::uint64_t revision) {
  ScreenModel model;
  model.revision = revision;
  model.cursorVisible = true;
  model.cursorRow = 5;
  model.cursorColumn = 10;
  model.cell(5, 10) = {'A', 14, 1, false};
  return model;
}

bool isEmpty(const PixelRect& rect) {
  return rect.width <= 0 || rect.height <= 0;
}

// Whether the area is something, and all of it inside the bound.
bool liesWithin(const PixelRect& area, const PixelRect& bound) {
  return !isEmpty(area) && area.x >= bound.x && area.y >= bound.y &&
         area.x + area.width <= bound.x + bound.width &&
         area.y + area.height <= bound.y + bound.height;
}

TEST(ShownPictureTest, EachUpdateSendsWhatChangedAndNoMore) {
  ScreenModel typed = textWithCursor(2);
  typed.cell(1, 1).code = 'X';
  const PixelRect whole{0, 0, 640, 400};
  const PixelRect cursorCell{72, 64, 8, 16};
  const PixelRect typedCell{0, 0, 8, 16};
  struct Step {
    const char* name;
    std::optional<ScreenModel> taken;  // before the update
    bool lostOutput;                   // the output asks for all of it first
    Milliseconds time;
    PixelRect within;  // the changed area lies here; none when empty
    bool whole;
  };
  const Step steps[] = {
      {"the first model, all of it", textWithCursor(1), false, Milliseconds{0}, whole, true},
      {"nothing new in the same blink phase", std::nullopt, false, Milliseconds{100}, {}, false},
      {"the cursor's blink, its cell alone", std::nullopt, false, Milliseconds{267}, cursorCell,
       false},
      {"the same revision again", textWithCursor(1), false, Milliseconds{300}, {}, false},
      {"a typed character, its cell alone", typed, false, Milliseconds{300}, typedCell, false},
      {"an output that lost its picture", std::nullopt, true, Milliseconds{310}, {}, true},
  };
  ShownPicture shown;
  EXPECT_FALSE(shown.update(Milliseconds{0}).any()) << "before any model";
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.taken) {
      shown.take(*step.taken);
    }
    if (step.lostOutput) {
      shown.showWhole();
    }
    const ShownPicture::Change change = shown.update(step.time);
    if (isEmpty(step.within)) {
      EXPECT_TRUE(isEmpty(change.area));
    } else {
      EXPECT_TRUE(liesWithin(change.area, step.within));
    }
    EXPECT_EQ(change.whole, step.whole);
    Picture repainted;
    paintPicture(shown.model(), shown.phaseAt(step.time), repainted);
    EXPECT_EQ(shown.picture().pixels, repainted.pixels);
  }
}

TEST(ShownPictureTest, OnlyABlinkingScreenChangesByItself) {
  ShownPicture shown;
  EXPECT_EQ(shown.nextChangeAfter(Milliseconds{0}), std::nullopt) << "before any model";
  shown.take(textWithCursor(1));
  EXPECT_EQ(shown.nextChangeAfter(Milliseconds{310}), Milliseconds{534});
  ScreenModel still = textWithCursor(2);
  still.cursorVisible = false;
  shown.take(still);
  EXPECT_EQ(shown.nextChangeAfter(Milliseconds{310}), std::nullopt);
}

}  // namespace
}  // namespace twq
