/*
 * Runs the sentence splitter and the word scanner on short literal texts and compares the records
 * they produce with expected ones written out in full. A typical test makes a TParseState, loads
 * table text written as INI-like sections, calls SplitSentences, and then reads each record's
 * RawText, WorkText, Words and Explain. Tables have to be loaded before the split, because they
 * decide where phrases are cut, joined or filled in. Many tests run the same line with and without
 * one section, so that a difference can be put down to that section alone. A fresh state is made
 * for each case, except where splitting twice is the point.
 */
#include <gtest/gtest.h>

#include "parse/UParseState.h"

namespace {
using TLines = std::vector<std::string>;

// Copies the record's word list, which is read through Count() and an index, into a standard
// vector. EXPECT_EQ can then compare it with a TLines and print both sides when they differ.
std::vector<std::string> Words(const TSentenceRec& rec) {
    std::vector<std::string> out;
    for (int i = 0; i < rec.Words.Count(); ++i) {
        out.push_back(rec.Words[i]);
    }
    return out;
}

// What one record should hold. RawText keeps the mark that ended the phrase, while WorkText has a
// blank in its place: "// note," against "// note ". Words stays empty for a comment, though both
// texts are filled.
struct TExpectedRec {
    std::string RawText;
    std::string WorkText;
    TLines Words;
    bool IsComment;
};

// Splits the lines with no tables loaded, so the cases that go through here show the rules that
// hold before any section adds to them.
void ExpectSplit(const TLines& lines, const std::vector<TExpectedRec>& expected) {
    TParseState state;
    // A leftover name is planted first, so that the check after the split shows SplitSentences
    // empties ProblemNames and not merely that a new state starts with none.
    state.ProblemNames.Add("stale");
    state.SplitSentences(lines);
    EXPECT_TRUE(state.ProblemNames.Empty());
    // This has to be an ASSERT, since the loop below indexes Sentences by the expected count. It
    // returns from this helper only, so a test goes on with its next ExpectSplit call. The message
    // reads lines.front(), so callers must pass at least one line.
    ASSERT_EQ(state.Sentences.size(), expected.size()) << lines.front();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TSentenceRec& rec = state.Sentences[i];
        EXPECT_EQ(rec.RawText, expected[i].RawText) << "record " << i;
        EXPECT_EQ(rec.WorkText, expected[i].WorkText) << "record " << i;
        EXPECT_EQ(Words(rec), expected[i].Words) << "record " << i;
        EXPECT_EQ(rec.IsComment, expected[i].IsComment) << "record " << i;
    }
}
} // namespace

// A mark ends a phrase only where it stands directly after a word. Marks elsewhere are dropped,
// even from RawText, and a hyphen parts words without ending the phrase.
TEST(SplitSentences, PhrasesEndWhereAMarkFollowsAWord) {
    // The full stop ends the first phrase and stays in its RawText, and the hyphen of "five-digit"
    // becomes a blank in WorkText only. The second line has no mark, so its phrase runs to the end
    // of the text and both of its texts end in a blank.
    ExpectSplit({"Find a five-digit number.", "The first digit is 3"},
                {{"Find a five-digit number.",
                  "Find a five digit number ",
                  {"Find", "a", "five", "digit", "number"},
                  false},
                 {"The first digit is 3 ",
                  "The first digit is 3 ",
                  {"The", "first", "digit", "is", "3"},
                  false}});
    // The comma follows a blank, not a word, so it ends nothing and is gone from both texts.
    ExpectSplit({"a ,b"}, {{"a b ", "a b ", {"a", "b"}, false}});
    // The first comma ends "a". The second follows no word and is skipped, so no empty record
    // appears between the two phrases.
    ExpectSplit({"a,, b"}, {{"a,", "a ", {"a"}, false}, {"b ", "b ", {"b"}, false}});
    // With no join entry loaded, the point inside a number is a mark like the others and cuts it
    // in two. The entry &N.&N in ClauseTables is what keeps 2.5 whole.
    ExpectSplit({"2.5"}, {{"2.", "2 ", {"2"}, false}, {"5 ", "5 ", {"5"}, false}});
    // A hyphen before the first word is skipped as a delimiter, so the sign is lost and the number
    // reads as 3.
    ExpectSplit({"-3"}, {{"3 ", "3 ", {"3"}, false}});
    // Apostrophes, quotes, brackets, slashes and tabs are no delimiters and stay inside words. The
    // tab therefore leaves "a/b\tc" as one word.
    ExpectSplit({"year's \"x\" (y) a/b\tc"}, {{"year's \"x\" (y) a/b\tc ",
                                               "year's \"x\" (y) a/b\tc ",
                                               {"year's", "\"x\"", "(y)", "a/b\tc"},
                                               false}});
}

// A phrase that begins with two slashes becomes a comment record: its texts are kept, but no words
// are taken from it.
TEST(SplitSentences, CommentsRunToTheNextMark) {
    // The comma closes the comment, so "more" is an ordinary phrase again although it stands on
    // the same line.
    ExpectSplit({"// note, more"},
                {{"// note,", "// note ", {}, true}, {"more ", "more ", {"more"}, false}});
    // Without a &LINE entry a line end does not close a comment. The next line is taken in up to
    // its full stop, and its clause yields no words.
    ExpectSplit({"// no mark here", "AA is 3."},
                {{"// no mark here AA is 3.", "// no mark here AA is 3 ", {}, true}});
    // A single slash is just the first character of a word.
    ExpectSplit({"/x is 3."}, {{"/x is 3.", "/x is 3 ", {"/x", "is", "3"}, false}});
}

TEST(SplitSentences, NothingButDelimitersGivesNoRecords) {
    // Covers no lines at all, one empty line, and lines made of blanks, marks and a hyphen. A
    // record needs at least one word, so none of these gives one.
    for (const TLines& lines : {TLines{}, TLines{""}, TLines{" , . -", "", "?!;"}}) {
        TParseState state;
        state.SplitSentences(lines);
        EXPECT_TRUE(state.Sentences.empty());
    }
}

// SplitSentences must replace the results of an earlier call. If it added to Sentences or
// ProblemText instead, the second split would double them and the comparisons below would fail.
TEST(SplitSentences, SplittingAgainGivesTheSameRecords) {
    for (const TLines& lines : {TLines{"one phrase only"}, TLines{"a, b. c?", "d"}}) {
        TParseState once;
        once.SplitSentences(lines);
        TParseState twice;
        twice.SplitSentences(lines);
        twice.SplitSentences(lines);
        // ASSERT guards the indexing in the loop: with fewer records in the second state, the loop
        // would read past its end.
        ASSERT_EQ(once.Sentences.size(), twice.Sentences.size());
        for (std::size_t i = 0; i < once.Sentences.size(); ++i) {
            EXPECT_EQ(once.Sentences[i].RawText, twice.Sentences[i].RawText);
            EXPECT_EQ(Words(once.Sentences[i]), Words(twice.Sentences[i]));
        }
        EXPECT_EQ(once.ProblemText, twice.ProblemText);
    }
}

TEST(SplitSentences, ProblemTextJoinsLinesWithSpaces) {
    TParseState state;
    state.SplitSentences({"ab", "", "c"});
    // One blank goes before each line, also before the first and before an empty one: " ab", then
    // " ", then " c". That makes two blanks between ab and c.
    EXPECT_EQ(state.ProblemText, " ab  c");
}

// NextWord works on its arguments in place. It skips leading delimiters, moves one word into the
// last argument, stores the delimiter that ended it, and leaves the rest in the first argument for
// the next call.
TEST(NextWord, TakesOneWordAndItsDelimiter) {
    std::string remainder = ",, two-words, end";
    char delimiter = '#';
    std::string word;
    // The two commas and the blank at the front are skipped. The hyphen ends the word here because
    // it belongs to SplitDelimiters.
    NextWord(remainder, SplitDelimiters, delimiter, word);
    EXPECT_EQ(word, "two");
    EXPECT_EQ(delimiter, '-');
    // The rest has gained a blank at its end, so the last word too is followed by a delimiter.
    // Only the hyphen that ended "two" was consumed.
    EXPECT_EQ(remainder, "words, end ");
    NextWord(remainder, WordDelimiters, delimiter, word);
    EXPECT_EQ(word, "words");
    EXPECT_EQ(delimiter, ',');

    // Nothing but delimiters is left. The word is cleared, although it still held "words" from the
    // call before, and the text is used up. A caller must therefore test the word for emptiness,
    // since the delimiter keeps its old value.
    std::string onlyDelimiters = " ;, ";
    delimiter = '#';
    NextWord(onlyDelimiters, WordDelimiters, delimiter, word);
    EXPECT_EQ(word, "");
    EXPECT_EQ(onlyDelimiters, "");
    EXPECT_EQ(delimiter, '#') << "left alone when no word is found";
}

// The scanner must yield the same word and delimiter pairs as repeated NextWord calls, for both
// delimiter sets. A change to how one of them treats the ends of a text has to be made in the
// other as well.
TEST(NextWord, ScannerGivesWhatRepeatedCallsGive) {
    const std::string texts[] = {"", "a", "a. b, c", "  x--y!! z ", "end.", "-a-b-", "q?"};
    for (const std::string& text : texts) {
        for (const TCharSet* set : {&WordDelimiters, &SplitDelimiters}) {
            std::vector<std::pair<std::string, char>> byCalls;
            std::string remainder = text;
            // The loop tests the remainder at its end, so the empty text also gets one call.
            do {
                char delimiter = '#';
                std::string word;
                NextWord(remainder, *set, delimiter, word);
                // A call on a rest that holds only delimiters, as after the last word of "x--y!! z
                // ", returns an empty word. The scanner reports the same state by returning false,
                // so such calls are left out of the comparison.
                if (!word.empty()) {
                    byCalls.emplace_back(word, delimiter);
                }
            } while (!remainder.empty());
            std::vector<std::pair<std::string, char>> byScanner;
            TWordScanner scanner(text, *set);
            std::string_view word;
            char delimiter = '#';
            while (scanner.Next(word, delimiter)) {
                // The view is copied into a string at once, because the next call to Next sets it
                // anew.
                byScanner.emplace_back(std::string(word), delimiter);
            }
            EXPECT_EQ(byCalls, byScanner) << "'" << text << "'";
        }
    }
}

namespace {
// An entry is the text before the equals sign. In ClauseBreaks a bar parts the words that must
// stand before the cut from those that begin the new phrase, and &N takes a numeral. A ClauseJoins
// entry names a mark that does not end a phrase between the given words. A ClauseVerbs entry may
// have several words, as "add up to" does.
const char* const ClauseTables = "[ClauseBreaks]\n"
                                 "and=\nand the=\nand its=\nbut=\n"
                                 "digit | which is=\ndigit &N | which is=\n"
                                 "[ClauseVerbs]\n"
                                 "is=\nare=\nadd up to=\n"
                                 "[ClauseJoins]\n"
                                 "digits &N, &N=\n&N, &N=\n&N,&N=\n&N.&N=\nleft to right,=\n";

// The RawText of each record, and the clause entries each one carries.
struct TClauseCase {
    // Passed to SCOPED_TRACE, so that a failure in the shared loop names its case.
    const char* Title;
    TLines Lines;
    TLines RawTexts;
    std::vector<TExplainEntry> Explain; // of all records, in order
};

// A cut needs a verb on both sides and falls at a break entry between them. The entry with more
// words wins, counting those before the bar: between "is 4" and the last "is", "digit &N | which
// is" beats "and the". Among entries of equal length the earlier one wins, which is why "but CC
// and DD add up to 3" is cut at "but" and not at "and". The Explain entry sits on the part that
// begins at the cut, and its value is the part before. A joined mark stays in RawText but loses
// the blank after it: "1, 2" becomes "1,2".
const TClauseCase ClauseCases[] = {
    {"two clauses joined by and",
     {"the first digit is 3 and the second digit is 4."},
     {"the first digit is 3 ", "and the second digit is 4."},
     {{"clause", "and the", "the first digit is 3"}}},
    {"and between two digits of one clause",
     {"the sum of the first and the second digits is 9."},
     {"the sum of the first and the second digits is 9."},
     {}},
    {"a second name after the verb is no clause",
     {"the first digit is the sum of the second and the third digit, the fifth is 1."},
     {"the first digit is the sum of the second and the third digit,", "the fifth is 1."},
     {}},
    {"the cut between two verbs is at the entry of most words",
     {"the first digit is 3 and the second and third digits are 4."},
     {"the first digit is 3 ", "and the second and third digits are 4."},
     {{"clause", "and the", "the first digit is 3"}}},
    {"and so when it comes last",
     {"the first digit is the sum of the second and third digits and the fourth is 5."},
     {"the first digit is the sum of the second and third digits ", "and the fourth is 5."},
     {{"clause", "and the", "the first digit is the sum of the second and third digits"}}},
    {"three clauses, letter case ignored, a verb of two words",
     {"AA is 1 AND ITS BB is 2 but", "CC and DD add up to 3"},
     {"AA is 1 ", "AND ITS BB is 2 ", "but CC and DD add up to 3 "},
     {{"clause", "and its", "AA is 1"}, {"clause", "but", "AND ITS BB is 2"}}},
    {"a phrase is never cut before its first word",
     {"and the first is 3, and the second is 4."},
     {"and the first is 3,", "and the second is 4."},
     {}},
    {"a comment is not cut", {"// x is 1 and the y is 2."}, {"// x is 1 and the y is 2."}, {}},
    {"words that must stand before the cut stay in the clause before, and count",
     {"the first is 2 less than the last digit which is 4 and the digit 2 which is 3."},
     {"the first is 2 less than the last digit ", "which is 4 and the digit 2 ", "which is 3."},
     {{"clause", "digit | which is", "the first is 2 less than the last digit"},
      {"clause", "digit &N | which is", "which is 4 and the digit 2"}}},
    {"without the words before it, no cut",
     {"the number is a number which is odd."},
     {"the number is a number which is odd."},
     {}},
    {"a list of digits is one clause",
     {"it uses the digits 1, 2, 3 and 4 once."},
     {"it uses the digits 1,2,3 and 4 once."},
     {{"join", "digits &N, &N", "digits 1, 2"}, {"join", "&N, &N", "2, 3"}}},
    {"marks inside numbers, and one that ends a phrase",
     {"between 40,000 and 2.5 million. 5 is"},
     {"between 40,000 and 2.5 million.", "5 is "},
     {{"join", "&N, &N", "40,000"}, {"join", "&N.&N", "2.5"}}},
    {"an entry with no words after the mark",
     {"From Left to right, the digits rise."},
     {"From Left to right,the digits rise."},
     {{"join", "left to right,", "Left to right, the"}}},
    {"a comment is not joined", {"// note 1,2 more."}, {"// note 1,", "2 more."}, {}},
    {"a phrase joined, then cut",
     {"the digits 1, 2 are used and the first is 2."},
     {"the digits 1,2 are used ", "and the first is 2."},
     {{"join", "digits &N, &N", "digits 1, 2"}, {"clause", "and the", "the digits 1,2 are used"}}},
    {"a hyphen before the break word",
     {"x is 1-and y is 2"},
     {"x is 1-", "and y is 2 "},
     {{"clause", "and", "x is 1-"}}},
};

// Turns each entry into one line of stage, key and value, which gtest can compare and print. A key
// may itself contain a bar, and an entry with an empty value ends in " | ", as the expected layout
// lines do.
TLines EntryLines(const std::vector<TExplainEntry>& entries) {
    TLines out;
    for (const TExplainEntry& e : entries) {
        out.push_back(e.Stage + " | " + e.Key + " | " + e.Value);
    }
    return out;
}
} // namespace

TEST(SplitSentences, ClauseTablesCutAPhraseWhereASecondClauseBegins) {
    for (const TClauseCase& c : ClauseCases) {
        SCOPED_TRACE(c.Title);
        TParseState state;
        // Loaded before the split, which is when the tables are used.
        state.LoadTablesContent(ClauseTables);
        state.SplitSentences(c.Lines);
        TLines raw;
        std::vector<TExplainEntry> explain;
        for (const TSentenceRec& rec : state.Sentences) {
            raw.push_back(rec.RawText);
            explain.insert(explain.end(), rec.Explain.begin(), rec.Explain.end());
            // Each part is a phrase of its own, words and all.
            TParseState plain;
            plain.LoadTablesContent(ClauseTables);
            // Feeds each part's RawText back through a new state with the same tables. The part
            // must come out as one record with equal WorkText and words, so a cut leaves nothing
            // behind that the part would not have had if written alone.
            plain.SplitSentences({rec.RawText});
            ASSERT_EQ(plain.Sentences.size(), 1u);
            EXPECT_EQ(rec.WorkText, plain.Sentences[0].WorkText);
            EXPECT_EQ(Words(rec), Words(plain.Sentences[0]));
            EXPECT_EQ(rec.IsComment, plain.Sentences[0].IsComment);
        }
        EXPECT_EQ(raw, c.RawTexts);
        // Entries of all records are compared as one list in record order, so a missing, extra or
        // misplaced entry shows up here.
        EXPECT_EQ(EntryLines(explain), EntryLines(c.Explain));
    }
}

// "sum of ... and ..." opened after a comma is one clause with its "and";
// right after the verb it is the verb's object, which the "and" may follow
// with a clause of its own.
TEST(SplitSentences, ClausePairsKeepTheAndOfASumOpenedAfterAComma) {
    // ClauseTables ends inside its ClauseJoins section, so the entry added here belongs to that
    // section. It keeps the comma after "swapped" from ending the phrase, which puts both verbs
    // into one phrase and makes the "and" a candidate for a cut.
    const std::string tables = std::string(ClauseTables) + "swapped,=\n";
    // A pair names an opening and the word that belongs to it, and that word is then no place for
    // a cut. In the third case "sum of" claims the first "and", so the cut moves from "and the
    // second" to "and the third".
    const std::string withPairs = tables + "[ClausePairs]\nsum of | and=\nbetween | and=\n";
    const struct {
        const char* Line;
        TLines WithPairs;
        TLines Without;
    } cases[] = {
        {"if the digits are swapped, the sum of the new number and the old one is 9.",
         {"if the digits are swapped,the sum of the new number and the old one is 9."},
         {"if the digits are swapped,the sum of the new number ", "and the old one is 9."}},
        {"the middle digit is the sum of the first two digits and the last digit is 5.",
         {"the middle digit is the sum of the first two digits ", "and the last digit is 5."},
         {"the middle digit is the sum of the first two digits ", "and the last digit is 5."}},
        {"if the digits are swapped, the sum of the first and the second and the third is 2.",
         {"if the digits are swapped,the sum of the first and the second ", "and the third is 2."},
         {"if the digits are swapped,the sum of the first ", "and the second and the third is 2."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        // Runs each line both ways. The second case expects the same parts in both, which shows
        // that the pair leaves a sum standing right after the verb alone.
        for (const bool pairs : {true, false}) {
            TParseState state;
            state.LoadTablesContent(pairs ? withPairs : tables);
            state.SplitSentences({c.Line});
            TLines raw;
            for (const TSentenceRec& rec : state.Sentences) {
                raw.push_back(rec.RawText);
            }
            EXPECT_EQ(raw, pairs ? c.WithPairs : c.Without) << (pairs ? "with pairs" : "without");
        }
    }
}

// The words before the first verb may describe the number part by part;
// OpeningBreaks cuts them into parts that hold no verb, the last of which
// may hold the first verb as a relative clause would.
TEST(SplitSentences, OpeningBreaksCutTheNumbersDescriptionIntoParts) {
    // The entry "digits | in which" stands among the ordinary breaks. It cuts the first line ahead
    // of its only verb even when OpeningBreaks is not loaded.
    const std::string tables = "[ClauseBreaks]\nand=\nand the=\ndigits | in which=\n"
                               "[ClauseVerbs]\nis=\nare=\n";
    // No Numbers section is loaded, yet &COUNT takes both "three" and "3", the latter also when a
    // hyphen follows it. It does not take "ten", so the last case stays whole.
    const std::string withOpening = tables + "[OpeningBreaks]\nnumber | containing=\n"
                                             "number | with no=\nzeros | and no=\n"
                                             "zeros | and with=\nnumber | whose=\n"
                                             "odd &COUNT digit number | such that=\n";
    const struct {
        const char* Line;
        TLines WithOpening;
        TLines Without;
    } cases[] = {
        {"Find a number containing no zeros and no repeated digits in which the first is 3.",
         {"Find a number ", "containing no zeros ", "and no repeated digits ",
          "in which the first is 3."},
         {"Find a number containing no zeros and no repeated digits ",
          "in which the first is 3."}},
        // no verb at all: every part holds none
        {"Find a number with no zeros and with no repeated digits.",
         {"Find a number ", "with no zeros ", "and with no repeated digits."},
         {"Find a number with no zeros and with no repeated digits."}},
        // the last part holds the verb, and its clause ends before the next
        {"Find an odd three digit number such that the first is 3 and the second is 4.",
         {"Find an odd three digit number ", "such that the first is 3 ",
          "and the second is 4."},
         {"Find an odd three digit number such that the first is 3 ",
          "and the second is 4."}},
        {"Find an odd 3-digit number such that the first is 3.",
         {"Find an odd 3-digit number ", "such that the first is 3."},
         {"Find an odd 3-digit number such that the first is 3."}},
        // ... which it does not here: the number is the subject of "is"
        {"the number whose digits are reversed is 99 more.",
         {"the number whose digits are reversed is 99 more."},
         {"the number whose digits are reversed is 99 more."}},
        // after the first verb the entries cut nothing
        {"the first digit is 3 and no zeros and no ones.",
         {"the first digit is 3 and no zeros and no ones."},
         {"the first digit is 3 and no zeros and no ones."}},
        {"Find an odd ten digit number such that the first is 3.",
         {"Find an odd ten digit number such that the first is 3."},
         {"Find an odd ten digit number such that the first is 3."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        // With the section, "Find a number containing no zeros and no repeated digits in which
        // ..." is cut at "containing" and at "and no" as well. Without it, the words up to "in
        // which" stay one phrase. The lines whose lists are equal show where the entries must cut
        // nothing.
        for (const bool opening : {true, false}) {
            TParseState state;
            state.LoadTablesContent(opening ? withOpening : tables);
            state.SplitSentences({c.Line});
            TLines raw;
            for (const TSentenceRec& rec : state.Sentences) {
                raw.push_back(rec.RawText);
            }
            EXPECT_EQ(raw, opening ? c.WithOpening : c.Without) << (opening ? "with" : "without");
        }
    }
    // Each cut names its entry and the part before, as explain shows it.
    TParseState state;
    state.LoadTablesContent(withOpening);
    state.SplitSentences({"Find a number with no zeros and no repeated digits."});
    // ASSERT, because records 1 and 2 are read below.
    ASSERT_EQ(state.Sentences.size(), 3u);
    // The key holds both sides of the entry with their bar, and the value is the text of the part
    // before without its closing blank.
    EXPECT_EQ(EntryLines(state.Sentences[1].Explain),
              TLines{"clause | number | with no | Find a number"});
    EXPECT_EQ(EntryLines(state.Sentences[2].Explain),
              TLines{"clause | zeros | and no | with no zeros"});
}

// An opening entry with a value: the property part it begins ends at the
// verb it runs into, and the clause from there takes the value as subject.
TEST(SplitSentences, APropertyPartEndsAtTheVerbAndTheClauseTakesTheSubject) {
    // The value after the equals sign is the subject to carry over. "that has" contains a
    // ClauseVerbs word itself, and "with all" has no value, so both serve as cases where no
    // subject is carried.
    const std::string tables = "[ClauseVerbs]\nis=\nhas=\n[OpeningBreaks]\n"
                               "number | with distinct=the number\n"
                               "number | containing=the number\nzeros | and no=the number\n"
                               "number | that has=the number\nnumber | with all=\n";
    const struct {
        const char* Line;
        TLines Raw;
        const char* LastWork; // the last phrase as the stages read it
    } cases[] = {
        {"The number with distinct digits is divisible by 7.",
         {"The number ", "with distinct digits ", "is divisible by 7."},
         "the number is divisible by 7 "},
        {"An even number containing no zeros and no ones is greater than 500.",
         {"An even number ", "containing no zeros ", "and no ones ", "is greater than 500."},
         "the number is greater than 500 "},
        // the entry's own words hold a verb: no part of it runs into "is"
        {"The number that has no zeros is odd.",
         {"The number that has no zeros is odd."},
         "The number that has no zeros is odd "},
        // an entry without a value cuts as before
        {"A number with all digits odd is even.",
         {"A number ", "with all digits odd is even."},
         "with all digits odd is even "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        TParseState state;
        state.LoadTablesContent(tables);
        state.SplitSentences({c.Line});
        TLines raw;
        for (const TSentenceRec& rec : state.Sentences) {
            raw.push_back(rec.RawText);
        }
        // RawText keeps only what was written, so the last part here is "is divisible by 7." and
        // the subject does not appear in it.
        EXPECT_EQ(raw, c.Raw);
        // Must stop the test when there are no records, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(state.Sentences.empty());
        // The carried subject goes into WorkText: "the number is divisible by 7 ". In the chained
        // line "and no" is the entry whose part runs into the verb, and its value supplies the
        // subject.
        EXPECT_EQ(state.Sentences.back().WorkText, c.LastWork);
    }
    // explain names the entry and the subject carried
    TParseState state;
    state.LoadTablesContent(tables);
    state.SplitSentences({"The number with distinct digits is divisible by 7."});
    ASSERT_EQ(state.Sentences.size(), 3u);
    // The list is searched, not compared whole, so other entries on the same record do not matter
    // to this check.
    const TLines lines = EntryLines(state.Sentences[2].Explain);
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "subject | number | with distinct | the number"),
        lines.end());
}

TEST(SplitSentences, WithoutAVerbTableNothingIsCut) {
    const TLines lines = {"the first digit is 3 and the second digit is 4."};
    // The line has two verbs with an "and" between them and is cut once both sections are present.
    // Either section alone must leave it whole and record no entry.
    for (const char* tables : {"[ClauseBreaks]\nand=\n", "[ClauseVerbs]\nis=\n", ""}) {
        TParseState state;
        state.LoadTablesContent(tables);
        state.SplitSentences(lines);
        ASSERT_EQ(state.Sentences.size(), 1u) << tables;
        EXPECT_EQ(state.Sentences[0].RawText, lines[0]);
        EXPECT_TRUE(state.Sentences[0].Explain.empty());
    }
}

namespace {
// &LINE stands for a line end, and the other PhraseEnds entries for the characters they show. In
// ListMarkers the cases match &N with a numeral, (&R) with "(i)" and &L. with "a.". The verbs are
// needed as well, because a line end or an ellipsis cuts only between clauses.
const char* const LayoutTables = "[ClauseVerbs]\nis=\nhas=\n"
                                 "[PhraseEnds]\n:=\n&LINE=\n...=\n"
                                 "[ListMarkers]\n&N)=\n&N.=\n(&R)=\n&L.=\n-=\nclue #&N:=\n(=\n)=\n"
                                 "[Questions]\nwhat=\n";

// The RawText of each record, whether the pass takes it for a question, and
// the layout entries of all records.
struct TLayoutCase {
    const char* Title;
    TLines Lines;
    TLines RawTexts;
    // One flag for each expected record, in the same order as RawTexts.
    std::vector<bool> Questions;
    // Written as the finished lines that EntryLines produces, unlike the entry structs in
    // TClauseCase.
    TLines Explain;
};

// A line end cuts only if a verb stands on both sides and the next line opens as a new clause
// does: with a capital or an ordinal numeral such as "2nd", and not with the verb. So "My tens
// digit is 5" starts a phrase, while "one more than the second." and "5 and the second is 4." go
// on. A colon needs no verb before it, but must have a blank after it, so 10:30 stays whole. A
// numbered marker must fit the sequence: "1)" and "2)" are struck, but a "9." after "The sum of
// the digits is" is read as the number.
const TLayoutCase LayoutCases[] = {
    {"a line end between two clues",
     {"The sum is 14", "My tens digit is 5"},
     {"The sum is 14 ", "My tens digit is 5 "},
     {false, false},
     {"phrase end | &LINE | "}},
    {"a clause wrapped onto the next line",
     {"The first digit is", "one more than the second."},
     {"The first digit is one more than the second."},
     {false},
     {}},
    {"a next line with no verb, or with the verb first",
     {"The first digit is twice the", "Fourth digit. The second is 3 and the", "Is 4."},
     {"The first digit is twice the Fourth digit.", "The second is 3 and the Is 4."},
     {false, false},
     {}},
    {"a colon before a blank, and one inside a word",
     {"the following: at 10:30 the last digit is 3"},
     {"the following:", "at 10:30 the last digit is 3 "},
     {false, false},
     {"phrase end | : | "}},
    {"list markers at line starts are struck",
     {"1) EE = 6", "2) AA is 1", "- BB is 2"},
     {"EE = 6 ", "AA is 1 ", "BB is 2 "},
     {false, false, false},
     {"marker | &N) | 1)", "marker | &N) | 2)", "marker | - | -"}},
    {"a numbered line out of sequence is no marker",
     {"The sum of the digits is", "9. The first is 2."},
     {"The sum of the digits is 9.", "The first is 2."},
     {false, false},
     {}},
    {"markers after a mark, not after a comma",
     {"(i) AA is 1. a. BB is 2, a. CC. Find it. Clue #1: DD is 3."},
     {"AA is 1.", "BB is 2,", "a.", "CC.", "Find it.", "DD is 3."},
     {false, false, false, false, false, false},
     {"marker | (&R) | (i)", "marker | &L. | a.", "marker | clue #&N: | Clue #1:"}},
    {"the brackets of a sentence of its own are struck, a bracket that closes before the end "
     "mark stays",
     {"(AA is 1.) (3 + 4) is CC. (BB is 2)."},
     {"AA is 1.", "(3 + 4) is CC.", "(BB is 2)."},
     {false, false, false},
     {"marker | ( | (", "marker | ) | )"}},
    {"a comment ends at its line end, and a line of one begins one",
     {"// note", "AA is 3", "// Answer 3."},
     {"// note ", "AA is 3 ", "// Answer 3."},
     {false, false, false},
     {"phrase end | &LINE | ", "phrase end | &LINE | "}},
    {"a question of several phrases is read",
     {"What number has AA of 1, and BB is 2?"},
     {"What number has AA of 1,", "and BB is 2?"},
     {false, false},
     {"question | what | What number has AA of 1", "question | what | What number has AA of 1"}},
    {"a question of one phrase with two verbs: the words up to the first stay a question",
     {"What number has a first digit that is 2?"},
     {"What number has ", "a first digit that is 2?"},
     {true, false},
     {"question | what | What number has"}},
    {"a question with one verb stays a question",
     {"What is the number?"},
     {"What is the number?"},
     {true},
     {}},
    {"a next line that begins with a position numeral, a question on a line without a verb",
     {"1st is 2", "2nd is 3", "What now?"},
     {"1st is 2 ", "2nd is 3 ", "What now?"},
     {false, false, true},
     {"phrase end | &LINE | ", "phrase end | &LINE | "}},
    {"a spaced ellipsis between two clauses, in dots or its one character",
     {"AA is 1 ... BB is 2 \xE2\x80\xA6 CC is 3"},
     {"AA is 1 ", "BB is 2 ", "CC is 3 "},
     {false, false, false},
     {"phrase end | ... | ", "phrase end | ... | "}},
    {"an ellipsis with no clause before it, or with the verb first after it, goes on",
     {"AA of 1 ... BB is 2. AA is 1 ... is 2"},
     {"AA of 1 BB is 2.", "AA is 1 is 2 "},
     {false, false},
     {}},
    {"a next line that begins with a plain numeral goes on",
     {"The first is", "5 and the second is 4."},
     {"The first is 5 and the second is 4."},
     {false},
     {}},
};
} // namespace

TEST(SplitSentences, LayoutTablesEndPhrasesAtLinesColonsMarkersAndReadQuestions) {
    for (const TLayoutCase& c : LayoutCases) {
        SCOPED_TRACE(c.Title);
        TParseState state;
        state.LoadTablesContent(LayoutTables);
        state.SplitSentences(c.Lines);
        TLines raw;
        std::vector<bool> questions;
        std::vector<TExplainEntry> explain;
        for (const TSentenceRec& rec : state.Sentences) {
            raw.push_back(rec.RawText);
            // Asked of the finished record, because the split itself may turn a question into
            // something to read. "What number has AA of 1, and BB is 2?" gives two records that
            // are no longer questions, each with an entry saying so, while "What is the number?"
            // stays one and gets no entry.
            questions.push_back(IsQuestion(rec));
            explain.insert(explain.end(), rec.Explain.begin(), rec.Explain.end());
        }
        EXPECT_EQ(raw, c.RawTexts);
        EXPECT_EQ(questions, c.Questions);
        EXPECT_EQ(EntryLines(explain), c.Explain);
    }
    // A colon that ends a phrase is its mark: no part of its last word.
    TParseState state;
    state.LoadTablesContent(LayoutTables);
    state.SplitSentences({"Clues: AA is 1"});
    ASSERT_EQ(state.Sentences.size(), 2u);
    // The colon does not part words by itself, as 10:30 shows, so the cut has to take it off the
    // last word. RawText would keep it, while WorkText has a blank there.
    EXPECT_EQ(Words(state.Sentences[0]), TLines{"Clues"});
    EXPECT_EQ(state.Sentences[0].WorkText, "Clues ");
}

// Clues written in small letters, one to a line: each line that begins
// with a LineStarts word is a phrase of its own; a clause wrapped after a
// word it goes on after stays one; without the section the lines run on.
TEST(SplitSentences, LineStartsBeginCluesInSmallLetters) {
    // A second ClauseVerbs section adds "am" to "is" and "has" and does not replace them, for the
    // cases below need all the verbs they use. An entry that begins with dots names the word at
    // the end of a line after which the clause goes on, such as "more than".
    const std::string tables = std::string(LayoutTables) +
                               "[ClauseVerbs]\nam=\n[LineStarts]\nmy=\nthe=\ni am=\n... than=\n... of=\n";
    const struct {
        const char* Title;
        TLines Lines;
        TLines RawTexts;
    } cases[] = {
        {"my on each line",
         {"i am a three digit number", "my tens digit is 4", "my ones digit is 1"},
         {"i am a three digit number ", "my tens digit is 4 ", "my ones digit is 1 "}},
        {"the, after a line with its mark",
         {"The number has three digits.", "the first digit is 2", "the last digit is 5"},
         {"The number has three digits.", "the first digit is 2 ", "the last digit is 5 "}},
        {"an entry of two words",
         {"my first digit is 2", "i am odd"},
         {"my first digit is 2 ", "i am odd "}},
        {"a clause goes on after than or of",
         {"the first digit is 3 more than", "the second digit and the third is 1",
          "the sum is twice the product of", "my digits is 4"},
         {"the first digit is 3 more than the second digit and the third is 1 ",
          "the sum is twice the product of my digits is 4 "}},
        {"a line with no verb after its first word goes on",
         {"my tens digit is twice", "my ones digit"},
         {"my tens digit is twice my ones digit "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TParseState state;
        state.LoadTablesContent(tables);
        // In the first case each line has a verb and begins with an entry, so each is a phrase.
        // "my ones digit" also begins with one but has no verb, so it stays with the line before.
        // A line ending in "than" or "of" takes in the next one even though that has both.
        state.SplitSentences(c.Lines);
        TLines raw;
        for (const TSentenceRec& rec : state.Sentences) {
            raw.push_back(rec.RawText);
        }
        EXPECT_EQ(raw, c.RawTexts);
    }
    TParseState without;
    without.LoadTablesContent(LayoutTables);
    // The same three lines with the other layout tables only. The &LINE entry is there, but small
    // letters do not open a clause for it, so one record must hold all three lines.
    without.SplitSentences(cases[0].Lines);
    ASSERT_EQ(without.Sentences.size(), 1u);
    EXPECT_EQ(without.Sentences[0].RawText,
              "i am a three digit number my tens digit is 4 my ones digit is 1 ");
}

// Inside a quotation a spaced ellipsis parts the fragments of a note, verb
// or none, where each side holds a word; outside one, and without the
// entry, it ends a phrase only between two clauses. With the entry a quote
// standing alone is no word of its phrase.
TEST(SplitSentences, AQuotedEllipsisPartsTheFragmentsOfANote) {
    // Ends inside PhraseEnds, so the quoted entry appended next falls into the same section.
    const std::string tables = "[ClauseVerbs]\nis=\n[PhraseEnds]\n...=\n";
    // The quotes are part of the entry, which makes it a separate one from the plain dots. Both
    // are loaded here, and the plain one still cuts between two clauses inside or outside a
    // quotation.
    const std::string withQuoted = tables + "\"...\"=\n";
    // The escaped bytes in the cases are UTF-8 for the curly quotes and for the one-character
    // ellipsis. Where nothing is cut, three dots vanish from RawText because they are marks, but
    // the single character remains as written.
    const struct {
        const char* Line;
        TLines WithQuoted;
        TLines Without;
    } cases[] = {
        {"The note says \" ... six digits ... last digit 4 ... divisible by 7 ...\" and no more",
         {"The note says ", "six digits ", "last digit 4 ", "divisible by 7 and no more "},
         {"The note says \" six digits last digit 4 divisible by 7 \" and no more "}},
        {"On the card \xE2\x80\x9Codd \xE2\x80\xA6 no zeros\xE2\x80\x9D",
         {"On the card \xE2\x80\x9Codd ", "no zeros\xE2\x80\x9D "},
         {"On the card \xE2\x80\x9Codd \xE2\x80\xA6 no zeros\xE2\x80\x9D "}},
        // a quote glued to the dots is a phrase of nothing, and none
        {"AA is 1. \"... six digits ... last digit 4 ...\".",
         {"AA is 1.", "six digits ", "last digit 4 "},
         {"AA is 1.", "\".", "six digits last digit 4 \"."}},
        // a run of numbers stays, and after the quote closes the dots go on
        {"\"digits 1 2 3 ... 9\" then odd ... no zeros",
         {"\"digits 1 2 3 9\" then odd no zeros "},
         {"\"digits 1 2 3 9\" then odd no zeros "}},
        // between two clauses the plain entry cuts in or out of quotes
        {"\"AA is 1 ... BB is 2\"",
         {"\"AA is 1 ", "BB is 2\" "},
         {"\"AA is 1 ", "BB is 2\" "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        for (const bool quoted : {true, false}) {
            TParseState state;
            // In the first line the dots before "six digits" cut, as words stand on both sides.
            // Those after "7" do not, because no word follows them inside the quotation, so "and
            // no more" stays with the last fragment.
            state.LoadTablesContent(quoted ? withQuoted : tables);
            state.SplitSentences({c.Line});
            TLines raw;
            for (const TSentenceRec& rec : state.Sentences) {
                raw.push_back(rec.RawText);
            }
            EXPECT_EQ(raw, quoted ? c.WithQuoted : c.Without) << (quoted ? "with" : "without");
        }
    }
    TParseState state;
    state.LoadTablesContent(withQuoted);
    state.SplitSentences({"\"six digits ... last digit 4\""});
    ASSERT_EQ(state.Sentences.size(), 2u);
    // The key shows the entry with its quotes, which tells this cut from one made by the plain
    // dots.
    EXPECT_EQ(EntryLines(state.Sentences[1].Explain), TLines{"phrase end | \"...\" | "});
}

TEST(SplitSentences, WithoutLayoutTablesLinesRunOnAndMarkersStay) {
    // Holds list markers, a line end between clauses and a question in two phrases, so each layout
    // rule would have something to act on.
    const TLines lines = {"1) EE = 6", "2) AA is 1", "What has AA, and BB is 2?"};
    // Verbs or question words loaded without the rest must not switch on part of the layout pass.
    for (const char* tables : {"[ClauseVerbs]\nis=\nhas=\n", "[Questions]\nwhat=\n", ""}) {
        TParseState state;
        state.LoadTablesContent(tables);
        state.SplitSentences(lines);
        ASSERT_EQ(state.Sentences.size(), 2u) << tables;
        // Only the comma ends a phrase here. The markers stay in the text, and the three lines run
        // on into one record.
        EXPECT_EQ(state.Sentences[0].RawText, "1) EE = 6 2) AA is 1 What has AA,");
        // The closing phrase remains a question because nothing has read it as a clue.
        EXPECT_TRUE(IsQuestion(state.Sentences[1]));
        EXPECT_TRUE(state.Sentences[0].Explain.empty());
    }
}

namespace {
// The phrases of a split, as their raw texts, with the given ContinueWords.
TLines ContinuedRawTexts(const TLines& lines, bool withSection) {
    TParseState state;
    if (withSection) {
        // Both entries are loaded since the tests close the first phrases with either form.
        // Without the section no tables are loaded at all.
        state.LoadTablesContent("[ContinueWords]\nand so on until=\nand so on=\n");
    }
    state.SplitSentences(lines);
    TLines raw;
    for (const TSentenceRec& rec : state.Sentences) {
        raw.push_back(rec.RawText);
    }
    return raw;
}

TEST(SplitSentences, ARunGoesOnWhereThePhrasesSaySo) {
    // The two phrases before the entry give the step of each number: 1st to 2nd, 2nd to 3rd and 2
    // to 3, so one each. The phrase after it says where to stop, at 5th, 6th and 6.
    const TLines run = {"The 1st and 2nd digits make 2.", "The 2nd and 3rd digits make 3.",
                        "And so on until.", "The 5th and 6th digits make 6."};
    EXPECT_EQ(ContinuedRawTexts(run, false),
              (TLines{"The 1st and 2nd digits make 2.", "The 2nd and 3rd digits make 3.",
                      "And so on until.", "The 5th and 6th digits make 6."}));
    // Two steps fit between, so the record of the entry gives way to "The 3rd and 4th digits make
    // 4." and "The 4th and 5th digits make 5.". The capital in "And so on until" does not matter.
    EXPECT_EQ(ContinuedRawTexts(run, true),
              (TLines{"The 1st and 2nd digits make 2.", "The 2nd and 3rd digits make 3.",
                      "The 3rd and 4th digits make 4.", "The 4th and 5th digits make 5.",
                      "The 5th and 6th digits make 6."}));
    // Ordinals past ten, a step of two, and the run written out once only.
    EXPECT_EQ(
        ContinuedRawTexts(
            {"Digit 9 is 10th.", "Digit 11 is 11th.", "and so on.", "Digit 17 is 14th."}, true),
        (TLines{"Digit 9 is 10th.", "Digit 11 is 11th.", "Digit 13 is 12th.", "Digit 15 is 13th.",
                "Digit 17 is 14th."}));

    // Phrases that make no run stay as they are.
    const TLines noRun[] = {
        {"The 1st digit is odd.", "The 2nd digit is odd.", "and so on.", "The 4th digit is even."},
        {"The 1st digit is 3.", "The 2nd digit is 4.", "and so on.", "The 7th digit is 9 or 8."},
        {"The 1st digit is 3.", "The 3rd digit is 5.", "and so on.", "The 6th digit is 8."},
        {"The 1st digit is 3.", "The 2nd digit is 4.", "and so on until."},
        {"The first digit is 3.", "The second digit is 4.", "and so on.", "The fifth is 7."},
        {"The 1st digit is 3.", "and so on.", "The 3rd digit is 5."},
    };
    // In order, these fail because a word differs at the end, the closing phrase has words of its
    // own, the steps do not reach it evenly (1, 3, then 6), no closing phrase follows, the
    // ordinals are written as words, and only one phrase stands before the entry.
    for (const TLines& lines : noRun) {
        SCOPED_TRACE(lines.front());
        // Each line is a single phrase, so an untouched run gives exactly one record per line.
        EXPECT_EQ(ContinuedRawTexts(lines, true).size(), lines.size());
    }
}
} // namespace

namespace {
TEST(SplitSentences, AListContinuedWithDotsGetsTheNumbersBetween) {
    // Returns WorkText, the text in which the numbers filled in are looked for.
    const auto words = [](const std::string& tables, const std::string& line) {
        TParseState state;
        // The join entry is loaded in front of the tables passed in. Without it each comma of the
        // list would end a phrase, and the numbers would not stand together.
        state.LoadTablesContent("[ClauseJoins]\n&N, &N=\n" + tables);
        state.SplitSentences({line});
        TLines all;
        for (const TSentenceRec& rec : state.Sentences) {
            all.push_back(rec.WorkText);
        }
        return all;
    };
    // The dots stand in ContinueWords here. The same entry under PhraseEnds ends a phrase instead.
    const std::string dots = "[ContinueWords]\n...=\n";
    // Without the section the dots are just marks after no word and disappear, which leaves a gap
    // between 3 and 7.
    EXPECT_EQ(words("", "Use the digits 1, 2, 3, ..., 7 once."),
              TLines{"Use the digits 1 2 3 7 once "});
    // The numbers 1, 2 and 3 step by one, so 4, 5 and 6 are put in before the 7.
    EXPECT_EQ(words(dots, "Use the digits 1, 2, 3, ..., 7 once."),
              TLines{"Use the digits 1 2 3 4 5 6 7 once "});
    // The step is taken from the numbers: 2, 4 and 6 give two, so 8 and 10 come before 12. Commas
    // are not required, and a second list in the same phrase is filled on its own, with 4 before
    // the 5.
    EXPECT_EQ(words(dots, "Even ones 2 4 6 ... 12 and 1, 2, 3, ... 5."),
              TLines{"Even ones 2 4 6 8 10 12 and 1 2 3 4 5 "});
    // Numbers that do not step evenly, or that the dots do not reach in
    // whole steps, are left as written.
    for (const std::string line :
         {"Use 1, 2, 4, ..., 9.", "Use 1, 3, 5, ..., 10.", "Use 1, 2, 3, ..., 4.",
          "Use 2, 3, ..., 9.", "Use 1, 2, 3, ... x9."}) {
        SCOPED_TRACE(line);
        // Compares with the result without the section, so loading it must change nothing. In
        // order, the lines have uneven steps, an end that steps of two from 5 miss, an end with
        // nothing between, only two numbers before the dots, and an end that is no numeral.
        EXPECT_EQ(words(dots, line), words("", line));
    }
}
} // namespace

namespace {
// &NUM takes a numeral or a word from Numbers, where &N takes numerals only. The value 2* of
// "twice" carries an operator, and such a word does not count as a number, so "twice, one" is
// still cut at its comma.
const char* const RangeTables = "[Matching]\nHyphens=ranges\n"
                                "[Numbers]\none=1\ntwo=2\nthree=3\ntwice=2*\n"
                                "[ClauseJoins]\n&NUM, &NUM=\n&NUM &NUM, and &NUM=\n";

struct TRangeCase {
    const char* Title;
    const char* Line;
    TLines WorkTexts;                   // with the tables above
    std::vector<TExplainEntry> Explain; // of all records, in order
    TLines PlainWorkTexts;              // with tables that have neither
};

// A hyphen becomes "to" only where it stands between two numerals with no blanks and is not one of
// a run. So 300-400 changes, while 2-9-1, 3-digit, 5 - 6 and 7 -8 merely lose theirs. The list
// "one, two, and three" needs two joins, one for each comma, and the second entry covers the "and"
// after its comma.
const TRangeCase RangeCases[] = {
    {"a hyphen between two numbers reads as to",
     "the digits 0-5 only.",
     {"the digits 0 to 5 only "},
     {{"range", "0-5", "0 to 5"}},
     {"the digits 0 5 only "}},
    {"a run of numbers joined by hyphens stays",
     "the code 2-9-1 is it.",
     {"the code 2 9 1 is it "},
     {},
     {"the code 2 9 1 is it "}},
    {"a hyphen before a word, or with a blank beside it, stays",
     "a 3-digit number between 300-400 and 5 - 6 or 7 -8.",
     {"a 3 digit number between 300 to 400 and 5 6 or 7 8 "},
     {{"range", "300-400", "300 to 400"}},
     {"a 3 digit number between 300 400 and 5 6 or 7 8 "}},
    {"a list of number words stays one phrase",
     "its digits are one, two, and three.",
     {"its digits are one two and three "},
     {{"join", "&NUM, &NUM", "one, two"}, {"join", "&NUM &NUM, and &NUM", "one, two, and three"}},
     {"its digits are one ", "two ", "and three "}},
    {"a number word with an operator is no number here",
     "it is twice, one more.",
     {"it is twice ", "one more "},
     {},
     {"it is twice ", "one more "}},
    {"numerals and number words mixed",
     "the digits 4, two.",
     {"the digits 4 two "},
     {{"join", "&NUM, &NUM", "4, two"}},
     {"the digits 4 ", "two "}},
};
} // namespace

TEST(SplitSentences, HyphenRangesAndListsOfNumberWords) {
    for (const TRangeCase& c : RangeCases) {
        SCOPED_TRACE(c.Title);
        TParseState state;
        state.LoadTablesContent(RangeTables);
        state.SplitSentences({c.Line});
        TLines work;
        std::vector<TExplainEntry> explain;
        for (const TSentenceRec& rec : state.Sentences) {
            work.push_back(rec.WorkText);
            explain.insert(explain.end(), rec.Explain.begin(), rec.Explain.end());
            for (const TExplainEntry& e : rec.Explain) {
                if (e.Stage == "range") {
                    // The key is the range as written, such as 0-5, and must still be found in
                    // RawText. Only WorkText and the words receive the "to".
                    EXPECT_NE(rec.RawText.find(e.Key), std::string::npos)
                        << "the phrase's own text keeps the hyphen";
                }
            }
        }
        EXPECT_EQ(work, c.WorkTexts);
        EXPECT_EQ(EntryLines(explain), EntryLines(c.Explain));
        // The words of a range are its text's words.
        if (!c.Explain.empty() && c.Explain.front().Stage == "range") {
            // The cases whose first entry is a range give a single phrase, so the first record is
            // the one that holds it.
            const TSentenceRec& rec = state.Sentences.front();
            TLines expectedWords;
            // Takes WorkText apart at its blanks to get the words it should match: "the digits 0
            // to 5 only " must give a separate word "to". The text ends in a blank, so the rest is
            // empty after the last word and no empty word is added.
            for (std::string_view rest = rec.WorkText; !rest.empty();) {
                const std::size_t blank = rest.find(' ');
                expectedWords.emplace_back(rest.substr(0, blank));
                // With no blank left the rest is set to empty, which ends the loop also for a text
                // without a closing blank.
                rest = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
            }
            EXPECT_EQ(Words(rec), expectedWords);
        }
        TParseState plain;
        // The number words are still known, but the join takes numerals only and hyphens are read
        // as blanks. The commas in "one, two, and three" and in "4, two" therefore end phrases
        // again, and 0-5 reads "0 5".
        plain.LoadTablesContent("[Numbers]\none=1\ntwo=2\nthree=3\n[ClauseJoins]\n&N, &N=\n"
                                "[Matching]\nHyphens=blanks\n");
        plain.SplitSentences({c.Line});
        TLines plainWork;
        for (const TSentenceRec& rec : plain.Sentences) {
            plainWork.push_back(rec.WorkText);
        }
        EXPECT_EQ(plainWork, c.PlainWorkTexts);
    }
}
