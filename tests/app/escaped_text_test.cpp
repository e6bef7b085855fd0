// SPDX-License-Identifier: MIT
#include "app/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace twq {
namespace {

struct Escape {
  std::string given;
  std::string shown;
};

class EscapedText : public ::testing::TestWithParam<Escape> {};

// The cases as `ls --quoting-style=escape` shows such names, but for the
// blank, which needs no escape inside the quotes of a message.
TEST_P(EscapedText, ShowsControlsAndBrokenBytesAsEscapes) {
  EXPECT_EQ(escapedText(GetParam().given), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EscapedText,
    ::testing::Values(Escape{"lessons/class 3", "lessons/class 3"},
                      // A title-setting sequence, which a raw print would obey.
                      Escape{"--\x1b]2;PWNED\a", "--\\033]2;PWNED\\a"},
                      Escape{"a\tb\nc\rd\be\vf\fg", "a\\tb\\nc\\rd\\be\\vf\\fg"},
                      Escape{std::string("nul\0x", 5), "nul\\000x"}, Escape{"del\x7f", "del\\177"},
                      Escape{"back\\slash", "back\\\\slash"},
                      // UTF-8 stays readable; a C1 control in UTF-8 (CSI) is escaped by
                      // its bytes, as is a C1 byte on its own.
                      Escape{"Klasse-\xc3\xa4", "Klasse-\xc3\xa4"},
                      Escape{"\xe2\x82\xac 3", "\xe2\x82\xac 3"},
                      Escape{"c1\xc2\x9b"
                             "2J",
                             "c1\\302\\2332J"},
                      Escape{"c1\x9b"
                             "2J",
                             "c1\\2332J"},
                      // Bytes that are no UTF-8: a stray one, a cut sequence, an overlong form.
                      Escape{"bad\xffx", "bad\\377x"}, Escape{"cut\xe2\x82", "cut\\342\\202"},
                      Escape{"long\xc0\xaf", "long\\300\\257"}, Escape{"", ""}));

}  // namespace
}  // namespace twq
