// The number named by one letter ("a number N", "let n be a four-digit
// number"): the letter reads as the number in every phrase, and a numeral
// written against it ("4N") as that many times the number. The shipped
// tables with and without their NumberLetters section, and the explain
// entries.
#include <gtest/gtest.h>

#include "UShippedForm.h"
#include "parse/UTextOps.h"

namespace {
const TWordedProblem Problems[] = {
    {"let n be, the result is n reversed",
     "Let n be a four-digit number. When n is multiplied by 4, the result is n written backwards.",
     "2178"},
    {"a number N, then N alone",
     "There is a five-digit number N. N multiplied by 4 gives the number with its digits reversed.",
     "21978"},
    {"a numeral against the letter",
     "A number N has five digits. 9N is N written backwards. Find N.", "10989"},
    {"an integer n, the number n again",
     "Consider a four-digit integer n. When n is multiplied by 9, the result is the number n with "
     "its digits reversed.",
     "1089"},
    {"the letter in a choice, squared",
     "Find the smallest four-digit number N such that N squared is greater than 40000000.", "6325"},
    {"a digit of x",
     "Let x be a three-digit number. The sum of the digits of x is 12. x is divisible by 4. x is "
     "greater than 800. The tens digit of x is odd.",
     "912"},
};

} // namespace

TEST(NumberLetters, TheShippedTablesReadTheLetterAsTheNumber) {
    ExpectReadWholeAndSolved(Problems);
}

TEST(NumberLetters, WithoutTheSectionNoProblemHasJustItsNumber) {
    ExpectNoneSolvedWithout("NumberLetters", Problems);
}

TEST(NumberLetters, ExplainShowsEachLetterReadAndWordsAreNoNames) {
    struct TCase {
        const char* Problem;
        const char* Letter; // the letter found, or "" for none
        std::vector<std::string> Entries;
    };
    const TCase cases[] = {
        {"A number N has five digits. 9N is N written backwards.",
         "N",
         {"  number letter: N -> (the number named)",
          "  number letter: 9N -> 9 times all digits "
          "together",
          "  number letter: N -> all digits together"}},
        // "I", "A" and "a" are words: never the number's name.
        {"I am thinking of a number I. It has three digits. I am odd.", "", {}},
        {"Think of a number A. It has three digits. A is odd.", "", {}},
        // a letter in small type keeps its case: "N" is not "n"
        {"Let n be a three-digit number. N is odd.", "n", {}},
    };
    TShippedForm shipped;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Problem);
        shipped.Form.problem.Lines = {c.Problem};
        const TExplainReport report = shipped.Form.ExplainProblem();
        EXPECT_EQ(shipped.Form.NumberLetter, c.Letter);
        std::string lines;
        for (const std::string& line : report.Lines) {
            lines += line + "\n";
        }
        for (const std::string& entry : c.Entries) {
            EXPECT_TRUE(Contains(lines, entry + "\n")) << entry << "\n" << lines;
        }
        if (*c.Letter == '\0') {
            EXPECT_FALSE(Contains(lines, "number letter:")) << lines;
        }
    }
}
