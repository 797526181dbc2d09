// Byte-string helpers of the parsing stages and the search: 1-based
// positions, ASCII case mapping, left-to-right replacement and trimming.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The one case fold of the parse code: ASCII letters only, so every byte
// above 127 stays what it is.
constexpr char LowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}
// Eight bytes at once, as LowerChar folds each: the capitals of a word
// folded to their small letters, bytes above 127 left as they are.
constexpr std::uint64_t LowerWord(std::uint64_t x) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    const std::uint64_t low = x & (0x7f * ones);
    const std::uint64_t atLeastA = low + (0x80 - 'A') * ones;
    const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * ones;
    const std::uint64_t capital = atLeastA & ~pastZ & ~x & (0x80 * ones);
    return x | (capital >> 2);
}
// Writes the fold of text to out, which has room for text.size() bytes
// (and may be text itself).
void LowerCaseInto(char* out, std::string_view text);
constexpr char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

// Case-insensitive comparison used by every list operation (ASCII letters fold).
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// Position of the first occurrence of piece in text, counted from 1; 0 when
// absent. An empty piece is never found.
int Pos(std::string_view piece, std::string_view text);
// The same, ignoring the case of ASCII letters.
int PosText(std::string_view piece, std::string_view text);
bool Contains(std::string_view text, std::string_view piece);

std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
// Folds text in place.
void LowerCaseInPlace(std::string& text);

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

// Calls line(view) for each line of text. Lines end at CR LF, a lone LF or
// a lone CR; no other byte is touched, and a final line end opens no line.
template <class TLineFn> void ForEachLine(std::string_view text, TLineFn&& line) {
    // The next CR and the next LF, each looked for again only once passed,
    // so that the text is scanned once whichever line ends it uses.
    std::size_t cr = 0;
    std::size_t lf = 0;
    bool crKnown = false;
    bool lfKnown = false;
    std::size_t start = 0;
    while (start < text.size()) {
        if (!crKnown || (cr != std::string_view::npos && cr < start)) {
            cr = text.find('\r', start);
            crKnown = true;
        }
        if (!lfKnown || (lf != std::string_view::npos && lf < start)) {
            lf = text.find('\n', start);
            lfKnown = true;
        }
        const std::size_t end = std::min(cr, lf);
        if (end == std::string_view::npos) {
            line(text.substr(start));
            return;
        }
        line(text.substr(start, end - start));
        start =
            end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
}

// The lines of text as ForEachLine finds them.
std::vector<std::string> SplitLines(std::string_view text);

// The words of a text that only blanks part, runs of blanks as one.
std::vector<std::string> BlankSeparated(std::string_view text);
