// Sentence cleaning: the digit-count phrase, unneeded words, digit names,
// contractions and the "'s" rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "parse/UKeyMatcher.h"
#include "parse/ULeadIndex.h"
#include "parse/UParseErrors.h"
#include "parse/UParseState.h"

namespace {

// These tables have no DigitCount, Matching or PlaceNames section. The tests that use them
// therefore see the count read from the fixed opening "Find a six digit number " (or five) while a
// phrase is cleaned, unneeded words struck on their letters, and no place words replaced.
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

// Some rows traced: in "the first is there" the key "the" also cuts "there" to "re". The "'s" is
// dropped only behind a word and in lower case, so a bare "'s" and "Mary'S" stay. With both
// openings in one phrase the six digit one sets the count and is cut out, and the five digit words
// stay. The opening is matched with its case and with the blank behind it, so "Find a six-digit
// number." keeps its words and the count stays 4.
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
        // RawText keeps the phrase as written, hyphen and unneeded words included; the split only
        // adds a closing blank when the line has no full stop, so "the" is kept as "the ".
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
    // ProblemNames is kept sorted without regard to case: "bb" was there first, yet AA comes out
    // ahead of it, and BB counts as already present.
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
    // A word left from before shows that Words is rebuilt on each cleaning: with nothing in
    // WorkText it must end empty, not keep the old word.
    state.Sentences[1].Words.Add("stale");
    state.CleanSentence(1); // empty WorkText
    EXPECT_EQ(state.Sentences[1].WorkText, "");
    EXPECT_TRUE(state.Sentences[1].Words.Empty());
}
} // namespace

// Digit names whose values hold the names after them (j to k's, k to x's,
// x to y's, each two thousand long) would grow "j" to eight gigabytes.
TEST(CleanSentence, RunawayGrowthThroughDigitNamesIsAFault) {
    // One j becomes 2047 k's, these become 2047 * 2047 = 4190209 x's, still under the limit of
    // 16777216, and the x's would become more than eight thousand million y's. The growth has to
    // be stopped before that text is built, or the memory for it would be asked for.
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
    // The fault leaves the phrase as the split made it: WorkText is not left half replaced.
    EXPECT_EQ(state.Sentences[1].WorkText, "is j ");
}

namespace {
// --- cleaning works only on the keys a phrase holds -----------------------

void ExpectSameClean(TParseState& state, const std::string& line, const std::string& title) {
    // Cleans the same record twice, first with every key tried on the phrase and then with the key
    // search, and compares text, words and the list of entries that acted. The record left in
    // state is the one from the second cleaning, which callers may look at afterwards.
    state.SplitSentences({line});
    if (state.Sentences.empty()) {
        return;
    }
    // CleanSentence writes into the record, so the split one is copied and put back before the
    // second cleaning; otherwise the fast pass would start from a phrase already cleaned.
    const TSentenceRec split = state.Sentences[0];
    state.PlainCleaning = true;
    state.CleanSentence(0);
    const TSentenceRec plain = state.Sentences[0];
    state.Sentences[0] = split;
    state.PlainCleaning = false;
    state.CleanSentence(0);
    const TSentenceRec& fast = state.Sentences[0];
    EXPECT_EQ(fast.WorkText, plain.WorkText) << title << ": " << line;
    EXPECT_EQ(Items(fast.Words), Items(plain.Words)) << title << ": " << line;
    ASSERT_EQ(fast.Explain.size(), plain.Explain.size()) << title << ": " << line;
    for (std::size_t i = 0; i < fast.Explain.size(); ++i) {
        EXPECT_EQ(fast.Explain[i].Key, plain.Explain[i].Key) << title << ": " << line;
        EXPECT_EQ(fast.Explain[i].Value, plain.Explain[i].Value) << title << ": " << line;
    }
}
} // namespace

// Striking a word or putting in a value can form a key that the phrase did
// not hold; a key whose turn is still to come must then act.
TEST(CleanSentence, KeysFormedByEarlierKeysStillAct) {
    // Traced: striking "bc" from "q bcd e" leaves "q d e", whose opening is now the key "q d", so
    // only "e" remains. "ab" in "abc" becomes X, and "Xc" matches the key "xc" in any case, giving
    // Q. "ab" to "zzy" forms "zy" inside the value, giving "zW". A key is not tried again on its
    // own value: "ab" to "aab" stops there, since it would otherwise grow without end.
    const struct {
        const char* Title;
        std::string Tables;
        std::string Line;
        TLines Words;
    } cases[] = {
        {"a strike forms a leading key", "[UnNeeded]\nbc=\nq d=\n", "q bcd e", {"e"}},
        {"a strike forms an inner key", "[UnNeeded]\nbc=\nd e=\n", "x bcd e y", {"x", "y"}},
        {"a value forms a later name", "[DigitNames]\nab=X\nxc=Q\n", "abc", {"Q"}},
        {"a value holds a later name", "[DigitNames]\nab=zzy\nzy=W\n", "ab", {"zW"}},
        {"a name is not searched in its own value", "[DigitNames]\nab=aab\n", "ab", {"aab"}},
        {"repeated keys act in turn", "[UnNeeded]\nab=\nx=\nab=\n", "x abab", {"x"}},
    };
    for (const auto& c : cases) {
        TParseState state;
        state.LoadTablesContent(c.Tables);
        ExpectSameClean(state, c.Line, c.Title);
        // Agreement of the two cleanings alone would pass if both were wrong in the same way, so
        // the words are also compared with those worked out by hand.
        EXPECT_EQ(Items(state.Sentences[0].Words), c.Words) << c.Title;
    }
}

// The fast cleaning against the plain one over phrases and tables drawn
// from a few letters, so that keys meet, overlap and form one another.
TEST(CleanSentence, GivesWhatEveryKeyOverEveryPhraseGives) {
    // A fixed seed gives the same draws on each run, so a failing round can be met again. The
    // unsigned arithmetic wraps around by definition, and the upper bits are used because the low
    // bits of such a generator repeat after a few steps.
    std::uint32_t seed = 12345;
    const auto next = [&](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const auto draw = [&](std::size_t length, const char* letters) {
        std::string s;
        const std::size_t n = std::char_traits<char>::length(letters);
        for (std::size_t i = 0; i < length; ++i) {
            s.push_back(letters[next(static_cast<std::uint32_t>(n))]);
        }
        return s;
    };
    const char* const matchings[] = {"", "[Matching]\nUnNeeded=whole words\n",
                                     "[Matching]\nUnNeeded=whole words, blanks kept\n"};
    for (int round = 0; round < 600; ++round) {
        std::string tables = matchings[round % 3] + std::string("[UnNeeded]\n");
        // The number of keys is drawn once, in the loop's first clause: one to six unneeded keys
        // here, none to four digit names below. Keys have one to three characters, an unneeded key
        // may hold blanks, and the value of a name may be empty.
        for (int k = 0, n = 1 + static_cast<int>(next(6)); k < n; ++k) {
            tables += draw(1 + next(3), "abAB ") + "=\n";
        }
        tables += "[DigitNames]\n";
        for (int k = 0, n = static_cast<int>(next(5)); k < n; ++k) {
            tables += draw(1 + next(3), "abcB") + "=" + draw(next(4), "abcX ") + "\n";
        }
        TParseState state;
        state.LoadTablesContent(tables);
        for (int p = 0; p < 5; ++p) {
            ExpectSameClean(state, draw(next(24), "abcAB  "), tables);
        }
    }
}

// --- unneeded words as whole words -----------------------------------------

// Each of these is cut wrong by the first-letter matching of old; the
// Matching entry makes an entry strike whole words only. The DigitNames
// keys show the blanks a struck word leaves: one, or those around it.
TEST(CleanSentence, UnNeededStrikesWholeWordsWhereTheTablesSaySo) {
    // The two DigitNames keys differ only in the number of blanks, which makes the gap left by a
    // struck word visible in the result. From "None of the digits" the key "of the" is struck: one
    // blank left gives ONE, the blanks on both sides kept give TWO.
    const std::string entries = "[UnNeeded]\nmy=\nits=\nof the=\nthe=\nab=\n"
                                "[DigitNames]\nnone digits=ONE\nnone  digits=TWO\n";
    // By letters, "my mystery" loses "my" twice and leaves "stery", "itself" loses "its" and
    // "they" loses "the"; as whole words, only the first "my" goes.
    const struct {
        const char* Line;
        std::string Letters, WholeOneBlank, WholeBlanksKept; // the words after cleaning
    } cases[] = {
        {"my mystery is itself they", "stery is elf y", "mystery is itself they",
         "mystery is itself they"},
        {"None of the digits is the", "TWO is", "ONE is", "TWO is"},
        {"the", "the", "the", "the"},
        {"x abab", "x", "x abab", "x abab"},
        {"ab x ab", "x", "x", "x"},
    };
    const auto cleaned = [&](const std::string& matching, const char* line) {
        TParseState state;
        state.LoadTablesContent(matching + entries);
        state.SplitSentences({line});
        state.CleanSentence(0);
        return Trim(state.Sentences[0].WorkText);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(cleaned("", c.Line), c.Letters);
        EXPECT_EQ(cleaned("[Matching]\nUnNeeded=first letters\n", c.Line), c.Letters);
        EXPECT_EQ(cleaned("[Matching]\nUnNeeded=whole words\n", c.Line), c.WholeOneBlank);
        EXPECT_EQ(cleaned("[Matching]\nUnNeeded=whole words, blanks kept\n", c.Line),
                  c.WholeBlanksKept);
    }
}

// --- the digit count as people state it ------------------------------------

namespace {
// The word "digit" is an unneeded word here, so the count phrases must be found before unneeded
// words are struck; afterwards "five digit" would be just "five". A key written with a blank also
// meets "five-digit", because the split turns the hyphen into a blank. The entries with 1, 10 and
// x are outside 2 to 9 and must not act.
const std::string CountTables = "[UnNeeded]\nthe=\ndigit=\n"
                                "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nfourth=DD\n"
                                "fifth=EE\nsixth=FF\nseventh=GG\neighth=HH\nninth=II\n"
                                "[DigitCount]\nfive digit=5\n5 digit=5\nhas six digits=6\n"
                                "six-digit number=6\nNINE DIGIT=9\none digit=1\nten digit=10\n"
                                "odd digit=x\n";

// The problem through the count reading and the cleaning of each phrase
// that is no comment or question, as the parse pass runs them.
struct TCounted {
    TParseState State;
    std::vector<std::string> Notes;
    std::vector<TLines> Words; // of each record after cleaning
    // The order matters: ReadDigitCount needs the whole problem split, and it must run before the
    // first cleaning, because a count stated in the last phrase also holds for the phrases before
    // it. countBefore is set first to show whether the reading replaces a count left from earlier.
    TCounted(const std::string& tables, const TLines& lines, int countBefore) {
        State.LoadTablesContent(tables);
        State.SplitSentences(lines);
        State.DigitCount = countBefore;
        Notes = State.ReadDigitCount();
        for (std::size_t i = 0; i < State.Sentences.size(); ++i) {
            const TSentenceRec& rec = State.Sentences[i];
            // Comments and questions are not cleaned, so their Words stay as the split made them;
            // that is why the question row expects "5", "Digit" and "first" untouched while its
            // count is still taken.
            if (!rec.IsComment && rec.RawText.back() != '?') {
                State.CleanSentence(static_cast<int>(i));
            }
            Words.push_back(Items(rec.Words));
        }
    }
};
} // namespace

// Traced: "It has six digits" loses "has six digits" and keeps "It", even though an earlier count
// holds, so a count phrase is struck whether or not its number is used. "digitsx" is not the whole
// word a key asks for, so it states nothing, but the unneeded key "digit" still cuts it to "sx".
// With no count found the result is 0, not the 4 passed in.
TEST(ReadDigitCount, FindsTheCountAnywhereInTheProblem) {
    const TLines five = {"AA", "BB", "CC", "DD", "EE"};
    const struct {
        const char* Title;
        TLines Lines;
        int Count;
        TLines Names;
        std::vector<TLines> Words;
        std::vector<std::string> Notes;
    } cases[] = {
        {"in a question, any case, with a hyphen",
         {"What 5-Digit number has 3 first?"},
         5,
         five,
         {{"What", "5", "Digit", "number", "has", "3", "first"}},
         {}},
        {"stated last, it holds for the phrases before",
         {"The first is 3.", "The number has six digits."},
         6,
         {"AA", "BB", "CC", "DD", "EE", "FF"},
         {{"AA", "is", "3"}, {"number"}},
         {}},
        {"a phrase that only states the count leaves nothing",
         {"Five digit.", "first is 4."},
         5,
         five,
         {{}, {"AA", "is", "4"}},
         {}},
        {"the first of two counts holds, and the trace says so",
         {"A five-digit number.", "It has six digits.", "A six-digit number."},
         5,
         five,
         {{"A", "number"}, {"It"}, {"A"}},
         {"Sentence #2 states 6 digits; sentence #1 stated 5 first, and 5 holds",
          "Sentence #3 states 6 digits; sentence #1 stated 5 first, and 5 holds"}},
        {"up to nine digits",
         {"A nine digit code."},
         9,
         {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"},
         {{"A", "code"}},
         {}},
        {"whole words only",
         {"It has six digitsx and fived digit."},
         0,
         {},
         {{"It", "has", "six", "sx", "and", "fived"}},
         {}},
        {"counts outside 2 to 9 are no entries",
         {"A one digit or ten digit x."},
         0,
         {},
         {{"A", "one", "or", "ten", "x"}},
         {}},
        {"with the section, the opening of old is plain words",
         {"Find a seven digit number where x."},
         0,
         {},
         {{"Find", "a", "seven", "number", "where", "x"}},
         {}},
        {"comments state nothing", {"// a five digit note.", "x."}, 0, {}, {{}, {"x"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TCounted t(CountTables, c.Lines, 4);
        EXPECT_EQ(t.State.DigitCount, c.Count);
        EXPECT_EQ(Items(t.State.ProblemNames), c.Names);
        EXPECT_EQ(t.Words, c.Words);
        EXPECT_EQ(t.Notes, c.Notes);
    }
}

// Cleaning trusts the count reading only for the very text it read: a
// phrase changed since is looked at again.
TEST(ReadDigitCount, CleaningLooksAgainAtAPhraseChangedSince) {
    TCounted t(CountTables, {"A five digit number.", "x y."}, 4);
    ASSERT_EQ(t.Words[1], (TLines{"x", "y"}));
    t.State.Sentences[1].WorkText = "has six digits and x ";
    t.State.CleanSentence(1);
    EXPECT_EQ(Items(t.State.Sentences[1].Words), (TLines{"and", "x"}));
}

// Tables without the section read the count as they always did: nothing
// before the phrases, the opening of old in the phrase that holds it.
TEST(ReadDigitCount, WithoutTheSectionChangesNothing) {
    // Here the count is set only when the cleaning reaches the second phrase: ReadDigitCount
    // returns no notes, and the first phrase is cleaned while the count is still 4.
    TCounted t(Tables, {"The first is 3.", "Find a five digit number where x."}, 4);
    EXPECT_TRUE(t.Notes.empty());
    EXPECT_EQ(t.State.DigitCount, 5);
    EXPECT_EQ(t.Words, (std::vector<TLines>{{"AA", "is", "3"}, {"where", "x"}}));
    TCounted none(Tables, {"It has six digits."}, 4);
    EXPECT_EQ(none.State.DigitCount, 4) << "no count stated keeps the one before";
}

// --- place names -------------------------------------------------------

TEST(CleanSentence, PlaceNamesFollowTheDigitCount) {
    // A place value counts from the right, and the name is taken from the left at count - place +
    // 1. With five digits "ten thousands" is 5 - 5 + 1 = 1, AA; with six it is 2, BB; units come
    // out last, EE or FF. Millions would be 5 - 7 + 1 = -1, outside the number, so the words stay.
    // In the row with nine digits, units is position 9, which the tables name II.
    const std::string tables = CountTables +
                               "[PlaceNames]\nunits=1\nones=1\ntens=2\nhundreds=3\nthousands=4\n"
                               "ten thousands=5\nhundred-thousands=6\nmillions=7\nbad=x\n"
                               "zero=0\nhundreds of=003\n";
    const struct {
        const char* Title;
        std::string Line;
        int Count;
        TLines Words;
    } cases[] = {
        {"five digits", "the ten thousands digit is the units digit", 5, {"AA", "is", "EE"}},
        {"six digits", "the ten thousands digit is the units digit", 6, {"BB", "is", "FF"}},
        {"the longest key first", "thousands and ten thousands", 5, {"BB", "and", "AA"}},
        {"any case, and the hyphen of the split", "Hundred-Thousands Tens", 6, {"AA", "EE"}},
        {"a place the number lacks keeps its words",
         "hundred thousands or millions",
         5,
         {"hundred", "thousands", "or", "millions"}},
        {"whole words only", "tenths unitsx", 5, {"tenths", "unitsx"}},
        {"a position written with leading zeros", "hundreds of", 5, {"CC"}},
        {"no count, no places", "the units digit", 0, {"units"}},
        {"a count the tables cannot name keeps its words", "the units digit", 9, {"II"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TParseState state;
        state.LoadTablesContent(tables);
        state.SplitSentences({c.Line});
        state.DigitCount = c.Count;
        state.CleanSentence(0);
        EXPECT_EQ(Items(state.Sentences[0].Words), c.Words);
    }
    TParseState unnamed;
    unnamed.LoadTablesContent(tables);
    // DigitVarNames is indexed by position from 1: emptying entry 2 takes the name of the middle
    // of three digits, so "tens" stays a word while "ones", position 3, still becomes CC.
    unnamed.DigitVarNames[2] = "";
    unnamed.SplitSentences({"tens ones"});
    unnamed.DigitCount = 3;
    unnamed.CleanSentence(0);
    EXPECT_EQ(Items(unnamed.Sentences[0].Words), (TLines{"tens", "CC"}))
        << "a position without a name keeps its words";
}

// --- patterns, inferred counts and positions by the count ------------------

namespace {
// Here keys can be patterns: (a|b) picks one wording, an empty side such as (the|) makes it
// optional, and &COUNT, &NUM, &ORD and &PLACE stand for a count, a number, an ordinal and a place.
// In PlaceNames a plain value counts from the right and "left" from the left; &NUM1 and &NUM2 are
// the first and second number matched; "keep" leaves the words alone. In DigitCount "none" marks
// wording that states no count. CountHints must stay the last section, since a test cuts the text
// off where it begins.
const std::string PatternTables =
    "[UnNeeded]\nthe=\nand=\n"
    "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nfourth=DD\nfifth=EE\nsixth=FF\n"
    "seventh=GG\neighth=HH\nninth=II\n"
    "[DigitCount]\n&COUNT (digit|figure)=&COUNT\n(find|what is) (a|an|the) &COUNT digit "
    "number=&COUNT\n"
    "(the|a) &COUNT digit number (formed|made) (by|of)=none\n"
    "[PlaceNames]\nones=1\ntens=2\nhundreds=3\nthousands=4\nmillions=7\n"
    "middle=middle\nmiddle two=middle two\n2nd=left 2\n"
    "digit &NUM=left &NUM digit\ndigits &NUM (and|) &NUM=left &NUM1 left &NUM2 digits\n"
    "(contains|no) digit &NUM=keep\n(no|how many) ones=keep\n&ORD from (the|) right=&ORD\n"
    "[CountHints]\n&PLACE (digit|)=at least &PLACE\n&ORD digit=at least &ORD\n"
    "all &COUNT digits=&COUNT\nbetween &NUM and &NUM=range\n"
    "(greater|more) than &NUM (but|) less than &NUM=range\n";
} // namespace

// Each of these problems is read wrong, or not at all, without its
// mechanism: the pattern, the wording that states no count, the count a
// place, a position or a range implies.
TEST(ReadDigitCount, PatternsAndHintsGiveTheCount) {
    // Traced: the thousands digit needs at least 4 digits and the tens digit at least 2, so the
    // highest, 4, is taken. Between 300 and 400 lie 301 to 399, all with three digits; 50 to 400
    // holds two lengths and implies nothing. "The sixth digit" asks for at least 6, yet "All five
    // digits" names the count outright and wins, while "sixth" still becomes FF. "The two digit
    // number formed by" matches the pattern valued none, so the count comes from "four digit".
    const struct {
        const char* Title;
        TLines Lines;
        int Count;
        std::vector<TLines> Words;
        TLines Notes;
    } cases[] = {
        {"a pattern states the count",
         {"What is a 3-figure number?", "Find the 3 digit number whose first is 1."},
         3,
         {{"What", "is", "a", "3", "figure", "number"}, {"whose", "AA", "is", "1"}},
         {}},
        {"a number formed by digits is not the number sought",
         {"The two-digit number formed by the last two digits of a four digit number is 12."},
         4,
         {{"two", "digit", "number", "formed", "by", "last", "two", "digits", "of", "a", "number",
           "is", "12"}},
         {}},
        {"the highest place named",
         {"My tens digit is 3.", "My thousands digit is 2."},
         4,
         {{"My", "CC", "digit", "is", "3"}, {"My", "AA", "digit", "is", "2"}},
         {"No phrase states the digit count: it is taken as 4 from \"thousands digit\" in "
          "sentence #2"}},
        {"a range of one length",
         {"I am greater than 300 but less than 400."},
         3,
         {{"I", "am", "greater", "than", "300", "but", "less", "than", "400"}},
         {"No phrase states the digit count: it is taken as 3 from \"greater than 300 but less "
          "than 400\" in sentence #1"}},
        {"a count implied outright wins over the highest position",
         {"The sixth digit is 1.", "All five digits add up to 9."},
         5,
         {{"FF", "digit", "is", "1"}, {"All", "five", "digits", "add", "up", "to", "9"}},
         {"No phrase states the digit count: it is taken as 5 from \"All five digits\" in "
          "sentence #2"}},
        {"a range over two lengths implies nothing",
         {"It is between 50 and 400."},
         0,
         {{"It", "is", "between", "50", "400"}},
         {}},
        {"a stated count needs no hint",
         {"The millions digit of a five digit number is 1."},
         5,
         {{"millions", "digit", "of", "a", "number", "is", "1"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TCounted t(PatternTables, c.Lines, 4);
        EXPECT_EQ(t.State.DigitCount, c.Count);
        EXPECT_EQ(t.Words, c.Words);
        EXPECT_EQ(t.Notes, c.Notes);
    }
    // Without the CountHints section nothing is inferred.
    const std::string noHints = PatternTables.substr(0, PatternTables.find("[CountHints]"));
    TCounted none(noHints, {"My thousands digit is 2."}, 4);
    EXPECT_EQ(none.State.DigitCount, 0);
    EXPECT_TRUE(none.Notes.empty());
}

// The middle position is (count + 1) / 2 for an odd count, so 7 gives 4, DD; for an even count the
// middle two are count / 2 and the next, 2 and 3 of four. Unneeded words go first: "contains the
// digit 5" becomes "contains digit 5" and meets a keep pattern, and the "and" in "BB and CC"
// survives because the place step puts it in after "and" was struck. "Second from the right" of
// six is 6 - 2 + 1 = 5, EE.
TEST(CleanSentence, PositionsFollowTheCount) {
    const struct {
        const char* Title;
        std::string Line;
        int Count;
        TLines Words;
    } cases[] = {
        {"the middle of three", "the middle digit", 3, {"BB", "digit"}},
        {"the middle of five", "the middle digit", 5, {"CC", "digit"}},
        {"the middle of seven", "the middle digit", 7, {"DD", "digit"}},
        {"the middle of nine", "the middle digit", 9, {"EE", "digit"}},
        {"an even count has no middle digit", "the middle digit", 4, {"middle", "digit"}},
        {"the middle two of four", "the middle two digits", 4, {"BB", "and", "CC", "digits"}},
        {"an odd count has no middle two", "the middle two digits", 5, {"middle", "two", "digits"}},
        {"an ordinal numeral", "the 2nd digit", 5, {"BB", "digit"}},
        {"a position as digit and numeral",
         "Digit 3 is half of digit 4",
         5,
         {"CC", "digit", "is", "half", "of", "DD", "digit"}},
        {"two positions",
         "digits 2 and 3 form a prime",
         4,
         {"BB", "CC", "digits", "form", "a", "prime"}},
        {"a position the number lacks keeps its words",
         "digit 12 is odd",
         5,
         {"digit", "12", "is", "odd"}},
        {"a digit's value is no place",
         "it contains the digit 5",
         5,
         {"it", "contains", "digit", "5"}},
        {"the plural ones is the digit 1",
         "no ones and how many ones but the ones digit",
         3,
         {"no", "ones", "how", "many", "ones", "but", "CC", "digit"}},
        {"an ordinal from the right", "the second from the right", 6, {"EE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TParseState state;
        state.LoadTablesContent(PatternTables);
        state.SplitSentences({c.Line});
        state.DigitCount = c.Count;
        state.CleanSentence(0);
        EXPECT_EQ(Items(state.Sentences[0].Words), c.Words);
    }
}

// The count inferred is shown where it was found, through the parse pass
// and explain.
TEST(ParseProblem, ShowsTheInferredCount) {
    TScriptedHost host;
    TTempDir dir;
    TForm1 form(host, dir.Dir());
    form.TablesLoaded = form.LoadTables(dir.Write("tables.ini", PatternTables));
    form.problem.Lines = {"The thousands digit is 3."};
    ASSERT_TRUE(form.ParseProblem());
    ASSERT_FALSE(form.SentenceDisplayMemo.Lines.empty());
    EXPECT_EQ(form.SentenceDisplayMemo.Lines[0],
              "No phrase states the digit count: it is taken as 4 from \"thousands digit\" in "
              "sentence #1");
    const TLines lines = form.ExplainProblem().Lines;
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "  digit count:  thousands digit -> 4 (inferred)"),
        lines.end());
}

// What acted on a phrase, in the order it acted.
TEST(CleanSentence, RecordsTheEntriesThatActed) {
    TParseState state;
    state.LoadTablesContent(CountTables + "[PlaceNames]\nunits=1\n");
    state.SplitSentences({"The units digit of a five-digit number is the first."});
    ASSERT_TRUE(state.ReadDigitCount().empty());
    state.CleanSentence(0);
    const std::vector<TExplainEntry>& explain = state.Sentences[0].Explain;
    std::vector<TLines> seen;
    for (const TExplainEntry& e : explain) {
        seen.push_back({e.Stage, e.Key, e.Value});
    }
    // The stages come in the order count, unneeded, place, digit name, and not in the order of the
    // words. "the" stands twice in the phrase and is listed once; "digit" is struck behind
    // "units", as the count phrase took the other one.
    EXPECT_EQ(seen, (std::vector<TLines>{{"digit count", "five digit", "5"},
                                         {"unneeded", "the", ""},
                                         {"unneeded", "digit", ""},
                                         {"place name", "units", "EE"},
                                         {"digit name", "first", "AA"}}));
    EXPECT_EQ(Items(state.Sentences[0].Words), (TLines{"EE", "of", "a", "number", "is", "AA"}));
}

// Through the parse pass: the notes come before the first phrase; a
// problem read with old tables shows no line more.
TEST(ParseProblem, ShowsTheCountNotesFirst) {
    TScriptedHost host;
    TTempDir dir;
    TForm1 form(host, dir.Dir());
    form.TablesLoaded = form.LoadTables(dir.Write("tables.ini", CountTables));
    form.problem.Lines = {"A five digit number.", "It has six digits."};
    ASSERT_TRUE(form.ParseProblem());
    const TLines& shown = form.SentenceDisplayMemo.Lines;
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(TLines(shown.begin(), shown.begin() + 3),
              (TLines{"Sentence #2 states 6 digits; sentence #1 stated 5 first, and 5 holds", "",
                      "Sentence #1"}));
    EXPECT_EQ(form.DigitCount, 5);
    form.problem.Lines = {"The first is 3."};
    ASSERT_TRUE(form.ParseProblem());
    EXPECT_EQ(form.DigitCount, 0) << "no count is carried over from the problem before";
    EXPECT_TRUE(form.ProblemNames.Empty());

    // These tables have no DigitCount section, so the display opens with the blank line before
    // "Sentence #1" and no note. The phrase holds no digit name after cleaning, which is why it is
    // ignored.
    TForm1 old(host, dir.Dir());
    old.TablesLoaded = old.LoadTables(dir.Write("old.ini", Tables));
    old.problem.Lines = {"Find a six digit number where x."};
    ASSERT_TRUE(old.ParseProblem());
    EXPECT_EQ(old.SentenceDisplayMemo.Lines,
              (TLines{"", "Sentence #1", "After removing unneeded words, etc.", "     \"where x\"",
                      "Sentence ignored - No names"}));
}

// --- the matcher behind the key search ------------------------------------

TEST(KeyMatcher, FindsEveryKeyAndTheLongestAtEachEnd) {
    // The ids are places in this list. "she" appears twice, so both 1 and 6 are reported as
    // present while the longest match gives 1, the earlier one; the empty key 4 is not reported.
    // In "ushers" the character e ends "she", "he" and "e", and the longest, id 1, is kept; the
    // last s ends "hers", id 3.
    const TKeyMatcher matcher({"he", "she", "his", "hers", "", "e", "she"});
    EXPECT_EQ(matcher.MaxKeyLength(), 4u);
    const struct {
        const char* Text;
        std::vector<int> Present; // ids, sorted
        std::vector<int> Longest; // at each character
    } cases[] = {
        {"ushers", {0, 1, 3, 5, 6}, {-1, -1, -1, 1, -1, 3}},
        {"his", {2}, {-1, -1, 2}},
        {"xyz", {}, {-1, -1, -1}},
        {"", {}, {}},
        {"shhe", {0, 5}, {-1, -1, -1, 0}},
    };
    for (const auto& c : cases) {
        std::vector<int> present;
        matcher.ForEachPresent(c.Text, [&](int id) { present.push_back(id); });
        std::sort(present.begin(), present.end());
        present.erase(std::unique(present.begin(), present.end()), present.end());
        EXPECT_EQ(present, c.Present) << c.Text;
        std::vector<int> longest;
        matcher.LongestEndingAt(c.Text, longest);
        EXPECT_EQ(longest, c.Longest) << c.Text;
    }
    const TKeyMatcher none(std::vector<std::string>{});
    EXPECT_TRUE(none.Empty());
    std::vector<int> longest;
    none.LongestEndingAt("abc", longest);
    EXPECT_EQ(longest, (std::vector<int>{-1, -1, -1}));
}

// Texts over a few letters and blanks, from a fixed seed, for matchers
// checked against a plain search.
namespace {
class TRandomWords {
public:
    explicit TRandomWords(unsigned seed) : Seed(seed) {}
    // Returns 0 to n - 1; n must not be 0, as it divides. The seed alone decides the sequence, so
    // each test repeats its own draws.
    unsigned Next(unsigned n) {
        Seed = Seed * 1103515245u + 12345u;
        return (Seed >> 16) % n;
    }
    // Up to longest characters of "abc ".
    std::string Word(unsigned longest) {
        std::string w;
        for (unsigned n = Next(longest + 1); n > 0; --n) {
            w += "abc "[Next(4)];
        }
        return w;
    }

private:
    unsigned Seed;
};
} // namespace

// Random keys over a few letters, some repeated or inside others: every key
// that occurs is reported, and at each character the longest key ending
// there (the first in list order of equal ones), as a plain search finds.
TEST(KeyMatcher, AgreesWithAPlainSearch) {
    TRandomWords random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> keys;
        for (unsigned k = 1 + random.Next(12); k > 0; --k) {
            keys.push_back(random.Word(5));
        }
        const TKeyMatcher matcher(keys);
        const std::string text = random.Word(30);
        std::vector<int> present;
        matcher.ForEachPresent(text, [&](int id) { present.push_back(id); });
        std::sort(present.begin(), present.end());
        present.erase(std::unique(present.begin(), present.end()), present.end());
        std::vector<int> expectedPresent;
        std::vector<int> expectedLongest(text.size(), -1);
        for (std::size_t id = 0; id < keys.size(); ++id) {
            const std::string& key = keys[id];
            // find meets an empty key at 0, and key.size() - 1 below would wrap around for it, so
            // empty keys are left out.
            if (key.empty() || text.find(key) == std::string::npos) {
                continue;
            }
            expectedPresent.push_back(static_cast<int>(id));
            // Stepping by one character and not by the key's length finds overlapping places too:
            // "aa" in "aaa" ends at 1 and at 2.
            for (std::size_t at = text.find(key); at != std::string::npos;
                 at = text.find(key, at + 1)) {
                int& best = expectedLongest[at + key.size() - 1];
                // The strict comparison keeps the first of equal keys: two keys of the same length
                // that end at the same character are the same text, and the lower id was stored
                // first.
                if (best < 0 || keys[static_cast<std::size_t>(best)].size() < key.size()) {
                    best = static_cast<int>(id);
                }
            }
        }
        EXPECT_EQ(present, expectedPresent) << text;
        std::vector<int> longest;
        matcher.LongestEndingAt(text, longest);
        EXPECT_EQ(longest, expectedLongest) << text;
    }
}

// The same for the index by first bytes, with keys of every length up to
// and past its lead of four bytes (a key of one to three bytes is indexed
// by all of its bytes): every key that occurs is reported, and no other.
TEST(LeadIndex, AgreesWithAPlainSearch) {
    TRandomWords random(11);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> keys;
        for (unsigned k = 1 + random.Next(12); k > 0; --k) {
            // Lengths up to 6 give keys on both sides of the four-byte lead, so a key whose first
            // four bytes occur in the text but whose rest does not must be turned down.
            keys.push_back(random.Word(6));
        }
        const std::vector<std::string_view> views(keys.begin(), keys.end());
        const TLeadIndex index(views);
        const std::string text = random.Word(30);
        std::vector<int> present;
        index.ForEachPresent(text, [&](int id) { present.push_back(id); });
        std::sort(present.begin(), present.end());
        present.erase(std::unique(present.begin(), present.end()), present.end());
        std::vector<int> expected;
        for (std::size_t id = 0; id < keys.size(); ++id) {
            if (!keys[id].empty() && text.find(keys[id]) != std::string::npos) {
                expected.push_back(static_cast<int>(id));
            }
        }
        EXPECT_EQ(present, expected) << text;
    }
}
