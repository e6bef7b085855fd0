// SPDX-License-Identifier: MIT
// What the terminal sends: the learner's keys, as the PC key texts of the
// screen services, and the terminal's answers to the queries at start,
// read alike from the one stream of bytes whenever they come. An answer is
// never a key, even one that comes too late to be waited for.
#pragma once

#include <string_view>
#include <vector>

#include "devices/terminal/input/sequence_parser.h"
#include "devices/terminal/setup/picture_detection.h"
#include "devices/terminal/setup/terminal_capabilities.h"
#include "screen/device.h"

namespace twq {

// Decodes a byte stream that may arrive in arbitrary pieces: a sequence or
// a UTF-8 character split over two reads decodes as if it had come in one.
// Knows nothing of time: the caller says when the wait for the rest of a
// sequence has passed.
class InputDecoder {
 public:
  // For an xterm-like terminal in UTF-8.
  InputDecoder() = default;
  // For the terminal described: its suspend byte, its character set and
  // the key strings of its terminfo entry, which take precedence over the
  // built-in ones.
  explicit InputDecoder(const TerminalCapabilities& capabilities);

  // Decodes the bytes of one read and appends the keys they complete.
  void feed(std::string_view bytes, std::vector<KeyText>& keys);

  // Every answer that has come so far.
  [[nodiscard]] const QueryAnswers& answers() const { return answers_; }

  using Awaiting = SequenceParser::Awaiting;
  // What the bytes so far end in, to say how long to wait for more.
  [[nodiscard]] Awaiting awaiting() const;
  [[nodiscard]] bool awaitingMore() const { return awaiting() != Awaiting::Nothing; }

  // Nothing followed in time: a lone Escape becomes the Escape key; the
  // beginning of a sequence is dropped.
  void timeOut(std::vector<KeyText>& keys);

  // Whether the suspend byte (Ctrl+Z) came since the last call.
  [[nodiscard]] bool takeSuspendRequest();

 private:
  void take(const Sequence& sequence, std::vector<KeyText>& keys);
  void control(unsigned char byte, std::vector<KeyText>& keys);
  void character(char32_t character, std::vector<KeyText>& keys) const;

  SequenceParser parser_;
  std::vector<KeyString> keyStrings_;
  int suspendByte_ = -1;

  std::vector<Sequence> parsed_;
  QueryAnswers answers_;
  bool afterCarriageReturn_ = false;
  bool suspendRequested_ = false;
};

}  // namespace twq
