// Byte-string helpers of the parsing stages and the search: 1-based
// positions, ASCII case mapping, left-to-right replacement and trimming.
#pragma once

#include <string>
#include <string_view>

// Position of the first occurrence of piece in text, counted from 1; 0 when
// absent. An empty piece is never found.
int Pos(std::string_view piece, std::string_view text);
// The same, ignoring the case of ASCII letters.
int PosText(std::string_view piece, std::string_view text);
bool Contains(std::string_view text, std::string_view piece);

std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

enum TReplaceFlags : unsigned {
    rfFirstOnly = 0,
    rfReplaceAll = 1,
    rfIgnoreCase = 2,
};

// Scans from the left, replaces an occurrence and goes on behind it; the
// inserted text is never searched. Linear in the size of the result.
std::string StringReplace(std::string_view text, std::string_view oldPiece,
                          std::string_view newPiece, unsigned flags);

// The length StringReplace would give, without building the text: lets a
// caller refuse a replacement that would grow a text beyond reason.
std::size_t ReplacedSize(std::string_view text, std::string_view oldPiece,
                         std::string_view newPiece, unsigned flags);

// Drops leading and trailing characters with codes 0 to 32.
std::string Trim(std::string_view text);

bool StartsWith(std::string_view text, std::string_view piece);
bool EndsWith(std::string_view text, std::string_view piece);
bool StartsText(std::string_view text, std::string_view piece); // ignoring case
bool EndsText(std::string_view text, std::string_view piece);   // ignoring case
