// Text across the window's edge: UTF-8 where the bytes allow, Latin-1
// otherwise, and back to the same bytes.
#include "gui/UQtText.h"

#include <algorithm>

#include <QFile>

namespace {
// The bytes a UTF-8 sequence led by this byte holds in all, or 0 for a
// byte that cannot lead one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 are left out: they could only lead overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    // A lead of F5 or more would pass U+10FFFF.
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// Spreads the bits of code over one to four bytes, six to each byte after the first: U+20AC
// becomes E2 82 AC. It checks nothing, so the caller must keep surrogates out.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}
} // namespace

// Steps from sequence to sequence and stops at the first bad one; empty input is valid.
bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int length = SequenceLength(lead);
        // The length is checked before any later byte is read. Since i is below the size, the
        // subtraction cannot wrap.
        if (length == 0 || bytes.size() - i < static_cast<std::size_t>(length)) {
            return false;
        }
        // The second byte's range also rules out overlong forms,
        // surrogates and code points past U+10FFFF.
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // Without these limits E0 80 80 would pass as an overlong U+0000, ED A0 80 as the
        // surrogate U+D800, and F4 90 80 80 as U+110000.
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        } else if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
        if (second < low || second > high) {
            return false;
        }
        for (int k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if (next < 0x80 || next > 0xBF) {
                return false;
            }
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Empty and pure ASCII text counts as UTF-8; a single malformed sequence makes the whole text
// Latin-1.
TTextForm TextFormOf(std::string_view bytes) {
    return IsValidUtf8(bytes) ? TTextForm::Utf8 : TTextForm::Latin1;
}

// The form chosen here is not handed back; a caller that will write the text back needs TextFormOf
// and the other overload.
QString ToQt(std::string_view bytes) {
    return ToQt(bytes, TextFormOf(bytes));
}

QString ToQt(std::string_view bytes, TTextForm form) {
    const auto size = static_cast<qsizetype>(bytes.size());
    return form == TTextForm::Utf8 ? QString::fromUtf8(bytes.data(), size)
                                   : QString::fromLatin1(bytes.data(), size);
}

// The form must be the one the text was decoded with: é from the Latin-1 byte E9 would come back
// as C3 A9 in UTF-8 form.
std::string FromQt(const QString& text, TTextForm form) {
    if (form == TTextForm::Utf8) {
        const QByteArray bytes = text.toUtf8();
        return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
    }
    std::string out;
    // A lower bound only, as characters past U+00FF take more than one byte.
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit <= 0xFF) {
            out.push_back(static_cast<char>(unit));
            continue;
        }
        char32_t code = unit;
        // A pair is joined into one code point and its second half skipped: D83D DE00 gives
        // U+1F600, written F0 9F 98 80.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            code = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            code = 0xFFFD; // a lone half of a pair has no UTF-8 form
        }
        AppendUtf8(out, code);
    }
    return out;
}

// Counts UTF-16 units, so a character past U+FFFF counts as two.
qsizetype LongestRunWithoutBlank(const QString& text) {
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            longest = std::max(longest, run);
            run = 0;
        } else {
            ++run;
        }
    }
    // The last run has no blank after it to close it.
    return std::max(longest, run);
}

// File names go by Qt's file name encoding, not by a TTextForm.
std::string PathOf(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
