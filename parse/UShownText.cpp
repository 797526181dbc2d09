/*
 * Rewrites text for display one character at a time. AppendShown writes the first character plain
 * or escaped and returns how many bytes it used, at least one, which keeps the loops of ShownName
 * and ShownQuote moving. Utf8Length settles what counts as one character, and Deceives which of
 * the valid ones past ASCII are escaped.
 */
#include "parse/UShownText.h"

namespace {
constexpr char Hex[] = "0123456789abcdef";

void AppendHexByte(std::string& shown, unsigned code) {
    shown += "\\x";
    shown.push_back(Hex[(code >> 4) & 15]);
    shown.push_back(Hex[code & 15]);
}

// The length of the valid UTF-8 character at the start of text, and its
// code point; 0 when the first byte begins none.
std::size_t Utf8Length(std::string_view text, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned first = byte(0);
    std::size_t length = 0;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they are left out here and the
    // overlong test below needs only lengths 3 and 4.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07;
    } else {
        return 0;
    }
    // A character cut off by the end of the text is refused before its missing bytes are read.
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each following byte adds six bits: E2 80 AE goes from 0x2 to 0x80 to 0x202E.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return 0;
    }
    return length;
}

bool Deceives(char32_t code) {
    return (code >= 0x80 && code <= 0x9F) || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// Appends the shown form of the character at the start of text; returns
// how many bytes it took.
std::size_t AppendShown(std::string& shown, std::string_view text) {
    // The text must not be empty.
    const char c = text[0];
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
        if (c == '\\') {
            shown += "\\\\";
        } else if (code >= 32 && code != 127) {
            shown.push_back(c);
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            AppendHexByte(shown, code);
        }
        return 1;
    }
    char32_t point = 0;
    const std::size_t length = Utf8Length(text, point);
    // Only the first byte is used up, so reading resumes at the very next one: E2 followed by "A"
    // shows as "\xe2A".
    if (length == 0) {
        AppendHexByte(shown, code);
        return 1;
    }
    if (Deceives(point)) {
        shown += "\\u";
        // Four hex digits are enough, as the highest code Deceives accepts is U+2069.
        for (int shift = 12; shift >= 0; shift -= 4) {
            shown.push_back(Hex[(point >> shift) & 15]);
        }
    } else {
        shown.append(text.substr(0, length));
    }
    return length;
}
} // namespace

std::string ShownName(std::string_view name) {
    std::string shown;
    shown.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        at += AppendShown(shown, name.substr(at));
    }
    return shown;
}

std::string ShownQuote(std::string_view text, std::size_t limit) {
    std::string shown;
    std::size_t at = 0;
    std::size_t characters = 0;
    // The limit counts characters read, not written: a newline counts once though its escape takes
    // two.
    for (; at < text.size() && characters < limit; ++characters) {
        at += AppendShown(shown, text.substr(at));
    }
    if (at < text.size()) {
        std::size_t more = 0;
        for (; at < text.size(); ++more) {
            char32_t point = 0;
            const std::size_t length = Utf8Length(text.substr(at), point);
            // Steps as AppendShown does, so both counts use the same unit: "abcde" with limit 3
            // gives "abc... (2 more characters)".
            at += length == 0 ? 1 : length;
        }
        shown += "... (" + std::to_string(more) + " more characters)";
    }
    return shown;
}
