// SPDX-License-Identifier: MIT
// The bytes a terminal sends for the learner's keys, turned into the PC key
// texts of the screen services.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devices/terminal/setup/terminal_capabilities.h"
#include "screen/device.h"

namespace twq {

// Decodes keys from a byte stream that may arrive in arbitrary pieces: a
// sequence or a UTF-8 character split over two reads decodes as if it had
// come in one. Knows nothing of time: the caller says when the wait for
// the rest of a sequence has passed.
class KeyDecoder {
 public:
  // For an xterm-like terminal in UTF-8 that sends DEL for Backspace.
  KeyDecoder() = default;
  // For the terminal described: its erase and suspend bytes, its character
  // set and the key strings of its terminfo entry, which take precedence
  // over the built-in ones.
  explicit KeyDecoder(const TerminalCapabilities& capabilities);

  // Decodes the bytes of one read and appends the keys they complete.
  void feed(std::string_view bytes, std::vector<KeyText>& keys);

  enum class Awaiting {
    Nothing,
    Escape,    // a lone Escape: the key itself, or an Alt+key or a sequence coming
    Sequence,  // ESC [ or ESC O and perhaps more: the rest of a key's sequence
  };
  // What the bytes so far end in, to say how long to wait for more.
  [[nodiscard]] Awaiting awaiting() const;
  [[nodiscard]] bool awaitingMore() const { return awaiting() != Awaiting::Nothing; }

  // Nothing followed in time: a lone Escape becomes the Escape key; the
  // beginning of a sequence is dropped.
  void timeOut(std::vector<KeyText>& keys);

  // Whether the suspend byte (Ctrl+Z) came since the last call.
  [[nodiscard]] bool takeSuspendRequest();

 private:
  enum class State {
    Ground,
    Escape,         // after ESC
    Csi,            // after ESC [
    LinuxFunction,  // after ESC [ [ (the Linux console's F1-F5)
    Ss3,            // after ESC O
    Utf8,           // inside a multi-byte character
  };

  void decode(unsigned char byte, std::vector<KeyText>& keys);
  void ground(unsigned char byte, std::vector<KeyText>& keys);
  void sequenceByte(unsigned char byte, std::vector<KeyText>& keys);
  void utf8Byte(unsigned char byte, std::vector<KeyText>& keys);
  void escapeByte(unsigned char byte, std::vector<KeyText>& keys);
  void finishSequence(unsigned char final, std::vector<KeyText>& keys);

  std::vector<KeyString> keyStrings_;
  unsigned char eraseByte_ = 0x7F;
  int suspendByte_ = -1;
  bool utf8_ = true;

  State state_ = State::Ground;
  std::string sequence_;    // the bytes of the sequence so far, from its ESC on
  std::string parameters_;  // parameter and intermediate bytes of the sequence
  char32_t codePoint_ = 0;
  int continuationBytesLeft_ = 0;
  bool afterCarriageReturn_ = false;
  bool suspendRequested_ = false;
};

}  // namespace twq
