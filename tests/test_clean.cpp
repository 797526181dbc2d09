// Sentence cleaning: the digit-count phrase, unneeded words, digit names,
// contractions and the "'s" rule.
#include <gtest/gtest.h>

#include "UTestText.h"
#include "parse/UParseErrors.h"
#include "parse/UParseState.h"

namespace {

const char* const Tables = "[UnNeeded]\nthe=\nab=\n"
                           "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\n"
                           "fourth=DD\nfifth=EE\nsixth=FF\n";
const TLines SixNames = {"AA", "BB", "CC", "DD", "EE", "FF"};
const TLines FiveNames = {"AA", "BB", "CC", "DD", "EE"};

struct TCase {
    const char* Title;
    std::string Line; // one phrase as the problem writes it
    TLines Words;
    int DigitCount; // before: 4, which no phrase sets
    TLines Names;
};

const TCase Cases[] = {
    {"unneeded words match on characters", "the first is there", {"AA", "is", "re"}, 4, {}},
    {"a leading unneeded word in any case", "THE second", {"BB"}, 4, {}},
    {"a single unneeded word stays", "the", {"the"}, 4, {}},
    {"inner then trailing match", "x abab", {"x"}, 4, {}},
    {"digit names inside words and in any case", "firstly FIRST", {"AAly", "AA"}, 4, {}},
    {"the 's rule", "Mary's x's 's Mary'S", {"Mary", "x", "'s", "Mary'S"}, 4, {}},
    {"contractions", "She'll he'll He'll", {"She", "will", "he", "will", "He'll"}, 4, {}},
    {"six digits", "Find a six-digit number with 3", {"with", "3"}, 6, SixNames},
    {"five digits", "Find a five digit number where", {"where"}, 5, FiveNames},
    {"six wins and five stays",
     "Find a five digit number or Find a six digit number x",
     {"Find", "a", "five", "digit", "number", "or", "x"},
     6,
     SixNames},
    {"the phrase alone loses its closing space",
     "Find a six-digit number.",
     {"Find", "a", "six", "digit", "number"},
     4,
     {}},
    {"lower case is not the phrase",
     "find a six digit number now",
     {"find", "a", "six", "digit", "number", "now"},
     4,
     {}},
};

TEST(CleanSentence, RewritesEachPhraseByTheTables) {
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Title);
        TParseState state;
        state.LoadTablesContent(Tables);
        state.SplitSentences({c.Line});
        ASSERT_EQ(state.Sentences.size(), 1u);
        state.DigitCount = 4;
        state.CleanSentence(0);
        const TSentenceRec& rec = state.Sentences[0];
        EXPECT_EQ(Items(rec.Words), c.Words);
        std::string workText;
        for (const std::string& w : c.Words) {
            workText += w + " ";
        }
        EXPECT_EQ(rec.WorkText, workText);
        EXPECT_EQ(state.DigitCount, c.DigitCount);
        EXPECT_EQ(Items(state.ProblemNames), c.Names);
        EXPECT_EQ(rec.RawText, c.Line.back() == '.' ? c.Line : c.Line + " ");
    }
}

TEST(CleanSentence, MissingSixthNameAddsNoEmptyName) {
    TParseState state;
    state.LoadTablesContent("[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nfourth=DD\nfifth=EE\n");
    state.SplitSentences({"Find a six digit number x"});
    state.ProblemNames.Add("bb"); // present in another case: BB is not added again
    state.CleanSentence(0);
    EXPECT_EQ(state.DigitCount, 6);
    EXPECT_EQ(Items(state.ProblemNames), (TLines{"AA", "bb", "CC", "DD", "EE"}));
}

TEST(CleanSentence, KeepsTheDelimitersOfTheCleanedText) {
    TParseState state;
    state.LoadTablesContent(Tables);
    state.Sentences.resize(2);
    state.Sentences[0].WorkText = "AA,first ";
    state.CleanSentence(0);
    EXPECT_EQ(state.Sentences[0].WorkText, "AA,AA ");
    EXPECT_EQ(Items(state.Sentences[0].Words), (TLines{"AA", "AA"}));
    state.Sentences[1].Words.Add("stale");
    state.CleanSentence(1); // empty WorkText
    EXPECT_EQ(state.Sentences[1].WorkText, "");
    EXPECT_TRUE(state.Sentences[1].Words.Empty());
}
} // namespace

// Digit names whose values hold the names after them (j to k's, k to x's,
// x to y's, each two thousand long) would grow "j" to eight gigabytes.
TEST(CleanSentence, RunawayGrowthThroughDigitNamesIsAFault) {
    TParseState state;
    state.LoadTablesContent("[DigitNames]\nj=" + std::string(2047, 'k') + "\nk=" +
                            std::string(2047, 'x') + "\nx=" + std::string(2047, 'y') + "\n");
    state.SplitSentences({"a b.", "is j"});
    state.CleanSentence(0);
    try {
        state.CleanSentence(1);
        ADD_FAILURE() << "no fault";
    } catch (const TTableGrowthError& fault) {
        EXPECT_STREQ(fault.what(),
                     "Sentence #2: the DigitNames table grows the phrases of the problem by more "
                     "than 16777216 characters");
    }
    EXPECT_EQ(state.Sentences[1].WorkText, "is j ");
}
