// Word patterns of the whole-word tables: what a key spells out, and how a
// table of patterns finds its wordings in a phrase.
#include <gtest/gtest.h>

#include "UTestText.h"
#include "parse/UStringList.h"
#include "parse/UWordPatterns.h"
#include "parse/UWordTable.h"

namespace {
std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        out += (out.empty() ? "" : " ") + w;
    }
    return out;
}

TLines Spelled(const std::string& key, const std::vector<TPlaceWord>& places = {}) {
    std::vector<TWordVariant> variants;
    EXPECT_TRUE(ExpandWordPattern(key, SplitDelimiters, places, 100000, variants));
    TLines out;
    for (const TWordVariant& v : variants) {
        std::string line = Joined(v.Words);
        for (const TBound& b : v.Bound) {
            line += " |" + std::to_string(b.Word) + ":" + std::to_string(b.Number);
        }
        out.push_back(line);
    }
    return out;
}
} // namespace

TEST(WordPattern, SpellsOutEveryWordingInOrder) {
    EXPECT_EQ(Spelled("Find (a|an|) Digit"),
              (TLines{"find a digit", "find an digit", "find digit"}));
    EXPECT_EQ(Spelled("(a b|c)-(d|)"), (TLines{"a b d", "a b", "c d", "c"}));
    const TLines counts = Spelled("&COUNT digit");
    ASSERT_EQ(counts.size(), 18u);
    EXPECT_EQ(counts.front(), "one digit |0:1");
    EXPECT_EQ(counts[1], "1 digit |0:1");
    EXPECT_EQ(counts.back(), "9 digit |0:9");
    const TLines ords = Spelled("the &ORD");
    EXPECT_EQ(ords[4], "the third |1:3");
    EXPECT_EQ(ords[5], "the 3rd |1:3");
    EXPECT_EQ(Spelled("x &NUM"), (TLines{"x &NUM |1:-1"}));
    EXPECT_EQ(Spelled("&PLACE digit", {{{"ten", "thousands"}, 5}, {{"tens"}, 2}}),
              (TLines{"ten thousands digit |0:5", "tens digit |0:2"}));
    EXPECT_EQ(Spelled("&COUNT2 x").size(), 1u) << "only the placeholders themselves";
}

TEST(WordPattern, TellsPatternsFromPlainKeys) {
    const struct {
        const char* Key;
        bool Pattern;
    } cases[] = {{"five digit", false}, {"(a)", false},     {"a (b) c", false},
                 {"(a|b)", true},       {"x &COUNT", true}, {"&count", false},
                 {"(a|b", false},       {"&NUM", true},     {"first &ORD", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsWordPattern(c.Key), c.Pattern) << c.Key;
    }
    // Brackets that hold no group are words like any other.
    EXPECT_EQ(Spelled("x (a) (b|c"), (TLines{"x (a) (b|c"}));
}

TEST(WordPattern, AKeyPastTheLimitSpellsOutNothing) {
    std::vector<TWordVariant> variants;
    EXPECT_FALSE(ExpandWordPattern("&COUNT &COUNT &COUNT", SplitDelimiters, {}, 5000, variants));
    EXPECT_TRUE(variants.empty());
    EXPECT_FALSE(ExpandWordPattern("(a|b|c) (d|e)", SplitDelimiters, {}, 5, variants));
    EXPECT_TRUE(ExpandWordPattern("(a|b|c) (d|e)", SplitDelimiters, {}, 6, variants));
    EXPECT_EQ(variants.size(), 6u);
}

TEST(WordTable, FindsPatternWordingsWithTheirNumbers) {
    TStringList list;
    list.Add("&COUNT digit=count");
    list.Add("between &NUM and &NUM=range");
    list.Add("a (five|six) digit number=long");
    list.Add("(x|y y)=" + std::string(1, 'w'));
    list.Add("&COUNT &COUNT &COUNT &COUNT=too many");
    TWordTable table;
    table.Update(list, [](std::string_view value, const std::vector<TBound>&, int& number) {
        number = static_cast<int>(value.size());
        return value != "w";
    });
    const std::string text = "A six digit number between 300 and 4000, a 7 digit code, y y "
                             "between 1 and 123456789012345678901 one two three four";
    const auto found = table.Find(text, WordDelimiters, false);
    TLines seen;
    for (const auto& m : found) {
        std::string s = text.substr(m.Begin, m.End - m.Begin) + " #" + std::to_string(m.Entry) +
                        " =" + std::to_string(m.Value);
        for (const TBound& b : m.Bound) {
            s += " " + std::to_string(b.Number);
        }
        seen.push_back(s);
    }
    const std::string tooLong = std::to_string(std::numeric_limits<long long>::max());
    EXPECT_EQ(seen,
              (TLines{"A six digit number #2 =4", "between 300 and 4000 #1 =5 300 4000",
                      "7 digit #0 =5 7", "between 1 and 123456789012345678901 #1 =5 1 " + tooLong}))
        << "the longest wording first, a value the reader refuses and a key past the limit "
           "left out";
    const auto first = table.Find(text, WordDelimiters, true);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Entry, 2);
}

// However many patterns a tables file holds, the table stays within bounds:
// a pattern past them is left out, and plain keys still count.
TEST(WordTable, LeavesOutPatternsPastTheLimitOfTheTable) {
    TStringList list;
    const std::size_t each = 4096; // (a|b|c|d) six times
    const std::size_t fit = TWordTable::MaxTableWordings / each;
    for (std::size_t k = 0; k <= fit; ++k) {
        list.Add("k" + std::to_string(k) + " (a|b|c|d) (a|b|c|d) (a|b|c|d) (a|b|c|d) (a|b|c|d) " +
                 "(a|b|c|d)=1");
    }
    list.Add("plain words=1");
    TWordTable table;
    table.Update(list, [](std::string_view, const std::vector<TBound>&, int& number) {
        number = 1;
        return true;
    });
    const auto entryFound = [&](const std::string& text) {
        const auto found = table.Find(text, WordDelimiters, true);
        return found.empty() ? -1 : found[0].Entry;
    };
    EXPECT_EQ(entryFound("k" + std::to_string(fit - 1) + " d c b a d c"),
              static_cast<int>(fit - 1));
    EXPECT_EQ(entryFound("k" + std::to_string(fit) + " d c b a d c"), -1);
    EXPECT_EQ(entryFound("some plain words"), static_cast<int>(fit + 1));

    // Long wordings reach the bound on characters first.
    TStringList longKeys;
    const std::string longWord(2000, 'x');
    for (int k = 0; k < 4; ++k) {
        longKeys.Add(longWord + std::to_string(k) + " (a|b|c|d) (a|b|c|d) (a|b|c|d) (a|b|c|d)=1");
    }
    table.Update(longKeys, [](std::string_view, const std::vector<TBound>&, int& number) {
        number = 1;
        return true;
    });
    const std::size_t fitting = TWordTable::MaxTableCharacters / (256 * (longWord.size() + 10));
    ASSERT_LT(fitting, 4u);
    EXPECT_EQ(entryFound(longWord + std::to_string(fitting - 1) + " a b c d"),
              static_cast<int>(fitting - 1));
    EXPECT_EQ(entryFound(longWord + "3 a b c d"), -1);
}
