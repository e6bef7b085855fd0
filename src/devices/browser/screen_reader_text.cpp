// SPDX-License-Identifier: MIT
#include "devices/browser/screen_reader_text.h"

#include <emscripten/emscripten.h>

// clang-format off
// The text goes into the hidden element one paragraph a row that has
// something on it, and a reader speaks the paragraphs that are new: on a
// screen that grows (a heading, then its table; a line under an answer)
// only the rows that changed; on a new screen, or one shown again, all of
// them. The moment of quiet lets type-ahead and quick typing pass without
// a word.
EM_JS(void, offerScreenText, (const char* text, bool again), {
  const rows = UTF8ToString(text).split("\n");
  clearTimeout(Module.twqReaderTimer);
  Module.twqReaderTimer = setTimeout(() => {
    Module.twqReaderTimer = null;
    const region = document.getElementById("screen-text");
    if (!region) return;
    const held = new Map(Array.from(region.children, (line) => [line.dataset.row, line]));
    const same = (row, at) => !!row && (held.get(String(at)) || {}).textContent === row;
    const keep = !again && rows.some(same);
    const wanted = rows.flatMap((row, at) => {
      if (!row) return [];
      if (keep && same(row, at)) return [held.get(String(at))];
      const made = document.createElement("p");
      made.dataset.row = String(at);
      made.textContent = row;
      return [made];
    });
    // The rows kept stay where they are, untouched, so nothing reads them again.
    for (const line of Array.from(region.children)) {
      if (!wanted.includes(line)) line.remove();
    }
    let next = region.firstElementChild;
    for (const line of wanted) {
      if (line === next) {
        next = next.nextElementSibling;
      } else {
        region.insertBefore(line, next);
      }
    }
  }, 300);
});

EM_JS(void, withdrawScreenText, (), {
  clearTimeout(Module.twqReaderTimer);
  Module.twqReaderTimer = null;
});
// clang-format on

namespace twq {

void ScreenReaderText::offer(const StandingScreen& screen, bool keyWait) {
  keyWaitPending_ = keyWait;
  offerScreenText(screen.rows.c_str(), screen.again);
}

void ScreenReaderText::keyPressed() {
  if (keyWaitPending_) {
    withdrawScreenText();
    keyWaitPending_ = false;
  }
}

}  // namespace twq
