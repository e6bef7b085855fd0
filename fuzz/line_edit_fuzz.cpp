// SPDX-License-Identifier: MIT
// Arbitrary keys through applyEditKey alone, without a screen: a line record
// edited key after key from the empty line a typed line starts with.
//
// The input is one byte per key, with a few bytes standing for the keys
// without a character, runs of one character (to reach a full line) and
// key texts no device hands on. Besides the sanitizers it checks after
// every key:
// - the cursor stays within the line or just behind it, the line within
//   kMaxLineLength characters, and only characters from 32 up in it;
// - the outcome tells what happened: Changed exactly when the line record
//   differs, Finished only for Enter, BrokenOff only for Ctrl+C, Refused
//   only for a character on a full line;
// - the text changes only at the cursor: one character typed there, one
//   erased there or just before it, or the whole line erased; a key that
//   leaves the text moves the cursor or toggles the insert mode, not both;
// - a key that is none of the editing keys is ignored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "fuzz_input.h"
#include "screen/keys.h"
#include "screen/line_edit.h"

namespace twq {
namespace {

// Reports a broken promise as a crash, so that libFuzzer keeps the input.
using fuzz::require;
using fuzz::takeByte;

constexpr keys::ScanCode kEditingScanCodes[] = {keys::Left, keys::Right,  keys::Home,
                                                keys::End,  keys::Insert, keys::Delete};

bool isCharacter(const KeyText& key) {
  return key.size() == 1 && static_cast<unsigned char>(key.front()) >= 32;
}

bool isEditingKey(const KeyText& key) {
  if (isCharacter(key) || key == "\r" || key == "\x03" || key == "\b" || key == "\x1b") {
    return true;
  }
  for (const keys::ScanCode code : kEditingScanCodes) {
    if (key == keys::extendedKey(code)) {
      return true;
    }
  }
  return false;
}

struct KeyRun {
  KeyText key;
  int count = 1;
};

// The next keys the bytes stand for: mostly one, many for a run.
KeyRun nextKeys(FuzzedDataProvider& bytes) {
  static const keys::ScanCode kExtended[] = {keys::Left,   keys::Right,  keys::Home, keys::End,
                                             keys::Insert, keys::Delete, keys::F1,   keys::Up};
  const std::uint8_t token = takeByte(bytes);
  switch (token) {
    case 0: return {keys::characterKey(keys::kEnter)};
    case 1: return {keys::characterKey(keys::kBreak)};
    case 2: return {keys::characterKey(keys::kEscape)};
    case 3: return {keys::characterKey(keys::kBackspace)};
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11: return {keys::extendedKey(kExtended[token - 4])};
    case 12: {
      const int count = takeByte(bytes) * 2;
      return {KeyText(1, static_cast<char>(takeByte(bytes) | 0x20)), count};
    }
    case 13: return {KeyText{'\0', static_cast<char>(takeByte(bytes))}};
    case 14: {
      // A key text of any length and bytes.
      KeyText key(takeByte(bytes) % 4, '\0');
      for (char& c : key) {
        c = static_cast<char>(takeByte(bytes));
      }
      return {key};
    }
    case 15: return {KeyText(1, static_cast<char>(takeByte(bytes) % 32))};
    default: return {KeyText(1, static_cast<char>(token))};
  }
}

void checkLine(const EditedLine& line) {
  require(line.cursor <= line.text.size());
  require(line.text.size() <= kMaxLineLength);
  for (const char c : line.text) {
    require(static_cast<unsigned char>(c) >= 32);
  }
}

std::string erasedAt(std::string text, std::size_t index) {
  return text.erase(index, 1);
}

// What may become of the text at the cursor, whatever the key.
void checkChangeAtCursor(const EditedLine& before, const EditedLine& after, const KeyText& key) {
  const std::string& old = before.text;
  const std::string& now = after.text;
  const std::size_t at = before.cursor;
  if (now == old) {
    const bool moved = after.cursor != before.cursor;
    const bool toggled = after.inserting != before.inserting;
    require(!(moved && toggled));
    return;
  }
  require(after.inserting == before.inserting);
  if (now.size() == old.size() + 1) {
    require(isCharacter(key) && after.cursor == at + 1 && now[at] == key.front());
    require(now.compare(0, at, old, 0, at) == 0 && now.compare(at + 1, now.npos, old, at) == 0);
  } else if (now.size() == old.size()) {
    require(isCharacter(key) && !before.inserting && after.cursor == at + 1);
    require(now[at] == key.front() && now == old.substr(0, at) + key + old.substr(at + 1));
  } else if (now.size() + 1 == old.size()) {
    // Backspace takes the one before the cursor, Delete the one under it.
    require(after.cursor == at || after.cursor + 1 == at);
    require(now == erasedAt(old, after.cursor));
  } else {
    require(now.empty() && after.cursor == 0);
  }
}

void checkStep(const EditedLine& before, const KeyText& key, const EditStep& step) {
  checkLine(step.line);
  const bool same = step.line == before;
  switch (step.outcome) {
    case EditOutcome::Changed: require(!same); break;
    case EditOutcome::Refused:
      require(same && isCharacter(key) && before.text.size() == kMaxLineLength &&
              (before.inserting || before.cursor == before.text.size()));
      break;
    case EditOutcome::Finished: require(same && key == "\r"); break;
    case EditOutcome::BrokenOff: require(same && key == "\x03"); break;
    case EditOutcome::Ignored: require(same); break;
  }
  if (!isEditingKey(key)) {
    require(step.outcome == EditOutcome::Ignored);
  }
  checkChangeAtCursor(before, step.line, key);
}

}  // namespace
}  // namespace twq

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace twq;
  FuzzedDataProvider bytes(data, size);
  EditedLine line;
  while (bytes.remaining_bytes() > 0) {
    const KeyRun run = nextKeys(bytes);
    for (int i = 0; i < run.count; ++i) {
      EditStep step = applyEditKey(line, run.key);
      checkStep(line, run.key, step);
      line = std::move(step.line);
    }
  }
  return 0;
}
