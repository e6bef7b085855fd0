// SPDX-License-Identifier: MIT
// Arbitrary bytes from a terminal, decoded whole and split into reads of
// every size: the keys, the answers, what is still awaited and what the
// timeout then gives must not depend on where the reads split the bytes.
// Every key is a character or 0 and a scan code.
//
// The first byte chooses the terminal: a suspend character (2), the 8-bit
// character set (4) and key strings of its own (8).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "devices/terminal/input/input_decoder.h"
#include "fuzz_input.h"
#include "screen/keys.h"

namespace twq {
namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

TerminalCapabilities terminalOf(std::uint8_t choice) {
  TerminalCapabilities capabilities;
  if ((choice & 2) != 0) {
    capabilities.suspendByte = '\x1a';
  }
  capabilities.characters = (choice & 4) != 0 ? CharacterSet::EightBit : CharacterSet::Utf8;
  if ((choice & 8) != 0) {
    capabilities.keys = {{"\x1b[P", keys::extendedKey(keys::ScanCode::Delete)},
                         {"\x1b[4h", keys::extendedKey(keys::ScanCode::Insert)},
                         {"\x1bOw", keys::extendedKey(keys::ScanCode::Home)}};
  }
  return capabilities;
}

struct Decoded {
  std::vector<KeyText> keys;
  QueryAnswers answers;
  InputDecoder::Awaiting awaiting = InputDecoder::Awaiting::Nothing;
  bool suspend = false;
  std::vector<KeyText> afterTimeout;

  friend bool operator==(const Decoded&, const Decoded&) = default;
};

Decoded decode(const TerminalCapabilities& capabilities, std::string_view bytes,
               std::size_t readSize) {
  InputDecoder decoder(capabilities);
  Decoded decoded;
  bool suspend = false;
  for (std::size_t from = 0; from < bytes.size(); from += readSize) {
    decoder.feed(bytes.substr(from, readSize), decoded.keys);
    suspend = decoder.takeSuspendRequest() || suspend;
  }
  decoded.answers = decoder.answers();
  decoded.awaiting = decoder.awaiting();
  decoded.suspend = suspend;
  decoder.timeOut(decoded.afterTimeout);
  require(!decoder.awaitingMore());
  return decoded;
}

bool wellFormed(const KeyText& key) {
  return (key.size() == 1 && key[0] != '\0') || (key.size() == 2 && key[0] == '\0');
}

}  // namespace
}  // namespace twq

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  FuzzedDataProvider input(data, size);
  const twq::TerminalCapabilities capabilities = twq::terminalOf(twq::fuzz::takeByte(input));
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const twq::Decoded whole = twq::decode(capabilities, bytes, bytes.size() + 1);
  for (const twq::KeyText& key : whole.keys) {
    twq::require(twq::wellFormed(key));
  }
  for (const twq::KeyText& key : whole.afterTimeout) {
    twq::require(twq::wellFormed(key));
  }
  for (std::size_t readSize = 1; readSize <= bytes.size(); ++readSize) {
    twq::require(twq::decode(capabilities, bytes, readSize) == whole);
  }
  return 0;
}
