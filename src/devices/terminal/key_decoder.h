// The bytes a terminal sends for the learner's keys, turned into the PC key
// texts of the screen services.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/device.h"

namespace twq {

// How long an Escape byte waits for the rest of an escape sequence before it
// counts as the Escape key itself. Terminals send a key's sequence in one
// burst, far faster than anyone types two keys.
inline constexpr Milliseconds kEscapeTimeout{50};

// Decodes keys from a byte stream that may arrive in arbitrary pieces: a
// sequence or a UTF-8 character split over two reads decodes as if it had
// come in one. Knows nothing of time: the caller says when the escape
// timeout has passed.
class KeyDecoder {
 public:
  // Decodes the bytes of one read and appends the keys they complete.
  void feed(std::string_view bytes, std::vector<KeyText>& keys);

  // Whether the bytes so far end inside an escape sequence, so that what
  // follows within kEscapeTimeout still belongs to it.
  [[nodiscard]] bool awaitingMore() const;

  // Nothing followed within the timeout: a lone Escape becomes the Escape
  // key; the beginning of a sequence is dropped.
  void timeOut(std::vector<KeyText>& keys);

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
  void finishSequence(unsigned char final, std::vector<KeyText>& keys);

  State state_ = State::Ground;
  std::string parameters_;  // parameter and intermediate bytes of the sequence
  char32_t codePoint_ = 0;
  int continuationBytesLeft_ = 0;
  bool afterCarriageReturn_ = false;
};

}  // namespace twq
