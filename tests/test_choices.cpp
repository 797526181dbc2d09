// Clauses that choose among the solutions ("the smallest such number", "the
// larger of the two"): only that number is listed, and a problem that
// states no count is tried at each count in turn. The shipped tables with
// and without their SolutionChoices section, and the search's own lines.
#include <gtest/gtest.h>

#include "UShippedForm.h"
#include "parse/UTextOps.h"

namespace {
// Each row holds a title, the problem and the one number to be listed. The numbers can be worked
// out by hand: four digits adding up to 30 need a first digit of at least 3, since the other three
// give at most 27, so the smallest is 3999. Without a stated count, 30 from different digits needs
// four of them, as 9 + 8 + 7 is only 24, which gives 6789; and six different digits add up to at
// least 15, so a sum of 10 allows five at most, 43210.
const TWordedProblem Problems[] = {
    {"smallest, the count between",
     "Find the smallest four-digit number whose digits add up to 30.", "3999"},
    {"largest in a question",
     "What is the largest three-digit number whose digits are all "
     "different and add up to 12?",
     "930"},
    {"a closing clause of its own",
     "I am a three-digit number. My digits add up to 12. My tens "
     "digit is odd. I am the smallest such number.",
     "138"},
    {"of all such numbers",
     "A four-digit number has digits that add up to 20. Its first digit is "
     "twice its last digit. Of all such numbers, give the largest one.",
     "8804"},
    {"the larger of the two",
     "My tens digit is greater than 7. My digits add up to 10. I am the "
     "larger of the two that fit.",
     "91"},
    {"no count, the smallest: tried from one digit up",
     "What is the smallest number whose digits add up to 30 and are all different?", "6789"},
    {"no count, the largest: tried from nine digits down",
     "Find the largest number whose digits are all different and add up to 10.", "43210"},
    {"no count, the lowest possible value",
     "My digits add up to 25. Each of my digits is odd. What is the lowest possible value of me?",
     "799"},
};

// Ends each line of the memo with a line break, the last one too, so that a searched text that
// closes with a line break matches only up to the end of a line.
std::string DisplayText(const TForm1& form) {
    std::string text;
    for (const std::string& line : form.SentenceDisplayMemo.Lines) {
        text += line + "\n";
    }
    return text;
}
} // namespace

TEST(SolutionChoices, TheShippedTablesListOnlyTheNumberAsked) {
    ExpectReadWholeAndSolved(Problems);
}

TEST(SolutionChoices, WithoutTheSectionNoProblemHasJustItsNumber) {
    ExpectNoneSolvedWithout("SolutionChoices", Problems);
}

TEST(SolutionChoices, TheTraceAndExplainSayWhatWasChosenAndWhichCountsWereTried) {
    TShippedForm shipped;
    TForm1& form = shipped.Form;
    // The counts from 9 down to 6 fail because six different digits add up to at least 0 + 1 + 2 +
    // 3 + 4 + 5 = 15; five can give exactly 10, so the trying ends there.
    form.problem.Lines = {
        "Find the largest number whose digits are all different and add up to 10."};
    const TCommandResult solved = form.SolvebtnClick();
    ASSERT_EQ(solved.Problems.size(), 1u);
    EXPECT_EQ(solved.Problems[0].Verdict, TVerdict::Solved);
    const std::string display = DisplayText(form);
    for (const char* line :
         {"No phrase states the digit count: the counts are tried from 9 down, for the largest "
          "number\n",
          "With 9 digits: no number meets every clause\n",
          "With 6 digits: no number meets every clause\n",
          "No phrase states the digit count: the problem is read with 5 digits\n",
          "Of the numbers that meet every clause, only the largest is listed: \"Find the largest "
          "number\" in sentence #1\n"}) {
        EXPECT_TRUE(Contains(display, line)) << line << display;
    }
    // The capital letter matters: the line about the count that was kept holds "with 5 digits" in
    // lower case, while the lines of the failed counts open with a capital.
    EXPECT_FALSE(Contains(display, "With 5 digits")) << display;

    form.problem.Lines = {"A four-digit number has digits that add up to 20. Its first digit is "
                          "twice its last digit. I am the largest such number."};
    const TExplainReport report = form.ExplainProblem();
    std::string lines;
    for (const std::string& line : report.Lines) {
        lines += line + "\n";
    }
    EXPECT_TRUE(Contains(lines, "Sentence #3: chooses among the solutions, skipped\n")) << lines;
    EXPECT_TRUE(Contains(lines, "  choice:       I am the largest such number -> largest of the "
                                "solutions\n"))
        << lines;
}

TEST(SolutionChoices, NumbersInsideTheProblemAndTwoChoicesThatDisagreeChooseNothing) {
    struct TCase {
        const char* Problem;
        TSolutionChoice Choice;
        bool NotRead; // a phrase is left not read
    };
    // In the first three rows the size word belongs to a number or digit inside the problem, so
    // the choice stays at All. In the last, sentence #2 asks for the smallest and sentence #3 for
    // the largest: the first one holds and the later one is left not read.
    const TCase cases[] = {
        {"Find a three-digit number. The largest number formed by its digits is 931.",
         TSolutionChoice::All, false},
        {"Find a three-digit number. The smallest digit is 2. At least one digit is 5.",
         TSolutionChoice::All, false},
        {"Find a three-digit number. Its smallest 2-digit number made of its digits is 13.",
         TSolutionChoice::All, false},
        {"Find a three-digit number whose digits add up to 9. Give the smallest one. It is the "
         "largest such number.",
         TSolutionChoice::Smallest, true},
    };
    TShippedForm shipped;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Problem);
        shipped.Form.problem.Lines = {c.Problem};
        const TExplainReport report = shipped.Form.ExplainProblem();
        EXPECT_EQ(shipped.Form.SolutionChoice, c.Choice);
        if (c.NotRead) {
            ASSERT_FALSE(report.LeftOut.empty()) << report.Summary;
            // LeftOut holds sentence numbers counted from 1 and Verdicts is indexed from 0, hence
            // the minus one. The last number left out is that of the later choice, whose heading
            // names the earlier sentence.
            EXPECT_EQ(
                report.Verdicts[static_cast<std::size_t>(report.LeftOut.back() - 1)].Heading(),
                "not read: asks for the largest number, and sentence #2 for the smallest");
            const TCommandResult solved = shipped.Form.SolvebtnClick();
            EXPECT_NE(solved.Problems[0].Verdict, TVerdict::Solved);
        }
    }
}
