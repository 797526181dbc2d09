// File names as the display lines and messages show them: a name may hold
// any byte but "/" and NUL, and a newline in one would start a line of its
// own (a forged result line, say), so control characters are shown escaped.
#pragma once

#include <string>
#include <string_view>

// The name with each control character (codes 0 to 31 and 127) written as
// "\n", "\r", "\t" or "\xHH"; every other byte stays as it is.
std::string ShownName(std::string_view name);
