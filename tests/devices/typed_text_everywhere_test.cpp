// SPDX-License-Identifier: MIT
// The same bytes of typed text type the same keys on every device: the
// terminal reads them from its input, the window from its text events and
// the page from its key events, all through the one UTF-8 decoder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/browser/browser_keys.h"
#include "devices/terminal/input/input_decoder.h"
#include "devices/window/window_keys.h"

namespace twq {
namespace {

std::vector<KeyText> typedInTheTerminal(const std::string& bytes) {
  InputDecoder decoder;
  std::vector<KeyText> keys;
  decoder.feed(bytes, keys);
  decoder.timeOut(keys);
  return keys;
}

std::vector<KeyText> typedOnThePage(const std::string& bytes) {
  const BrowserKey key = translateBrowserKey({bytes, "", false, false, false});
  if (key.kind == BrowserKey::Kind::Key) {
    return {key.key};
  }
  return {};
}

TEST(TypedTextEverywhereTest, TypesTheSameKeysOnEveryDevice) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<KeyText> keys;
  } cases[] = {
      {"ASCII", "A", {"A"}},
      {"a character of the code page", "\xC3\xA9", {"\x82"}},
      {"a box-drawing character", "\xE2\x94\x82", {"\xB3"}},
      {"a character the code page lacks", "\xE2\x82\xAC", {}},
      {"a character past the first plane", "\xF0\x9F\x98\x80", {}},
      {"an overlong A in three bytes", "\xE0\x81\x81", {}},
      {"an overlong A in two bytes", "\xC1\x81", {}},
      {"an overlong slash in four bytes", "\xF0\x80\x80\xAF", {}},
      {"a half of a UTF-16 pair", "\xED\xA0\x80", {}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {}},
      {"an unfinished character", "\xC3", {}},
      {"a stray continuation byte", "\x80", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(typedInTheTerminal(c.bytes), c.keys) << "terminal: " << c.name;
    EXPECT_EQ(translateTextInput(c.bytes), c.keys) << "window: " << c.name;
    EXPECT_EQ(typedOnThePage(c.bytes), c.keys) << "page: " << c.name;
  }
}

}  // namespace
}  // namespace twq
