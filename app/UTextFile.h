// Reading a problem file whole, as bytes, into lines.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file that cannot be read; the text names the file and the reason.
class TFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole file as bytes. Raises TFileError for a missing or unreadable
// file and for a directory.
std::string ReadWholeFile(const std::string& path);

// Lines end at CR LF, a lone LF or a lone CR; no other byte is touched.
std::vector<std::string> SplitLines(std::string_view text);
