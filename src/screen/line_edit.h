// SPDX-License-Identifier: MIT
// Editing a typed line one key at a time, apart from where the line stands
// on the screen: the keys of the editor behind promptInput and lineInput.
#pragma once

#include <cstddef>
#include <string>

#include "screen/device.h"

namespace twq {

// The longest line a learner can type.
inline constexpr std::size_t kMaxLineLength = 255;

// A line as typed so far.
struct EditedLine {
  std::string text;
  // Where the next character goes: 0 up to text.size(), the cell behind the
  // line.
  std::size_t cursor = 0;
  // Insert toggles it: a character pushes the rest of the line right
  // instead of replacing the one under the cursor.
  bool inserting = false;

  friend bool operator==(const EditedLine&, const EditedLine&) = default;
};

enum class EditOutcome {
  Changed,    // the text, the cursor or the insert mode is new
  Refused,    // a character that would make the line too long: a bell
  Finished,   // Enter: the line is done as it stands
  BrokenOff,  // Ctrl+C: the program ends
  Ignored,    // no editing key, or one with nothing to do here
};

struct EditStep {
  EditedLine line;
  EditOutcome outcome;
};

// The line after one key. A character (any one byte from 32 up) overwrites
// the one under the cursor, or goes in at the cursor in insert mode and at
// the line's end; Backspace erases before the cursor, Delete under it,
// Escape the whole line; Left, Right, Home and End move the cursor and
// Insert toggles the mode. Every other key is ignored.
[[nodiscard]] EditStep applyEditKey(EditedLine line, const KeyText& key);

}  // namespace twq
