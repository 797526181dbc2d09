// Reading a problem or tables file whole, as bytes, into lines.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "parse/UTextOps.h" // SplitLines, for the callers that read files into lines

// A file that cannot be read; the text names the file and the reason.
class TFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Problem and tables files run to a few kilobytes, and the trace shows every
// phrase several times over: a file far larger is the wrong file, and reading
// it would only fill the memory and the display. Larger files are refused.
inline constexpr std::size_t MaxTextFileSize = std::size_t{1} << 20; // 1 MiB

// The whole file as bytes. Raises TFileError for a missing or unreadable
// file, for anything but a regular file, and for a file larger than
// MaxTextFileSize. The message shows the path's control characters escaped.
std::string ReadWholeFile(const std::string& path);

// A problem or tables file as its text: the whole file, less a UTF-8
// byte-order mark at its very start (some editors write one; it is no part
// of the first word). A mark anywhere else stays.
std::string ReadTextFile(const std::string& path);

// Standard input read to its end, as bytes. Raises TFileError ("Cannot read
// standard input. ...") when it cannot be read or holds more than
// MaxTextFileSize bytes.
std::string ReadStandardInput();
