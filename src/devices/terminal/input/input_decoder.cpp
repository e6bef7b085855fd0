// SPDX-License-Identifier: MIT
#include "devices/terminal/input/input_decoder.h"

#include <optional>

#include "devices/terminal/input/key_sequences.h"
#include "devices/terminal/input/terminal_answers.h"
#include "screen/code_page_437.h"
#include "screen/keys.h"

namespace twq {
namespace {

// Turns terminal input into keys in two stages: the parser cuts the bytes into sequences, then
// take() handles each as a character, a control byte, an answer to record or a key's sequence. The
// parser's state and the carriage return flag last from one call to the next, so reads must be fed
// in the order they came.
constexpr unsigned char kDeleteByte = 0x7F;
constexpr unsigned char kBackspaceByte = 0x08;

using Awaiting = InputDecoder::Awaiting;

}  // namespace

InputDecoder::InputDecoder(const TerminalCapabilities& capabilities)
    : parser_(capabilities.characters == CharacterSet::Utf8),
      keyStrings_(capabilities.keys),
      suspendByte_(capabilities.suspendByte ? static_cast<unsigned char>(*capabilities.suspendByte)
                                            : -1) {}

void InputDecoder::feed(std::string_view bytes, std::vector<KeyText>& keys) {
  parser_.feed(bytes, parsed_);
  for (const Sequence& sequence : parsed_) {
    take(sequence, keys);
  }
  parsed_.clear();
}

Awaiting InputDecoder::awaiting() const {
  const Awaiting awaiting = parser_.awaiting();
  // A sequence that is a key already should nothing more come (rxvt's
  // ESC [ 2 $) is waited on no longer than a lone ESC.
  if (awaiting == Awaiting::Sequence && keyOfSequence(parser_.begun(), keyStrings_)) {
    return Awaiting::Escape;
  }
  return awaiting;
}

void InputDecoder::timeOut(std::vector<KeyText>& keys) {
  parser_.timeOut(parsed_);
  for (const Sequence& sequence : parsed_) {
    take(sequence, keys);
  }
  parsed_.clear();
}

bool InputDecoder::takeSuspendRequest() {
  // Reading clears the flag, so several suspend bytes between two calls count as one request.
  const bool requested = suspendRequested_;
  suspendRequested_ = false;
  return requested;
}

void InputDecoder::take(const Sequence& sequence, std::vector<KeyText>& keys) {
  // Terminals that send CR LF for Enter must not give two Enters.
  const bool lineFeedOfReturn = afterCarriageReturn_ && sequence.kind == Sequence::Kind::Control &&
                                sequence.character == U'\n';
  afterCarriageReturn_ = false;
  if (lineFeedOfReturn) {
    return;
  }
  switch (sequence.kind) {
    case Sequence::Kind::Character: character(sequence.character, keys); return;
    case Sequence::Kind::Control:
      control(static_cast<unsigned char>(sequence.character), keys);
      return;
    default: break;
  }
  if (takeAnswer(sequence, answers_)) {
    return;
  }
  if (std::optional<KeyText> key = keyOfSequence(sequence, keyStrings_)) {
    keys.push_back(std::move(*key));
    for (const char byte : typedAfterKey(sequence)) {
      character(static_cast<unsigned char>(byte), keys);
    }
  }
}

void InputDecoder::control(unsigned char byte, std::vector<KeyText>& keys) {
  if (static_cast<int>(byte) == suspendByte_) {
    suspendRequested_ = true;
    return;
  }
  // Terminals differ in which of BS and DEL their Backspace key sends, and
  // Ctrl+H sends BS where Backspace sends DEL: both erase backwards, as in
  // readline and vim. The Delete key sends a sequence of its own.
  if (byte == kDeleteByte || byte == kBackspaceByte) {
    keys.push_back(keys::characterKey(keys::kBackspace));
    return;
  }
  switch (byte) {
    case '\r':
      afterCarriageReturn_ = true;
      keys.push_back(keys::characterKey(keys::kEnter));
      return;
    case '\n': keys.push_back(keys::characterKey(keys::kEnter)); return;
    case '\t': keys.push_back(keys::characterKey(keys::kTab)); return;
    case 0x03: keys.push_back(keys::characterKey(keys::kBreak)); return;
    // Other control characters are no keys of the PC keyboard's program.
    default: return;
  }
}

void InputDecoder::character(char32_t character, std::vector<KeyText>& keys) const {
  // A character that code page 437 lacks cannot be typed on the PC.
  if (const std::optional<std::uint8_t> code = codePage437Of(character)) {
    // The key holds the code page's single byte, not UTF-8: U+00E9 becomes 0x82.
    keys.push_back(keys::characterKey(static_cast<char>(*code)));
  }
}

}  // namespace twq
