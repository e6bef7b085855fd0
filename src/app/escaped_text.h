// SPDX-License-Identifier: MIT
// Text from outside the program (an argument, a path, a library's message)
// made safe to print on a terminal: a control character or a byte that is
// no UTF-8 could otherwise move the cursor, set the terminal's title or
// ring its bell.
#pragma once

#include <string>
#include <string_view>

namespace twq {

// The text with every control character (C0, DEL and C1), every byte that
// is not part of a UTF-8 character, and the backslash written as an escape,
// as `ls --quoting-style=escape` writes them: \a \b \t \n \v \f \r by
// name, a backslash doubled, the others as three octal digits per byte
// (ESC is \033). Printable characters, UTF-8 ones too, stay as they are.
std::string escapedText(std::string_view text);

}  // namespace twq
