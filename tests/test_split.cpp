#include <gtest/gtest.h>

#include "parse/UParseState.h"

namespace {
using TLines = std::vector<std::string>;

std::vector<std::string> Words(const TSentenceRec& rec) {
    std::vector<std::string> out;
    for (int i = 0; i < rec.Words.Count(); ++i) {
        out.push_back(rec.Words[i]);
    }
    return out;
}

struct TExpectedRec {
    std::string RawText;
    std::string WorkText;
    TLines Words;
    bool IsComment;
};

void ExpectSplit(const TLines& lines, const std::vector<TExpectedRec>& expected) {
    TParseState state;
    state.ProblemNames.Add("stale");
    state.SplitSentences(lines);
    EXPECT_TRUE(state.ProblemNames.Empty());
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

TEST(SplitSentences, PhrasesEndWhereAMarkFollowsAWord) {
    ExpectSplit({"Find a five-digit number.", "The first digit is 3"},
                {{"Find a five-digit number.",
                  "Find a five digit number ",
                  {"Find", "a", "five", "digit", "number"},
                  false},
                 {"The first digit is 3 ",
                  "The first digit is 3 ",
                  {"The", "first", "digit", "is", "3"},
                  false}});
    ExpectSplit({"a ,b"}, {{"a b ", "a b ", {"a", "b"}, false}});
    ExpectSplit({"a,, b"}, {{"a,", "a ", {"a"}, false}, {"b ", "b ", {"b"}, false}});
    ExpectSplit({"2.5"}, {{"2.", "2 ", {"2"}, false}, {"5 ", "5 ", {"5"}, false}});
    ExpectSplit({"-3"}, {{"3 ", "3 ", {"3"}, false}});
    ExpectSplit({"year's \"x\" (y) a/b\tc"}, {{"year's \"x\" (y) a/b\tc ",
                                               "year's \"x\" (y) a/b\tc ",
                                               {"year's", "\"x\"", "(y)", "a/b\tc"},
                                               false}});
}

TEST(SplitSentences, CommentsRunToTheNextMark) {
    ExpectSplit({"// note, more"},
                {{"// note,", "// note ", {}, true}, {"more ", "more ", {"more"}, false}});
    ExpectSplit({"// no mark here", "AA is 3."},
                {{"// no mark here AA is 3.", "// no mark here AA is 3 ", {}, true}});
    ExpectSplit({"/x is 3."}, {{"/x is 3.", "/x is 3 ", {"/x", "is", "3"}, false}});
}

TEST(SplitSentences, NothingButDelimitersGivesNoRecords) {
    for (const TLines& lines : {TLines{}, TLines{""}, TLines{" , . -", "", "?!;"}}) {
        TParseState state;
        state.SplitSentences(lines);
        EXPECT_TRUE(state.Sentences.empty());
    }
}

TEST(SplitSentences, SplittingAgainGivesTheSameRecords) {
    for (const TLines& lines : {TLines{"one phrase only"}, TLines{"a, b. c?", "d"}}) {
        TParseState once;
        once.SplitSentences(lines);
        TParseState twice;
        twice.SplitSentences(lines);
        twice.SplitSentences(lines);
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
    EXPECT_EQ(state.ProblemText, " ab  c");
}

TEST(NextWord, TakesOneWordAndItsDelimiter) {
    std::string remainder = ",, two-words, end";
    char delimiter = '#';
    std::string word;
    NextWord(remainder, SplitDelimiters, delimiter, word);
    EXPECT_EQ(word, "two");
    EXPECT_EQ(delimiter, '-');
    EXPECT_EQ(remainder, "words, end ");
    NextWord(remainder, WordDelimiters, delimiter, word);
    EXPECT_EQ(word, "words");
    EXPECT_EQ(delimiter, ',');

    std::string onlyDelimiters = " ;, ";
    delimiter = '#';
    NextWord(onlyDelimiters, WordDelimiters, delimiter, word);
    EXPECT_EQ(word, "");
    EXPECT_EQ(onlyDelimiters, "");
    EXPECT_EQ(delimiter, '#') << "left alone when no word is found";
}

TEST(NextWord, ScannerGivesWhatRepeatedCallsGive) {
    const std::string texts[] = {"", "a", "a. b, c", "  x--y!! z ", "end.", "-a-b-", "q?"};
    for (const std::string& text : texts) {
        for (const TCharSet* set : {&WordDelimiters, &SplitDelimiters}) {
            std::vector<std::pair<std::string, char>> byCalls;
            std::string remainder = text;
            do {
                char delimiter = '#';
                std::string word;
                NextWord(remainder, *set, delimiter, word);
                if (!word.empty()) {
                    byCalls.emplace_back(word, delimiter);
                }
            } while (!remainder.empty());
            std::vector<std::pair<std::string, char>> byScanner;
            TWordScanner scanner(text, *set);
            std::string_view word;
            char delimiter = '#';
            while (scanner.Next(word, delimiter)) {
                byScanner.emplace_back(std::string(word), delimiter);
            }
            EXPECT_EQ(byCalls, byScanner) << "'" << text << "'";
        }
    }
}
