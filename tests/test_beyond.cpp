// Puzzles that go past what a digit program reads (digits struck off in
// turn, base-ten blocks, statements of which one is false, verse, a sum of
// parts of the number, people who lie): with the shipped tables each ends
// not solved, whatever the search finds for the phrases it could read, and
// the phrases it could not read are named.
#include <gtest/gtest.h>

#include "UShippedForm.h"

namespace {
struct TBeyondCase {
    const char* Kind;
    std::vector<std::string> Lines;
};

const TBeyondCase Cases[] = {
    {"digits struck off in turn",
     {"I have a five digit number. Remove its first digit and the four-digit number left is a "
      "multiple of 7.",
      "Then remove the last digit of what is left, and the three-digit number you get is prime.",
      "Every number you get this way is odd. What is my number?"}},
    {"base-ten blocks",
     {"Use 15 base ten blocks to show my three-digit number.",
      "4 of the blocks are hundreds "
      "blocks.",
      "There are twice as many ones blocks as tens blocks."}},
    {"one statement of several is false",
     {"Here are four statements about my three-digit number.",
      "It is even. It is a multiple of 5. Its digits add up to 10. It is greater than 500.",
      "Exactly one of the statements is false."}},
    {"verse",
     {"Three digits stand in a row,", "the first is twice the last, you know;",
      "the middle one is odd and small,", "and seven is the sum of all."}},
    {"parts of the number taken away and added",
     {"Take a four-digit number. Subtract the number formed by its last two digits from it,",
      "then add the number formed by its last digit. The result is 5940, and the digits of the "
      "number are all different."}},
    {"people who lie",
     {"Tom says my three-digit number is odd. Ann says that Tom is lying.",
      "Only one of them tells the truth, and the hundreds digit is 4 more than the units digit."}},
};
} // namespace

TEST(Beyond, PuzzlesPastADigitProgramEndNotSolved) {
    TShippedForm shipped;
    TForm1& form = shipped.Form;
    ASSERT_TRUE(form.TablesLoaded);
    for (const TBeyondCase& c : Cases) {
        SCOPED_TRACE(c.Kind);
        form.problem.Lines = c.Lines;
        const TExplainReport report = form.ExplainProblem();
        EXPECT_FALSE(report.LeftOut.empty()) << report.Summary;
        const TCommandResult solved = form.SolvebtnClick();
        ASSERT_EQ(solved.Problems.size(), 1u);
        const TVerdict verdict = solved.Problems[0].Verdict;
        EXPECT_NE(verdict, TVerdict::Solved) << solved.Problems[0].VerdictText();
        EXPECT_NE(verdict, TVerdict::SeveralSolutions) << solved.Problems[0].VerdictText();
    }
    EXPECT_TRUE(shipped.Host.Messages.empty());
}
