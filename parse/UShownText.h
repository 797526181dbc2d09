// Text from outside as display lines and messages show it. A file name may
// hold any byte but "/" and NUL, and a problem or tables file any text: a
// newline would start a line of its own (a forged result line, say), a
// carriage return or a bidirectional override would make a line read as
// something else, and a side of megabytes would bury the message quoting
// it. So controls are escaped, and quoted texts are cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The name with every byte that could deceive escaped: the C0 controls and
// DEL as "\n", "\r", "\t" or "\x1b"; the C1 controls and the bidirectional
// controls (U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) as "\u0085",
// "\u202e"; a byte that is not part of valid UTF-8 as "\xff"; and a
// backslash as "\\", so that no escape can be mistaken for a name's own
// text. Every other character stays as it is.
std::string ShownName(std::string_view name);

// At most this many characters of a quoted text are shown.
inline constexpr std::size_t QuoteLimit = 200;

// A side, phrase or value as a message quotes it: escaped like a name, and
// when it holds more than limit characters (a character of UTF-8 counts
// once, an escaped byte once), its first limit characters followed by
// "... (N more characters)".
std::string ShownQuote(std::string_view text, std::size_t limit = QuoteLimit);
