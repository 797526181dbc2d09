// Splitting where one subject has two predicates: the cut, and the subject
// (and verb) carried into the second part.
#include <gtest/gtest.h>

#include "UTestText.h"
#include "parse/UParseState.h"

namespace {
// Copies the words into a TLines so that a single comparison covers their number, order and
// spelling.
TLines Words(const TSentenceRec& rec) {
    TLines out;
    for (int i = 0; i < rec.Words.Count(); ++i) {
        out.push_back(rec.Words[i]);
    }
    return out;
}

// Joins the three fields of an entry into one line. In "subject | and | AA is" the key is the
// connecting word at the cut and the value is the words carried over it.
TLines EntryLines(const std::vector<TExplainEntry>& entries) {
    TLines out;
    for (const TExplainEntry& e : entries) {
        out.push_back(e.Stage + " | " + e.Key + " | " + e.Value);
    }
    return out;
}

// A SharedSubjects word can cut where a ClauseVerbs verb or a SharedPredicates phrase follows it.
// &N takes a number, so "&N more than" fits "2 more than" in the second case.
const char* const SubjectTables = "[ClauseVerbs]\nis=\nequals=\n"
                                  "[ClauseBreaks]\nand the=\n"
                                  "[Numbers]\ntwo=2\n"
                                  "[SharedSubjects]\nand=\nbut=\nand also=\n"
                                  "[SharedPredicates]\n&N more than=\nless than=\ntwice=\n";

// The words of each record (carried words first), and the subject entries.
struct TSubjectCase {
    const char* Title;
    TLines Lines;
    // One inner list for each expected record, in text order. A connecting word that carries a
    // subject is dropped from both parts.
    std::vector<TLines> Words;
    // Empty where nothing is carried, even if a comma still splits the text.
    TLines Explain;
};

// In the second case "and" cuts before "2 more than" and "but" cuts before "less than". That gives
// three records, and the last two both start with "AA is", since the verb is carried along when
// the new part has none. In the first case "equals" is already a verb, so only "the second digit"
// is carried.
const TSubjectCase SubjectCases[] = {
    {"a second verb takes the subject",
     {"the second digit is two more than the first and equals the sum of the third and fourth."},
     {{"the", "second", "digit", "is", "two", "more", "than", "the", "first"},
      {"the", "second", "digit", "equals", "the", "sum", "of", "the", "third", "and", "fourth"}},
     {"subject | and | the second digit"}},
    {"a second predicate takes the subject and the verb",
     {"AA is twice DD and 2 more than BB but less than CC."},
     {{"AA", "is", "twice", "DD"},
      {"AA", "is", "2", "more", "than", "BB"},
      {"AA", "is", "less", "than", "CC"}},
     {"subject | and | AA is", "subject | but | AA is"}},
    {"a phrase after a comma with no verb takes both from the phrase before",
     {"AA is more than 5, but less than 7."},
     {{"AA", "is", "more", "than", "5"}, {"AA", "is", "less", "than", "7"}},
     {"subject | but | AA is"}},
    {"and before the first verb, or before words that start no predicate, cuts nothing",
     {"the first and second digits is 9. AA is the sum of BB and CC."},
     {{"the", "first", "and", "second", "digits", "is", "9"},
      {"AA", "is", "the", "sum", "of", "BB", "and", "CC"}},
     {}},
    {"a predicate followed by a verb of its own is a clause of its own",
     {"AA is 3 and twice BB is CC."},
     {{"AA", "is", "3", "and", "twice", "BB", "is", "CC"}},
     {}},
    {"a phrase after a comma with a verb keeps its own subject",
     {"AA is 3, and less than BB is CC."},
     {{"AA", "is", "3"}, {"and", "less", "than", "BB", "is", "CC"}},
     {}},
};
} // namespace

TEST(SplitSentences, SharedSubjectsCarryTheSubjectIntoASecondPredicate) {
    for (const TSubjectCase& c : SubjectCases) {
        SCOPED_TRACE(c.Title);
        // A fresh state keeps one case's tables and records out of the next; the tables must be
        // loaded before the split that uses them.
        TParseState state;
        state.LoadTablesContent(SubjectTables);
        state.SplitSentences(c.Lines);
        std::vector<TLines> words;
        std::vector<TExplainEntry> explain;
        for (const TSentenceRec& rec : state.Sentences) {
            words.push_back(Words(rec));
            // WorkText holds the carried words too, each followed by a blank.
            std::string text;
            for (const std::string& w : words.back()) {
                text += w + " ";
            }
            EXPECT_EQ(rec.WorkText, text);
            // Entries are gathered in record order, so the expected lines follow the cuts from
            // left to right.
            explain.insert(explain.end(), rec.Explain.begin(), rec.Explain.end());
        }
        EXPECT_EQ(words, c.Words);
        EXPECT_EQ(EntryLines(explain), c.Explain);
    }
    // Without the sections nothing is carried.
    TParseState plain;
    // The comma splits by itself, so two records remain without SharedSubjects, but the second
    // keeps its "but" and gets no "AA is".
    plain.LoadTablesContent("[ClauseVerbs]\nis=\n[SharedPredicates]\nless than=\n");
    plain.SplitSentences({"AA is more than 5, but less than 7."});
    ASSERT_EQ(plain.Sentences.size(), 2u);
    EXPECT_EQ(Words(plain.Sentences[1]), (TLines{"but", "less", "than", "7"}));
}
