/*
 * Works on text byte by byte: comparing, searching, folding case, replacing, trimming and
 * splitting. Matching without regard to case rests on folding that keeps every byte at its
 * position, so an offset found in a folded copy also cuts the original text. The folding functions
 * all end in LowerCaseInto, while CompareText folds as it goes and makes no copy. ReplacedSize
 * follows the same matching steps as StringReplace, so a caller can learn the length of a result
 * before building it.
 */
#include "parse/UTextOps.h"

#include <algorithm>
#include <cstring>

namespace {
// Control characters count as blanks too. The cast keeps bytes from 128 up from turning negative
// where char is signed, which would make them blanks.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}
} // namespace

// Folded bytes are compared as unsigned values, so bytes from 128 up sort after ASCII. When one
// text is the start of the other, the shorter comes first: "ten" before "tens".
int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(LowerChar(a[i]));
        const auto cb = static_cast<unsigned char>(LowerChar(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

// Texts of different length can never compare equal, so the cheap size test comes first.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareText(a, b) == 0;
}

// Positions count from 1, which leaves 0 for "not found": "b" in "abc" gives 2. An empty piece
// counts as not found, so Contains is false for it, while StartsWith and EndsWith accept it.
int Pos(std::string_view piece, std::string_view text) {
    if (piece.empty()) {
        return 0;
    }
    const std::size_t at = text.find(piece);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int PosText(std::string_view piece, std::string_view text) {
    if (piece.empty()) {
        return 0;
    }
    return Pos(LowerCase(piece), LowerCase(text));
}

bool Contains(std::string_view text, std::string_view piece) {
    return Pos(piece, text) > 0;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    LowerCaseInPlace(out);
    return out;
}

// Output and input are the same bytes here; LowerCaseInto allows that because it reads each block
// before writing it back to the same place.
void LowerCaseInPlace(std::string& text) {
    LowerCaseInto(text.data(), text);
}

// The caller provides room for text.size() bytes; no terminator is written. Eight bytes are folded
// at a time and the rest singly: 11 bytes take one block and three single steps. memcpy lets the
// blocks start at any alignment.
void LowerCaseInto(char* out, std::string_view text) {
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        word = LowerWord(word);
        std::memcpy(out + at, &word, 8);
    }
    for (; at < text.size(); ++at) {
        out[at] = LowerChar(text[at]);
    }
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = UpperChar(c);
    }
    return out;
}

// Goes from left to right and never searches inserted text again, so a newPiece that contains
// oldPiece cannot loop. Replacing all "aa" in "aaa" with "b" gives "ba".
std::string StringReplace(std::string_view text, std::string_view oldPiece,
                          std::string_view newPiece, unsigned flags) {
    if (oldPiece.empty()) {
        return std::string(text);
    }
    const bool ignoreCase = (flags & rfIgnoreCase) != 0;
    const bool all = (flags & rfReplaceAll) != 0;
    // Search in a folded copy when case does not count; positions agree.
    const std::string foldedText = ignoreCase ? LowerCase(text) : std::string();
    const std::string foldedOld = ignoreCase ? LowerCase(oldPiece) : std::string();
    const std::string_view hay = ignoreCase ? std::string_view(foldedText) : text;
    const std::string_view needle = ignoreCase ? std::string_view(foldedOld) : oldPiece;

    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (from <= hay.size()) {
        const std::size_t at = hay.find(needle, from);
        if (at == std::string_view::npos) {
            break;
        }
        // Copied from text, not from hay, so the parts between matches keep their letter case.
        out.append(text.substr(from, at - from));
        out.append(newPiece);
        from = at + needle.size();
        if (!all) {
            break;
        }
    }
    if (from < text.size()) {
        out.append(text.substr(from));
    }
    return out;
}

// Must step over matches exactly as StringReplace does, or the size will not fit its result. For
// "a b a" with "a" replaced by "xyz" throughout, it is 5 - 2 + 6 = 9.
std::size_t ReplacedSize(std::string_view text, std::string_view oldPiece,
                         std::string_view newPiece, unsigned flags) {
    if (oldPiece.empty()) {
        return text.size();
    }
    const bool ignoreCase = (flags & rfIgnoreCase) != 0;
    const std::string foldedText = ignoreCase ? LowerCase(text) : std::string();
    const std::string foldedOld = ignoreCase ? LowerCase(oldPiece) : std::string();
    const std::string_view hay = ignoreCase ? std::string_view(foldedText) : text;
    const std::string_view needle = ignoreCase ? std::string_view(foldedOld) : oldPiece;
    std::size_t occurrences = 0;
    for (std::size_t at = hay.find(needle); at != std::string_view::npos;
         at = hay.find(needle, at + needle.size())) {
        ++occurrences;
        if ((flags & rfReplaceAll) == 0) {
            break;
        }
    }
    // Matches do not overlap, so the subtraction cannot go below zero; adding last keeps the
    // unsigned arithmetic in range even when the text shrinks.
    return text.size() - occurrences * oldPiece.size() + occurrences * newPiece.size();
}

std::string Trim(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && IsBlank(text[b])) {
        ++b;
    }
    // Stopping at b makes a text of blanks alone come out empty.
    while (e > b && IsBlank(text[e - 1])) {
        --e;
    }
    return std::string(text.substr(b, e - b));
}

bool StartsWith(std::string_view text, std::string_view piece) {
    return text.substr(0, piece.size()) == piece;
}

// The size test must come first, since the unsigned subtraction would wrap for a shorter text.
// StartsWith needs none, because substr just stops at the end.
bool EndsWith(std::string_view text, std::string_view piece) {
    return text.size() >= piece.size() && text.substr(text.size() - piece.size()) == piece;
}

bool StartsText(std::string_view text, std::string_view piece) {
    return text.size() >= piece.size() && SameText(text.substr(0, piece.size()), piece);
}

bool EndsText(std::string_view text, std::string_view piece) {
    return text.size() >= piece.size() && SameText(text.substr(text.size() - piece.size()), piece);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// Only the space separates here, unlike in Trim: a tab stays inside its word.
std::vector<std::string> BlankSeparated(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        const std::size_t begin = at;
        while (at < text.size() && text[at] != ' ') {
            ++at;
        }
        // Trailing spaces leave begin at the end of the text, so no empty word is added: " a  b "
        // gives "a" and "b".
        if (at > begin) {
            words.emplace_back(text.substr(begin, at - begin));
        }
    }
    return words;
}
