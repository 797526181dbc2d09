/*
 * Checks the text helpers byte for byte: searching, case folding, replacing, trimming, splitting
 * into lines, and escaping names and quotes for messages. The tests feed literal or generated text
 * to free functions and to the folded hash and equality, and share no state, so their order is
 * free. LowerChar, which maps one byte, is the reference for the code that folds whole words.
 * Bytes from 0x80 up appear in both suites, since they can be negative as char.
 */
#include <gtest/gtest.h>

#include "parse/UFoldedKey.h"
#include "parse/UShownText.h"
#include "parse/UTextOps.h"

TEST(TextOps, PositionsCountFromOneAndEmptyIsNeverFound) {
    EXPECT_EQ(Pos("b", "abc"), 2);
    EXPECT_EQ(Pos("x", "abc"), 0);
    // std::string::find would report a match at index 0 for an empty piece; here 0 means not
    // found, even in an empty text.
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("", ""), 0);
    EXPECT_EQ(PosText("BC", "abc"), 2);
    EXPECT_EQ(Pos("BC", "abc"), 0);
}

TEST(TextOps, CaseMappingTouchesOnlyAsciiLetters) {
    const std::string mixed = "aZ\xC4\xE4!9";
    EXPECT_EQ(LowerCase(mixed), "az\xC4\xE4!9");
    EXPECT_EQ(UpperCase(mixed), "AZ\xC4\xE4!9");
}

// The hash and LowerCase fold eight bytes at once: every byte, at every
// place of a word and in a last part word, must hash and fold as it does
// alone, and only ASCII capitals may fold.
TEST(TextOps, FoldsEightBytesAtOnceAsByteByByte) {
    const TFoldedHash hash;
    const TFoldedEqual equal;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        // Thirteen bytes make one full word and a part word of five: places 0, 3 and 7 lie in the
        // first, 8 and 12 in the second.
        for (const std::size_t at : {0u, 3u, 7u, 8u, 12u}) {
            std::string text(13, 'q');
            text[at] = c;
            std::string folded = text;
            folded[at] = LowerChar(c);
            EXPECT_EQ(hash(text), hash(folded)) << "byte " << b << " at " << at;
            EXPECT_TRUE(equal(text, folded));
            // Flipping bit 0x20 swaps the case of a letter, so 'a' and 'A' must match, but it also
            // turns '[' into '{', and those must stay unequal.
            if (LowerChar(c) == c) {
                std::string other = text;
                other[at] = static_cast<char>(b ^ 0x20);
                EXPECT_EQ(equal(text, other), LowerChar(other[at]) == c);
            }
        }
    }
    // The explicit length 3 keeps the NUL. A part word padded with zeros would look the same for
    // both texts.
    EXPECT_NE(hash("ab"), hash(std::string_view("ab\0", 3))) << "the length counts";
    // The fold of text eight bytes at a time, at every offset of a word.
    std::string all;
    for (int b = 0; b < 256 * 3; ++b) {
        all.push_back(static_cast<char>(b % 256));
    }
    // 256 is a multiple of 8, so within one text a byte value keeps its place in the word;
    // dropping 0 to 8 bytes moves it through all eight places.
    for (std::size_t from = 0; from < 9; ++from) {
        const std::string text = all.substr(from);
        const std::string lower = LowerCase(text);
        ASSERT_EQ(lower.size(), text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            ASSERT_EQ(lower[i], LowerChar(text[i])) << "byte " << int(text[i]) << " at " << i;
        }
    }
    EXPECT_NE(hash("digit"), hash("digiT "));
}

// The scan goes on behind the inserted text: "aaaa" with "aa" to "a" gives "aa", where a second
// look would shrink it to "a". An empty old piece changes nothing.
TEST(TextOps, ReplaceScansLeftToRightWithoutRescanning) {
    struct {
        const char *text, *oldPiece, *newPiece;
        unsigned flags;
        const char* expected;
    } cases[] = {
        {"aaa", "a", "aa", rfReplaceAll, "aaaaaa"},
        {"abab", "ab", "b", rfReplaceAll, "bb"},
        {"aaaa", "aa", "a", rfReplaceAll, "aa"},
        {"x ab ab", "ab", "Q", rfFirstOnly, "x Q ab"},
        {"The the THE", "the", "a", rfReplaceAll | rfIgnoreCase, "a a a"},
        {"The the", "the", "a", rfReplaceAll, "The a"},
        {"is there", " the", " ", rfReplaceAll | rfIgnoreCase, "is re"},
        {"abc", "", "x", rfReplaceAll, "abc"},
        {"&V&V", "&v", "&V&V", rfReplaceAll | rfIgnoreCase, "&V&V&V&V"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringReplace(c.text, c.oldPiece, c.newPiece, c.flags), c.expected)
            << c.text << " / " << c.oldPiece;
        EXPECT_EQ(ReplacedSize(c.text, c.oldPiece, c.newPiece, c.flags),
                  std::string(c.expected).size())
            << c.text << " / " << c.oldPiece;
    }
}

TEST(TextOps, TrimDropsCodesUpToSpace) {
    // The count 9 is needed because a plain literal would end at its leading NUL.
    EXPECT_EQ(Trim(std::string("\0\t x y\r\n ", 9)), "x y");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\x80x\x80"), "\x80x\x80");
}

// A line end closes a line instead of separating two, so "a\n" is one line and "" is none. "\r\n"
// is one end, but "\n\r" is two.
TEST(TextOps, LinesEndAtCrLfLoneLfOrLoneCr) {
    using TLines = std::vector<std::string>;
    const struct {
        const char* text;
        TLines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\n\r", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"x\ty\x80\n", {"x\ty\x80"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
    }
}

// Names and quoted texts as messages show them: nothing in them can start a
// line, turn the text around or pass for an escape.
TEST(ShownText, EveryByteThatCouldDeceiveIsEscaped) {
    // Literals are split where a hex digit such as b follows an escape, or it would be read as
    // part of that escape.
    const struct {
        const char* Title;
        std::string Name;
        std::string Shown;
    } cases[] = {
        {"plain and UTF-8 letters stay", "caf\xC3\xA9 Problem 7.txt", "caf\xC3\xA9 Problem 7.txt"},
        {"C0 controls and DEL", "a\nb\rc\td\x1B\x07\x7F", "a\\nb\\rc\\td\\x1b\\x07\\x7f"},
        {"a backslash is doubled", "a\\nb", "a\\\\nb"},
        {"C1 controls", "x\xC2\x85y\xC2\x9B", "x\\u0085y\\u009b"},
        {"bidirectional controls",
         "a\xE2\x80\xAE"
         "txt.exe\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9",
         "a\\u202etxt.exe\\u200e\\u200f\\u202a\\u2066\\u2069"},
        {"a no-break space and other letters stay",
         "a\xC2\xA0"
         "b\xE2\x80\x94"
         "c",
         "a\xC2\xA0"
         "b\xE2\x80\x94"
         "c"},
        {"bytes that are no UTF-8", "caf\xE9 \xFF\xC0\xAF", "caf\\xe9 \\xff\\xc0\\xaf"},
        {"a cut-off character", "ab\xE2\x80", "ab\\xe2\\x80"},
        {"a surrogate written in UTF-8", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"four-byte characters stay", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        EXPECT_EQ(ShownName(c.Name), c.Shown);
        EXPECT_EQ(ShownQuote(c.Name), c.Shown);
    }
}

TEST(ShownText, AQuoteIsCutAfterItsLimitAndSaysHowMuchIsLeft) {
    EXPECT_EQ(ShownQuote(std::string(200, 'x')), std::string(200, 'x'));
    EXPECT_EQ(ShownQuote(std::string(201, 'x')), std::string(200, 'x') + "... (1 more characters)");
    EXPECT_EQ(ShownQuote(std::string(16'500'000, '(')),
              std::string(200, '(') + "... (16499800 more characters)");
    // A character counts once, however many bytes it takes or its escape.
    std::string letters;
    // This makes 300 characters in 450 bytes. The cut after 200 keeps 100 letters of two bytes and
    // 100 newlines, each shown as a two-byte escape.
    for (int i = 0; i < 150; ++i) {
        letters += "\xC3\xA9\n";
    }
    const std::string shown = ShownQuote(letters);
    EXPECT_TRUE(shown.ends_with("\xC3\xA9\\n... (100 more characters)")) << shown;
    EXPECT_EQ(shown.size(), 100 * 2 + 100 * 2 + std::string("... (100 more characters)").size());
    EXPECT_EQ(ShownQuote("abcdef", 3), "abc... (3 more characters)");
}
