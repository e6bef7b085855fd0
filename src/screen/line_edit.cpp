// SPDX-License-Identifier: MIT
// The editing keys of a typed line.
#include "screen/line_edit.h"

#include <utility>

#include "screen/keys.h"

namespace twq {
namespace {

bool isCharacter(const KeyText& key) {
  return key.size() == 1 && static_cast<unsigned char>(key.front()) >= 32;
}

bool isExtended(const KeyText& key, keys::ScanCode code) {
  return key == keys::extendedKey(code);
}

// A character at the cursor, or false when the line has no room for it.
bool typeCharacter(EditedLine& line, char character) {
  if (line.inserting || line.cursor == line.text.size()) {
    if (line.text.size() >= kMaxLineLength) {
      return false;
    }
    line.text.insert(line.cursor, 1, character);
  } else {
    line.text[line.cursor] = character;
  }
  ++line.cursor;
  return true;
}

// The keys besides characters, Enter and Ctrl+C; any other key leaves the
// line as it is.
void applyEditingKey(EditedLine& line, const KeyText& key) {
  if (key == keys::characterKey(keys::kBackspace)) {
    if (line.cursor > 0) {
      line.text.erase(--line.cursor, 1);
    }
  } else if (key == keys::characterKey(keys::kEscape)) {
    line.text.clear();
    line.cursor = 0;
  } else if (isExtended(key, keys::Delete)) {
    if (line.cursor < line.text.size()) {
      line.text.erase(line.cursor, 1);
    }
  } else if (isExtended(key, keys::Left)) {
    if (line.cursor > 0) {
      --line.cursor;
    }
  } else if (isExtended(key, keys::Right)) {
    if (line.cursor < line.text.size()) {
      ++line.cursor;
    }
  } else if (isExtended(key, keys::Home)) {
    line.cursor = 0;
  } else if (isExtended(key, keys::End)) {
    line.cursor = line.text.size();
  } else if (isExtended(key, keys::Insert)) {
    line.inserting = !line.inserting;
  }
}

}  // namespace

EditStep applyEditKey(EditedLine line, const KeyText& key) {
  if (key == keys::characterKey(keys::kEnter)) {
    return {std::move(line), EditOutcome::Finished};
  }
  if (key == keys::characterKey(keys::kBreak)) {
    return {std::move(line), EditOutcome::BrokenOff};
  }
  const EditedLine before = line;
  if (isCharacter(key)) {
    if (!typeCharacter(line, key.front())) {
      return {std::move(line), EditOutcome::Refused};
    }
  } else {
    applyEditingKey(line, key);
  }
  const EditOutcome outcome = line == before ? EditOutcome::Ignored : EditOutcome::Changed;
  return {std::move(line), outcome};
}

}  // namespace twq
