// Wordings of the shipped tables that people use for one digit against
// another and for the number changed: a fraction of a digit, a digit so much
// above another without a verb, the digits reversed and what becomes of the
// number, how many of a given digit the number holds, a relative clause
// about the digit just named. Each short problem is read whole by explain
// and solved with exactly its number.
#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"

namespace {
const std::string ShippedTables = std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini";

struct TWordedProblem {
    const char* Kind;
    const char* Problem;
    const char* Answer;
};

const TWordedProblem Problems[] = {
    {"a fraction of a digit as a term, after a which",
     "What three-digit number has its first digit two less than its last digit, which is one "
     "more than one third of the middle digit? The middle digit is 9.",
     "294"},
    {"two thirds of a digit, a digit above another without a verb",
     "A three-digit number has Digit 1 three greater than Digit 2. Digit 2 is two thirds of "
     "Digit 3. Digit 3 is 6.",
     "746"},
    {"a fraction of a digit without a verb",
     "A two digit number has a first digit one third of its second digit. The sum of its digits "
     "is 8.",
     "26"},
    {"the digits reversed, the original number less by so much",
     "A two digit number has digits that add up to 11. If you reverse its digits the original "
     "number will be less by 27.",
     "47"},
    {"the digits reversed after a comma, the number greater by so much",
     "A two digit number has digits that add up to 11. If we reverse the digits, the number "
     "would be greater by 45.",
     "38"},
    {"a single digit reversed, the number smaller by so much",
     "The sum of the digits of a two digit number is 9. When you reverse its digit the number is "
     "smaller by 63.",
     "81"},
    {"each digit how many of a digit the number holds",
     "The first digit of a four-digit number tells how many zeros there are in the number. The "
     "second digit shows how many ones the number has. The third digit is how many twos are in "
     "the number. The fourth digit counts how many threes appear in it. The first digit is 1.",
     "1210"},
    {"the number formed by reversing the digits",
     "A two-digit number has digits that add up to 13. The number formed by reversing the digits "
     "is 9 more than the original number.",
     "67"},
    {"the number obtained by reversing the digits, a value",
     "A two-digit number has digits that add up to 10. The number obtained by reversing its "
     "digits is 73.",
     "37"},
    {"reversing the digits increases the number",
     "A two-digit number has digits that add up to 11. Reversing the digits increases the number "
     "by 63.",
     "29"},
    {"the reversed number",
     "A two-digit number has digits that add up to 5. The reversed number is 9 more than the "
     "number.",
     "23"},
    {"the digits reversed, the result",
     "A two-digit number has digits that add up to 12. If the digits are reversed the result is "
     "84.",
     "48"},
    {"a relative clause about the digit just named",
     "In a three-digit number the first digit is 2 less than the last digit which is twice the "
     "middle digit. The middle digit is 3.",
     "436"},
    {"relative clauses in a row, after a digit and after a numbered digit",
     "A three digit number has its hundreds digit 2 less than its units digit which is twice "
     "Digit 2 which is 4.",
     "648"},
    {"a relative clause after the whole number stays with it",
     "I am a three-digit number which is a multiple of 7. My hundreds digit is 1 and my tens "
     "digit is 0.",
     "105"},
};
} // namespace

TEST(Wordings, ReadWholeAndSolvedWithTheirNumber) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", ReadFile(ShippedTables));
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    ASSERT_TRUE(form.TablesLoaded);
    form.Stopfirst = false;
    for (const TWordedProblem& p : Problems) {
        SCOPED_TRACE(p.Kind);
        form.problem.Lines = {p.Problem};
        const TExplainReport report = form.ExplainProblem();
        EXPECT_TRUE(report.LeftOut.empty()) << report.Summary;
        EXPECT_TRUE(report.Fault.empty()) << report.Fault;
        const TCommandResult solved = form.SolvebtnClick();
        ASSERT_EQ(solved.Problems.size(), 1u);
        EXPECT_EQ(solved.Problems[0].Solutions, std::vector<std::string>{p.Answer});
    }
    EXPECT_TRUE(host.Messages.empty());
}
