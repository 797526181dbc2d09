// Name finding and number conversion.
#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "parse/UParseErrors.h"
#include "parse/UParseState.h"

namespace {

// Keys match whatever their case: FIRST finds first=AA and TOM finds Tom=. A DigitNames entry
// gives the name in its value, while a Capitalize entry is itself the name, which is why TOM is
// recorded in the table's spelling, Tom.
const char* const Tables = "[FirstWords]\nthe=\nis=\nif=\n"
                           "[Capitalize]\naa=\nTom=\n"
                           "[DigitNames]\nfirst=AA\nsecond=BB\n"
                           "[Numbers]\none=1\ntwice=2*\n";

struct TCase {
    const char* Title;
    TLines Words;
    TLines NamesBefore;
    // What FindNames must return: true when the phrase holds a name, whether it was known before
    // or is added now. With BB already known, "product of BB" gives true although the list does
    // not grow.
    bool Result;
    TLines NamesAfter;
};

// The position of a word decides which table is asked. DigitNames serves the opening word, so "sum
// of first" records nothing although first=AA is in the table, and Capitalize serves the words
// from the second on, so an opening "aa" is no name. A name met twice is recorded once: "aa" and
// "AA" in one phrase leave a single "aa".
const TCase Cases[] = {
    {"no words", {}, {"AA"}, false, {"AA"}},
    {"a known first word adds nothing", {"AA", "is", "3"}, {"AA"}, true, {"AA"}},
    {"a listed first word and no names", {"IS", "3", "more"}, {}, false, {}},
    {"exactly last", {"last", "is", "3"}, {}, false, {}},
    {"Last, not in DigitNames, is no name", {"Last", "is", "3"}, {}, false, {}},
    {"an unknown first word adds no name", {"sum", "of", "first"}, {}, false, {}},
    {"an unknown first word, a known name later", {"product", "of", "BB"}, {"BB"}, true, {"BB"}},
    {"a first word found in DigitNames", {"FIRST", "is", "3"}, {}, true, {"AA"}},
    {"Capitalize from the second word", {"is", "aa", "less", "than", "AA"}, {}, true, {"aa"}},
    {"Capitalize as the first word goes through the first-word rule",
     {"aa", "is", "3"},
     {},
     false,
     {}},
    {"the table's spelling is added", {"if", "TOM", "is"}, {}, true, {"Tom"}},
    {"first word known, later Capitalize word added",
     {"AA", "is", "tom"},
     {"AA"},
     true,
     {"AA", "Tom"}},
};

TEST(FindNames, DecidesAndRecordsTheNames) {
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Title);
        TParseState state;
        state.LoadTablesContent(Tables);
        for (const std::string& n : c.NamesBefore) {
            state.ProblemNames.Add(n);
        }
        state.Sentences.resize(1);
        for (const std::string& w : c.Words) {
            state.Sentences[0].Words.Add(w);
        }
        EXPECT_EQ(state.FindNames(0), c.Result);
        EXPECT_EQ(Items(state.ProblemNames), c.NamesAfter);
        EXPECT_EQ(Items(state.Sentences[0].Words), c.Words);
    }
}

// With no FirstWords section nothing holds "the" back from the DigitNames lookup, so it yields TT.
// "last" has an entry too, yet yields no name, so its exclusion does not depend on a table listing
// it.
TEST(FindNames, EmptyFirstWordsLooksUpEveryFirstWordButLast) {
    TParseState state;
    state.LoadTablesContent("[DigitNames]\nthe=TT\nlast=LL\n");
    state.Sentences.resize(2);
    state.Sentences[0].Words.Add("the");
    state.Sentences[1].Words.Add("last");
    EXPECT_TRUE(state.FindNames(0));
    EXPECT_EQ(Items(state.ProblemNames), (TLines{"TT"}));
    state.ProblemNames.Clear();
    EXPECT_FALSE(state.FindNames(1));
    EXPECT_TRUE(state.ProblemNames.Empty());
}

// An entry whose value is empty (a list filled by hand; a load deletes such
// entries) names nothing either.
TEST(FindNames, AnEmptyDigitNamesValueIsNoName) {
    TParseState state;
    state.DigitNames.Add("first=");
    state.Sentences.resize(1);
    state.Sentences[0].Words.Add("first");
    EXPECT_FALSE(state.FindNames(0));
    EXPECT_TRUE(state.ProblemNames.Empty());
}

// Through the parse pass: an opening word the tables do not know, and tables
// without a sixth position, leave no empty name to take the first digit.
TEST(ParseProblem, TheEmptyTextIsNeverAName) {
    // With the UnNeeded words gone and the names and numbers put in, "product of the first and
    // last digits is eight" comes down to "product AA and EE is 8", which the first OpWords entry
    // turns into "AA * EE = 8".
    const std::string tables = "[FirstWords]\nthe=\n"
                               "[UnNeeded]\nthe=\ndigits=\ndigit=\nof=\n"
                               "[Numbers]\neight=8\nthree=3\n"
                               "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\n"
                               "fourth=DD\nfifth=EE\nlast=EE\n"
                               "[OpWords]\nproduct &V and &V is &N=&V * &V = &N\n"
                               "&V is &N=&V = &N\n";
    const struct {
        const char* Title;
        TLines Problem;
        TLines Names;
        TLines Equations; // WorkText of each record
    } cases[] = {
        {"an unknown opening word",
         {"Find a five digit number meeting these conditions.",
          "product of the first and last digits is eight.", "meeting nothing."},
         {"AA", "BB", "CC", "DD", "EE"},
         {"meeting se conditions ", "AA * EE = 8 ", "meeting nothing "}},
        {"no sixth position in the tables",
         {"Find a six digit number where the first digit is three."},
         {"AA", "BB", "CC", "DD", "EE"},
         {"where AA = 3 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TScriptedHost host;
        TTempDir dir;
        TForm1 form(host, dir.Dir());
        form.TablesLoaded = form.LoadTables(dir.Write("tables.ini", tables));
        form.problem.Lines = c.Problem;
        ASSERT_TRUE(form.ParseProblem());
        EXPECT_EQ(Items(form.ProblemNames), c.Names);
        TLines equations;
        for (const TSentenceRec& rec : form.Sentences) {
            equations.push_back(rec.WorkText);
        }
        EXPECT_EQ(equations, c.Equations);
        EXPECT_TRUE(host.Messages.empty());
    }
}

TEST(ConvertNumbers, ReplacesWholeWordsOnly) {
    TParseState state;
    state.LoadTablesContent(Tables);
    state.SplitSentences({"One ONE ones someone twice one"});
    const std::string workText = state.Sentences[0].WorkText;
    state.ConvertNumbers(0);
    EXPECT_EQ(Items(state.Sentences[0].Words), (TLines{"1", "1", "ones", "someone", "2*", "1"}));
    // Conversion works on Words alone; WorkText still holds the text from the split, so code after
    // this step must read Words to see the numbers.
    EXPECT_EQ(state.Sentences[0].WorkText, workText);
}

// The value put in for a word is final: one becomes two and stays so, although two=2 is in the
// table, while the second word, a two from the start, becomes 2. A chain or a loop of entries is
// therefore not followed.
TEST(ConvertNumbers, AReplacedWordIsNotLookedUpAgain) {
    TParseState state;
    state.LoadTablesContent("[Numbers]\none=two\ntwo=2\n");
    state.SplitSentences({"one two"});
    state.ConvertNumbers(0);
    EXPECT_EQ(Items(state.Sentences[0].Words), (TLines{"two", "2"}));
}
} // namespace

// Each word may become a value of two thousand characters; a phrase of
// thousands of such words is given up before it takes gigabytes.
TEST(ConvertNumbers, RunawayGrowthIsAFault) {
    TParseState state;
    state.LoadTablesContent("[Numbers]\nx=" + std::string(2047, '1') + "\n");
    std::string line = "AA is";
    for (int i = 0; i < 10000; ++i) {
        line += " x";
    }
    state.SplitSentences({"AA is x.", line});
    state.ConvertNumbers(0);
    EXPECT_EQ(state.Sentences[0].Words[2].size(), 2047u);
    // An x adds 2,046 characters. The first phrase has used 2,046 of the limit of 16,777,216, so
    // the second passes it at its 8,200th x, well before all 10,000 are replaced.
    EXPECT_THROW(state.ConvertNumbers(1), TTableGrowthError);
}

// One such value in every phrase of a large problem counts up as well: the
// limit is on what the values add to all the phrases since the split, and
// 8,200 phrases that each grow by 2,046 characters stay just within it.
TEST(ConvertNumbers, GrowthCountsOverAllPhrasesUntilTheNextSplit) {
    TParseState state;
    state.LoadTablesContent("[Numbers]\nx=" + std::string(2047, '1') + "\n");
    const TLines lines(9000, "x.");
    state.SplitSentences(lines);
    // 8,200 * 2,046 = 16,777,200, which is 16 below the limit, so the next phrase must be the one
    // that fails.
    for (int i = 0; i < 8200; ++i) {
        state.ConvertNumbers(i);
    }
    // A try block instead of EXPECT_THROW, because the text is checked too: it numbers phrases
    // from 1, so index 8200 appears as #8201.
    try {
        state.ConvertNumbers(8200);
        ADD_FAILURE() << "no fault";
    } catch (const TTableGrowthError& fault) {
        EXPECT_STREQ(fault.what(), "Sentence #8201: the Numbers table grows the phrases of the "
                                   "problem by more than 16777216 characters");
    }
    // The limit is tested before the value goes in, so the failing word is left as it was.
    EXPECT_EQ(state.Sentences[8200].Words[0], "x");
    state.SplitSentences(lines);
    state.ConvertNumbers(8200);
    EXPECT_EQ(state.Sentences[8200].Words[0].size(), 2047u);
}
