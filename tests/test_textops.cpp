#include <gtest/gtest.h>

#include "parse/UTextOps.h"

TEST(TextOps, PositionsCountFromOneAndEmptyIsNeverFound) {
    EXPECT_EQ(Pos("b", "abc"), 2);
    EXPECT_EQ(Pos("x", "abc"), 0);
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
    EXPECT_EQ(Trim(std::string("\0\t x y\r\n ", 9)), "x y");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\x80x\x80"), "\x80x\x80");
}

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
