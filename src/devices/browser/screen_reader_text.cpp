// SPDX-License-Identifier: MIT
#include "devices/browser/screen_reader_text.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "screen/screen_text.h"

// clang-format off
// The text goes into the hidden element one paragraph a row, and only the
// rows that differ are touched, so a reader speaks what changed. The moment
// of quiet lets type-ahead and quick typing pass without a word.
EM_JS(void, offerScreenText, (const char* text), {
  const rows = UTF8ToString(text).split("\n").filter((row) => row.length > 0);
  clearTimeout(Module.twqReaderTimer);
  Module.twqReaderTimer = setTimeout(() => {
    Module.twqReaderTimer = null;
    const region = document.getElementById("screen-text");
    if (!region) return;
    while (region.children.length > rows.length) region.lastElementChild.remove();
    rows.forEach((row, index) => {
      const line = region.children[index] || region.appendChild(document.createElement("p"));
      if (line.textContent !== row) line.textContent = row;
    });
  }, 300);
});

EM_JS(void, withdrawScreenText, (), {
  clearTimeout(Module.twqReaderTimer);
  Module.twqReaderTimer = null;
});
// clang-format on

namespace twq {

std::string readableText(const ScreenModel& model) {
  std::string text;
  for (const std::string& row : screenRows(model)) {
    const std::size_t end = row.find_last_not_of(' ');
    if (end == std::string::npos) {
      continue;
    }
    text.append(row, 0, end + 1);
    text += '\n';
  }
  return text;
}

void ScreenReaderText::standing(const ScreenModel& model) {
  std::string text = readableText(model);
  if (text == offered_) {
    return;
  }
  offered_ = std::move(text);
  offerScreenText(offered_.c_str());
}

void ScreenReaderText::moveOn() {
  // The offer is taken back; the same screen standing again is offered anew.
  withdrawScreenText();
  offered_.clear();
}

}  // namespace twq
