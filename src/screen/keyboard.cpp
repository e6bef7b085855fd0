// SPDX-License-Identifier: MIT
// The key queue and typed lines: how promptInput reads a number or a text.
#include <algorithm>

#include "base/errors.h"
#include "screen/keys.h"
#include "screen/numbers.h"
#include "screen/screen_services.h"

namespace twq {
namespace {

bool isBlankOnly(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string_view trimLeadingBlanks(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// A typed line read as one text value, or nothing when more than blanks
// follow the value (a second value after a comma, text after a closing quote).
std::optional<std::string> readTextValue(std::string_view line) {
  std::string_view rest = trimLeadingBlanks(line);
  if (!rest.empty() && rest.front() == '"') {
    const auto close = rest.find('"', 1);
    if (close == std::string_view::npos) {
      return std::string(rest.substr(1));
    }
    if (!isBlankOnly(rest.substr(close + 1))) {
      return std::nullopt;
    }
    return std::string(rest.substr(1, close - 1));
  }
  if (rest.find(',') != std::string_view::npos) {
    return std::nullopt;
  }
  const auto end = rest.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : rest.substr(0, end + 1));
}

}  // namespace

void ScreenServices::pumpEvent(Milliseconds deadline, WaitReason reason) {
  device_.present(model_);
  DeviceEvent event = device_.waitForEvent(deadline, reason);
  switch (event.kind) {
    case DeviceEvent::Kind::Key: keys_.push_back(std::move(event.key)); break;
    case DeviceEvent::Kind::Quit: throw ProgramEnd{0};
    case DeviceEvent::Kind::Timeout: break;
  }
}

KeyText ScreenServices::readKey() {
  if (keys_.empty()) {
    // The first look takes in what input is pending. A caller that looks
    // again with nothing changed on the screen is only waiting for a key,
    // and the device can sleep until one comes instead of waking to poll.
    const bool waiting = emptyPollRevision_ == model_.revision;
    pumpEvent(waiting ? kNoDeadline : device_.now(), WaitReason::KeyPoll);
  }
  if (keys_.empty()) {
    emptyPollRevision_ = model_.revision;
    return {};
  }
  emptyPollRevision_.reset();
  KeyText key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

KeyText ScreenServices::waitForKey() {
  for (;;) {
    KeyText key = readKey();
    if (!key.empty()) {
      return key;
    }
  }
}

void ScreenServices::waitForEnter() {
  while (waitForKey() != keys::characterKey(keys::kEnter)) {
  }
}

InputValue ScreenServices::promptInput(std::string_view prompt, InputKind kind) {
  for (;;) {
    // The prompt is no item of its own: it wraps rather than moving down.
    writeCharacters(prompt);
    writeCharacters("? ");
    const std::string line = typeLine();
    bool tooLarge = false;
    if (kind == InputKind::Number) {
      const NumberScan scan = scanNumber(line);
      if (isBlankOnly(std::string_view(line).substr(scan.length))) {
        if (!scan.overflow) {
          return static_cast<float>(scan.value);
        }
        tooLarge = true;
      }
    } else if (auto text = readTextValue(line)) {
      return std::move(*text);
    }
    lineEnd();
    if (tooLarge) {
      printText("Overflow", PrintEnding::EndLine);
    }
    printText("Redo from start", PrintEnding::EndLine);
  }
}

std::string ScreenServices::lineInput(std::string_view prompt) {
  writeCharacters(prompt);
  return typeLine();
}

}  // namespace twq
