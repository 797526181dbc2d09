// The digit search, run through TForm1 on equations written straight into
// the sentence records, in both evaluation modes; then the search by digit
// prefix against the plain enumeration on generated problems.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "URunProcess.h"
#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "eval/UTEval.h"
#include "search/UEquationText.h"
#include "search/USearch.h"

namespace {

// A scripted host that also writes down, in one ordered log, every box with
// the number of display lines at that moment and whether the hourglass was
// up, so two runs can be compared event by event.
class TRecordingHost : public TScriptedHost {
public:
    // Confirm reads the line count through this pointer, so it must be set to the form's display
    // lines before a search that may ask a question. ShowMessage does not use it.
    const TLines* Display = nullptr;
    TLines Log;
    // Runs in step with the Confirm calls: one entry per question, holding BusyDepth at that
    // moment. Messages add nothing here, so the indices match the confirm entries of Log and not
    // Log as a whole.
    std::vector<int> BusyAtBox;

    // The entry is written before the base class answers, so the log shows the state in which the
    // question came up. With one line on the display it begins "confirm after 1: ", which lets a
    // test prove that no solution was listed before the question.
    bool Confirm(const std::string& text) override {
        Log.push_back("confirm after " + std::to_string(Display->size()) + ": " + text);
        BusyAtBox.push_back(BusyDepth);
        return TScriptedHost::Confirm(text);
    }
    void ShowMessage(const std::string& text) override {
        Log.push_back("message: " + text);
        TScriptedHost::ShowMessage(text);
    }
};

struct TProblem {
    // Set apart from the number of digit variables on purpose: a problem may have two digits and
    // three digit variables, and then the third one gets no digit.
    int DigitCount;
    TLines Names;
    TLines WorkTexts; // one sentence record each
    // The digit variables from the first digit on; the names in the order
    // given when left empty.
    TLines DigitVars = {};
};

const TLines FiveNames = {"AA", "BB", "CC", "DD", "EE"};
const TLines SixNames = {"AA", "BB", "CC", "DD", "EE", "FF"};

// The question box about a side that cannot be evaluated.
std::string Question(int sentence, const std::string& error) {
    return "Sentence #" + std::to_string(sentence) + ": " + error +
           "\n\nOK: search on, passing over this side.\nCancel: do not search.";
}

// The one question about several sides: the first few listed, the rest counted.
std::string Question(const std::vector<std::pair<int, std::string>>& listed, std::size_t more) {
    // Each listed side ends its own line and the return adds one more line break, so a blank line
    // separates the list from the two choices. The closing words say "these sides" where the
    // overload for one side says "this side", so the two forms are not interchangeable even for a
    // list of one.
    std::string text;
    for (const auto& [sentence, error] : listed) {
        text += "Sentence #" + std::to_string(sentence) + ": " + error + "\n";
    }
    if (more > 0) {
        text += "... and " + std::to_string(more) + " more\n";
    }
    return text + "\nOK: search on, passing over these sides.\nCancel: do not search.";
}

// Replaces the sentences, names, digit variables and digit count of the form and leaves its
// switches, display and last outcome alone. A test can therefore load one problem after another
// into the same form, but must clear the display itself when it compares the whole of it.
void LoadProblem(TForm1& form, const TProblem& problem) {
    form.Sentences.clear();
    for (const std::string& text : problem.WorkTexts) {
        TSentenceRec record;
        record.WorkText = text;
        form.Sentences.push_back(record);
    }
    form.ProblemNames.Clear();
    for (const std::string& name : problem.Names) {
        form.ProblemNames.Add(name);
    }
    const TLines& digitVars = problem.DigitVars.empty() ? problem.Names : problem.DigitVars;
    // Without this a problem with three digit variables, loaded after one with five, would keep
    // the old fourth and fifth names.
    form.DigitVarNames.fill("");
    // Slot 0 stays empty, so the index of a variable is its digit position: of AA to EE, AA lands
    // in slot 1 and EE in slot 5. The second condition keeps the write inside the fixed array, and
    // names beyond its end are dropped without notice.
    for (std::size_t k = 0; k < digitVars.size() && k + 1 < form.DigitVarNames.size(); ++k) {
        form.DigitVarNames[k + 1] = digitVars[k];
    }
    form.DigitCount = problem.DigitCount;
}

} // namespace

// The test names say the mode; found by argument lookup beside the type.
void PrintTo(TSearchMode mode, std::ostream* os) {
    *os << (mode == TSearchMode::Compiled ? "Compiled" : "Interpreted");
}

namespace {

class TSearchTest : public ::testing::TestWithParam<TSearchMode> {
protected:
    // Members are constructed in the order of declaration, and Form is given Host in its
    // initializer, so Host has to come first. Destruction runs the other way round, which keeps
    // Host alive until Form is gone.
    TRecordingHost Host;
    TForm1 Form{Host, "/nonexistent-program-dir/"};

    // The pointer goes to the Lines object itself, so it stays right when a test clears the
    // display or assigns new lines to it. The mode is taken from the test parameter, which makes
    // each TEST_P body run once compiled and once interpreted.
    TSearchTest() {
        Host.Display = &Form.SentenceDisplayMemo.Lines;
        Form.SearchMode = GetParam();
    }

    void Load(const TProblem& problem) { LoadProblem(Form, problem); }
    const TLines& Display() const { return Form.SentenceDisplayMemo.Lines; }
};

// The lines of one listed solution: name i shows digit i of the number.
TLines SolutionLines(int number, const TLines& names, const std::string& digits) {
    TLines lines = {"", "--------------------", "Solution #" + std::to_string(number)};
    for (std::size_t i = 0; i < names.size(); ++i) {
        lines.push_back(names[i] + "=" + (i < digits.size() ? digits.substr(i, 1) : ""));
    }
    return lines;
}

// Joins the solution blocks, numbered from 1 in the order given, and adds the closing line when
// asked. No numbers and no closing line give an empty list, which is how a test says that the
// search displayed nothing.
TLines Listing(const TLines& names, const std::vector<std::string>& numbers, bool closed) {
    TLines lines;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const TLines one = SolutionLines(static_cast<int>(i) + 1, names, numbers[i]);
        lines.insert(lines.end(), one.begin(), one.end());
    }
    if (closed) {
        lines.push_back("Probable parsing error, only first 10 solutions shown");
    }
    return lines;
}

// Numbers(10003, 10, 10) gives 10003, 10013 and so on up to 10093. The count is the length of the
// list and not its upper bound.
std::vector<std::string> Numbers(int from, int step, int count) {
    std::vector<std::string> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(std::to_string(from + i * step));
    }
    return numbers;
}

// An exponent of zero or below leaves the starting value 1, as the case 10 to the -1 shows. Two to
// the 63rd does not fit a signed 64-bit number and comes out as the smallest one. Ten to the 19th
// fits only unsigned, so its wrapped value is negative.
TEST(IntPower, MultipliesExponentTimesAndWrapsIn64Bits) {
    struct TCase {
        std::int64_t Base, Exponent, Expected;
    };
    const TCase cases[] = {
        {10, 4, 10000},
        {10, 5, 100000},
        {10, 0, 1},
        {10, -1, 1},
        {-2, 3, -8},
        {2, 63, INT64_MIN},
        {10, 19, static_cast<std::int64_t>(10000000000000000000ull)}, // wrapped
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(IntPower(c.Base, c.Exponent), c.Expected) << c.Base << "^" << c.Exponent;
    }
}

// The cut is made once, at the leftmost relation, and the remainder goes to the right side unread:
// "AA = BB = CC" gives "BB = CC" there. Both sides lose their outer blanks. A two-character
// relation counts only when its characters touch and stand in the known order, so "=<" is an
// equals sign followed by "< BB". A side may be empty, but a text without a relation gives no
// equation.
TEST(SplitEquation, CutsAtTheFirstEqualsOrAtTheFirstRelation) {
    struct TCase {
        const char* Text;
        bool IsEquation;
        const char* Left;
        TRelation Relation;
        const char* Right;
    };
    const TCase cases[] = {
        {"AA = EE - 2 ", true, "AA", TRelation::Equal, "EE - 2"},
        {"AA = BB = CC ", true, "AA", TRelation::Equal, "BB = CC"},
        {"no relation here ", false, "", TRelation::Equal, ""},
        {"", false, "", TRelation::Equal, ""},
        {"AA < BB ", true, "AA", TRelation::Less, "BB"},
        {"AA > BB + 1 ", true, "AA", TRelation::Greater, "BB + 1"},
        {"AA <= BB ", true, "AA", TRelation::LessEqual, "BB"},
        {"AA >= BB ", true, "AA", TRelation::GreaterEqual, "BB"},
        {"AA <> BB ", true, "AA", TRelation::NotEqual, "BB"},
        {"AA<>BB", true, "AA", TRelation::NotEqual, "BB"},
        // The first relation from the left, whichever it is.
        {"AA = BB < CC ", true, "AA", TRelation::Equal, "BB < CC"},
        {"AA < BB = CC ", true, "AA", TRelation::Less, "BB = CC"},
        {"AA =< BB ", true, "AA", TRelation::Equal, "< BB"},
        {"AA => BB ", true, "AA", TRelation::Equal, "> BB"},
        {"AA < = BB ", true, "AA", TRelation::Less, "= BB"},
        {"AA >> BB ", true, "AA", TRelation::Greater, "> BB"},
        {"< AA ", true, "", TRelation::Less, "AA"},
        {"AA >", true, "AA", TRelation::Greater, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // The 4 is an arbitrary sentence number. It must come back unchanged in the result, since
        // the search uses such numbers to say which sentence an error belongs to.
        const std::optional<TEquationText> equation = SplitEquation(c.Text, 4);
        // A mismatch here ends the whole test and not only the current case, because ASSERT
        // returns from the test body.
        ASSERT_EQ(equation.has_value(), c.IsEquation);
        if (equation) {
            EXPECT_EQ(equation->Left, c.Left);
            EXPECT_EQ(equation->Right, c.Right);
            EXPECT_EQ(equation->Relation, c.Relation);
            EXPECT_EQ(equation->Sentence, 4);
        }
    }
}

// The first sentence has no relation and so puts no condition on the number. With AA = 1 the
// second one needs EE = 3, and DD then counts up, so the solutions are ten apart: 10003 to 10093.
// The tenth solution ends the search, which is what the closing line reports.
TEST_P(TSearchTest, ListsTheFirstTenSolutionsInOrderAndSaysWhyItStopped) {
    Form.Stopfirst = false;
    Load({5, FiveNames, {"Find a five digit number ", "AA = EE - 2 "}});
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_EQ(Display(), Listing(FiveNames, Numbers(10003, 10, 10), true));
    // The hourglass goes up once for the whole search, and a depth of 0 afterwards shows that it
    // was taken down again.
    EXPECT_EQ(Host.BusyShown, 1);
    EXPECT_EQ(Host.BusyDepth, 0);
    EXPECT_EQ(Form.LastSearch.Solutions, 10);
    EXPECT_EQ(Form.LastSearch.SolutionDigits, Numbers(10003, 10, 10));
}

// An end at the first solution is a wanted end, so there is no closing line, and the outcome
// counts as neither cancelled nor faulty.
TEST_P(TSearchTest, StopfirstEndsAtTheFirstSolution) {
    Form.Stopfirst = true;
    Load({5, FiveNames, {"AA = EE - 2 "}});
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_EQ(Display(), Listing(FiveNames, {"10003"}, false));
    EXPECT_EQ(Form.LastSearch.Solutions, 1);
    EXPECT_EQ(Form.LastSearch.SolutionDigits, (TLines{"10003"}));
    EXPECT_FALSE(Form.LastSearch.Cancelled);
    EXPECT_TRUE(Form.LastSearch.SideErrors.empty());
}

TEST_P(TSearchTest, SolutionCountsAroundTheLimit) {
    struct TCase {
        const char* Title;
        TProblem Problem;
        bool Stopfirst;
        std::vector<std::string> Numbers;
        bool Closed;
    };
    // Where only EE is free there are exactly ten numbers, 99990 to 99999, and the closing line
    // still appears: the search stops on reaching ten and does not look for an eleventh. With DD =
    // 2 * EE only EE from 0 to 4 leaves DD a single digit, which gives five numbers and no closing
    // line. For six digits, AA and BB are 9 and the lowest CC, DD and EE are 0, so FF is 9 and the
    // first number is 990009.
    const TCase cases[] = {
        {"exactly ten still closes the listing",
         {5, FiveNames, {"AA = 9 ", "BB = 9 ", "CC = 9 ", "DD = 9 "}},
         false,
         Numbers(99990, 1, 10),
         true},
        {"fewer than ten end without the line",
         {5, FiveNames, {"AA = 9 ", "BB = 9 ", "CC = 9 ", "DD = 2 * EE "}},
         false,
         {"99900", "99921", "99942", "99963", "99984"},
         false},
        {"no equation: every candidate passes",
         {5, FiveNames, {"no equation here ", ""}},
         false,
         Numbers(10000, 1, 10),
         true},
        {"no equation with Stopfirst", {5, FiveNames, {}}, true, {"10000"}, false},
        {"no solution at all", {5, FiveNames, {"AA = 10 "}}, false, {}, false},
        {"an equation without digits that holds",
         {5, FiveNames, {"2 = 1 + 1 ", "AA = EE - 2 "}},
         true,
         {"10003"},
         false},
        {"an equation without digits that fails",
         {5, FiveNames, {"AA = EE - 2 ", "2 = 3 "}},
         false,
         {},
         false},
        {"six digits",
         {6, SixNames, {"AA = 9 ", "BB = AA ", "FF = 9 - EE "}},
         true,
         {"990009"},
         false},
        {"one digit", {1, {"AA"}, {"AA > 6 "}}, false, {"7", "8", "9"}, false},
        {"single precision: 0.1 + 0.2 = 0.3",
         {5, FiveNames, {"AA / 10 + BB / 10 = CC / 10 ", "AA = 1 ", "BB = 2 "}},
         false,
         Numbers(12300, 1, 10),
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        // The cases share one form and the search appends to its display, so lines left by the
        // case before would be compared too.
        Form.SentenceDisplayMemo.Lines.clear();
        Form.Stopfirst = c.Stopfirst;
        Load(c.Problem);
        // The return value says whether at least one number was found. It says nothing on why the
        // search ended, since a full listing and a stop at the first solution both give true.
        EXPECT_EQ(Form.SearchSolutions(), !c.Numbers.empty());
        EXPECT_EQ(Display(), Listing(c.Problem.Names, c.Numbers, c.Closed));
        EXPECT_EQ(Form.LastSearch.SolutionDigits, c.Numbers);
    }
}

// A one-digit number runs from 1 to 9, because the first digit is never 0, so each list shows the
// whole set that a relation lets through. In "3 < AA * 2 - 3" the double of AA must be above 6,
// which leaves 4 to 9. The thirds show that both sides are rounded alike: 1 / 3 equals itself and
// is not less than itself.
TEST_P(TSearchTest, EachRelationComparesTheTwoValuesExactly) {
    struct TCase {
        const char* Text;
        std::vector<std::string> Numbers;
    };
    const TCase cases[] = {
        {"AA < 3 ", {"1", "2"}},
        {"AA > 7 ", {"8", "9"}},
        {"AA <= 2 ", {"1", "2"}},
        {"AA >= 8 ", {"8", "9"}},
        {"AA <> 5 ", {"1", "2", "3", "4", "6", "7", "8", "9"}},
        {"3 < AA * 2 - 3 ", {"4", "5", "6", "7", "8", "9"}},
        {"AA / 3 < 1 / 3 ", {}},
        {"AA / 3 <= 1 / 3 ", {"1"}},
        {"AA / 3 <> 1 / 3 ", {"2", "3", "4", "5", "6", "7", "8", "9"}},
        // 0.1 + 0.2 is 0.3 in single precision, and 0.3 is more than 0.29999998.
        {"AA / 10 + 0.2 <= 0.3 ", {"1"}},
        {"AA / 10 + 0.2 > 0.29999998 ", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        // A relation whose sides cannot both be evaluated is passed over.
        {"AA < BB = CC ", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    Form.Stopfirst = false;
    // The last case has a side that cannot be evaluated, which would bring up a question outside
    // batch mode. Batch mode passes over that side without asking.
    Form.BatchMode = true;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Form.SentenceDisplayMemo.Lines.clear();
        Load({1, {"AA"}, {c.Text}});
        EXPECT_EQ(Form.SearchSolutions(), !c.Numbers.empty());
        EXPECT_EQ(Form.LastSearch.SolutionDigits, c.Numbers);
    }
}

// The counts 0, -1, 10 and 18 are all refused, with the same message and in batch mode as well.
// The second equation names the unknown ZZ, so the absence of a question shows that the digit
// count is checked before the sides are.
TEST_P(TSearchTest, WithoutADigitCountNothingIsTried) {
    struct TCase {
        int DigitCount;
        bool Batch;
    };
    const TCase cases[] = {{0, false}, {0, true}, {-1, false}, {10, false}, {10, true}, {18, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.DigitCount);
        Form.BatchMode = c.Batch;
        Form.Stopfirst = false;
        // This line stands for what is on the display before the search. The message must be added
        // after it and must not replace it.
        Form.SentenceDisplayMemo.Lines = {"the trace"};
        Host.Confirmations.clear();
        Load({c.DigitCount, {"AA", "BB"}, {"AA = BB + 3 ", "ZZ = 1 "}});
        EXPECT_FALSE(Form.SearchSolutions());
        EXPECT_EQ(Display(),
                  (TLines{"the trace", "No phrase states how many digits the number has"}));
        EXPECT_TRUE(Host.Confirmations.empty());
        EXPECT_EQ(Form.LastSearch.Solutions, 0);
        EXPECT_EQ(Host.BusyDepth, 0);
    }
}

// A digit reaches a variable by its place in DigitVarNames, while the lines are displayed in the
// order of the form's name list. In the first case ZZ, YY and XX take the digits of 123, yet XX=3
// is displayed first. Tom is in the name list only, so he counts as 0 in "AA = Tom + 2", which
// makes AA 2. An unnamed middle position still takes part: AA = 2 and CC = 7 stand for 207.
TEST_P(TSearchTest, DigitsGoToTheDigitVariablesByPosition) {
    struct TCase {
        const char* Title;
        TProblem Problem;
        TLines Expected; // the lines of the first solution
    };
    const TCase cases[] = {
        {"digit variables that sort against their order",
         {3, {"ZZ", "YY", "XX"}, {"ZZ = 1 ", "YY = ZZ + 1 ", "XX = YY + 1 "}, {"ZZ", "YY", "XX"}},
         {"", "--------------------", "Solution #1", "XX=3", "YY=2", "ZZ=1"}},
        {"a name that is no digit variable keeps 0 and shows no digit",
         {3, {"AA", "BB", "CC", "Tom"}, {"AA = Tom + 2 ", "CC = BB + 4 "}, {"AA", "BB", "CC"}},
         {"", "--------------------", "Solution #1", "AA=2", "BB=0", "CC=4", "Tom="}},
        {"an empty name gets no digit",
         {3, {"", "AA", "BB", "CC"}, {"AA = 2 ", "CC = 7 "}, {"AA", "BB", "CC"}},
         {"", "--------------------", "Solution #1", "=", "AA=2", "BB=0", "CC=7"}},
        {"a digit position without a name is still part of the number",
         {3, {"AA", "CC"}, {"AA = 2 ", "CC = 7 "}, {"AA", "", "CC"}},
         {"", "--------------------", "Solution #1", "AA=2", "CC=7"}},
        {"the digit names are found ignoring case",
         {2, {"aa", "BB"}, {"AA = 2 ", "bb = 7 "}, {"AA", "bb"}},
         {"", "--------------------", "Solution #1", "aa=2", "BB=7"}},
        {"fewer digits than digit variables",
         {2, {"AA", "BB", "CC"}, {"BB = 4 "}, {"AA", "BB", "CC"}},
         {"", "--------------------", "Solution #1", "AA=1", "BB=4", "CC="}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        Form.SentenceDisplayMemo.Lines.clear();
        Load(c.Problem);
        // Stopfirst is not set in this test, although cases such as "BB = 4" have several
        // solutions. The expected lines hold one solution, so the test relies on a new form
        // stopping at the first.
        EXPECT_TRUE(Form.SearchSolutions());
        EXPECT_EQ(Display(), c.Expected);
    }
}

// A division by zero or an overflow belongs to one candidate and its equation, unlike a text that
// can never be evaluated. The candidate is dropped, no question is asked and the search goes on.
TEST_P(TSearchTest, AnArithmeticFaultMakesTheEquationFalseForThatCandidate) {
    struct TCase {
        const char* Title;
        TLines WorkTexts;
        std::vector<std::string> Numbers;
        bool Closed;
    };
    // In "AA = 10 / BB" the value BB = 0 faults, and a first digit of 1 would need BB = 10, so the
    // first solution has AA = 2 and BB = 5, hence 25000. The products of the overflow case and the
    // constant 1e39 are beyond single precision, so no candidate can pass. In the last case DD = 1
    // faults, which removes 10013 and brings in 10103 as the tenth number.
    const TCase cases[] = {
        {"10 / BB has solutions past BB = 0", {"AA = 10 / BB "}, Numbers(25000, 1, 10), true},
        {"dividing by zero always", {"AA = 10 / (BB - BB) "}, {}, false},
        {"zero by zero always", {"AA = (BB - BB) / (CC - CC) "}, {}, false},
        {"an overflow", {"AA = 100000000000000000000 * 100000000000000000000 * EE "}, {}, false},
        {"a constant that overflows", {"AA = 1e39 "}, {}, false},
        {"a relation that faults", {"AA < 10 / (BB - BB) "}, {}, false},
        // 10013 divides by DD - 1 = 0; the candidates after it are tried.
        {"only some candidates fault",
         {"AA = EE - 2 ", "DD = DD / (DD - 1) * (DD - 1) "},
         {"10003", "10023", "10033", "10043", "10053", "10063", "10073", "10083", "10093", "10103"},
         true},
    };
    Form.Stopfirst = false;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        Form.SentenceDisplayMemo.Lines.clear();
        Load({5, FiveNames, c.WorkTexts});
        EXPECT_EQ(Form.SearchSolutions(), !c.Numbers.empty());
        EXPECT_EQ(Display(), Listing(FiveNames, c.Numbers, c.Closed));
        // The log is not cleared between the cases, so this covers the boxes of all the cases run
        // so far.
        EXPECT_TRUE(Host.Log.empty()); // no box of either kind
        EXPECT_EQ(Host.BusyDepth, 0);
    }
}

// The errors of all the sides are gathered before the first candidate and put into one question.
// An answer of OK drops the faulty records and searches on with the others, while Cancel lists
// nothing. LastSearch keeps the distinct errors in either case.
TEST_P(TSearchTest, EvaluationErrorsAreAskedInOneQuestionBeforeTheFirstCandidate) {
    struct TCase {
        const char* Title;
        TLines WorkTexts;
        std::deque<bool> Answers;
        TLines Questions;
        std::vector<TSideError> Errors;
        bool Solved;
    };
    // The equation is cut at its first equals sign, so the right side is "BB = CC". The evaluator
    // takes that as one variable name and reports it without its blanks.
    const std::string bbcc = "Variable BB=CC not defined";
    const std::string zz = "Variable ZZ not defined";
    const std::string unbalanced = "Unbalanced parentheses in  expression\r(EE";
    // The box quotes the side after what failed, not after a carriage return.
    const std::string unbalancedShown = "Unbalanced parentheses in  expression: \"(EE\"";
    // Errors are told apart by their text: when ZZ is unknown in sentences 1 and 3, only sentence
    // 1 is named. Two different errors in one record are both listed. The box lists at most five,
    // so seven unknown names give five lines and "2 more", while the recorded errors keep all
    // seven.
    const TCase cases[] = {
        {"OK passes over the side",
         {"AA = BB = CC ", "AA = EE - 2 "},
         {true},
         {Question(1, bbcc)},
         {{1, bbcc}},
         true},
        {"Cancel does not search",
         {"AA = EE - 2 ", "AA = BB = CC "},
         {false},
         {Question(2, bbcc)},
         {{2, bbcc}},
         false},
        {"two distinct errors, in record order",
         {"ZZ = 1 ", "AA = EE - 2 ", "AA = (EE "},
         {true},
         {Question({{1, zz}, {3, unbalancedShown}}, 0)},
         {{1, zz}, {3, unbalanced}},
         true},
        {"both sides of one record",
         {"AA = EE - 2 ", "ZZ = (EE "},
         {true},
         {Question({{2, zz}, {2, unbalancedShown}}, 0)},
         {{2, zz}, {2, unbalanced}},
         true},
        {"Cancel of two",
         {"ZZ = 1 ", "AA = EE - 2 ", "AA = (EE "},
         {false},
         {Question({{1, zz}, {3, unbalancedShown}}, 0)},
         {{1, zz}, {3, unbalanced}},
         false},
        {"seven unknown names: five listed, two counted",
         {"AA = EE - 2 ", "U1 = 1 ", "U2 = 1 ", "U3 = 1 ", "U4 = 1 ", "U5 = 1 ", "U6 = 1 ",
          "U7 = 1 "},
         {true},
         {Question({{2, "Variable U1 not defined"},
                    {3, "Variable U2 not defined"},
                    {4, "Variable U3 not defined"},
                    {5, "Variable U4 not defined"},
                    {6, "Variable U5 not defined"}},
                   2)},
         {{2, "Variable U1 not defined"},
          {3, "Variable U2 not defined"},
          {4, "Variable U3 not defined"},
          {5, "Variable U4 not defined"},
          {6, "Variable U5 not defined"},
          {7, "Variable U6 not defined"},
          {8, "Variable U7 not defined"}},
         true},
        {"the same error in two phrases is asked once",
         {"ZZ = 1 ", "AA = EE - 2 ", "BB + 1 = ZZ "},
         {true},
         {Question(1, zz)},
         {{1, zz}},
         true},
    };
    Form.Stopfirst = false;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        // One line on the display before the search makes the number in the log meaningful:
        // "confirm after 1" can only be logged while no solution has been added.
        Form.SentenceDisplayMemo.Lines = {"the trace"};
        Host.Confirmations.clear();
        Host.Log.clear();
        Host.BusyAtBox.clear();
        Host.ConfirmAnswers = c.Answers;
        Load({5, FiveNames, c.WorkTexts});
        EXPECT_EQ(Form.SearchSolutions(), c.Solved);
        EXPECT_EQ(Host.Confirmations, c.Questions);
        EXPECT_EQ(Form.LastSearch.SideErrors, c.Errors);
        EXPECT_EQ(Form.LastSearch.Cancelled, !c.Solved);
        // Every box comes while the hourglass is up, before any solution.
        for (const std::string& entry : Host.Log) {
            // A search for the prefix from position 0 backwards can match only at the start, so
            // this reads as "begins with". A logged message box would fail it too, since its entry
            // begins with "message: ".
            EXPECT_EQ(entry.rfind("confirm after 1: ", 0), 0u) << entry;
        }
        // The round brackets matter: they make one entry of 1 per question. Curly brackets would
        // make a list of two numbers, the count and the 1.
        EXPECT_EQ(Host.BusyAtBox, std::vector<int>(c.Questions.size(), 1));
        // The expected lines are the same whichever faulty side was passed over, because the
        // equation AA = EE - 2 is present in each case. After Cancel only the line from before the
        // search is left.
        const TLines expected =
            c.Solved ? Listing(FiveNames, Numbers(10003, 10, 10), true) : TLines{};
        EXPECT_EQ(Display(), Concat({{"the trace"}, expected}));
    }

    // Batch mode asks nothing and searches on; the next search asks again.
    Form.BatchMode = true;
    Host.Confirmations.clear();
    Form.SentenceDisplayMemo.Lines.clear();
    Load({5, FiveNames, {"ZZ = 1 ", "AA = EE - 2 ", "AA = (EE "}});
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_TRUE(Host.Confirmations.empty());
    // Batch mode leaves out the question but not the record of the errors, so a caller can still
    // report which sentences were ignored.
    EXPECT_EQ(Form.LastSearch.SideErrors, (std::vector<TSideError>{{1, zz}, {3, unbalanced}}));
    EXPECT_EQ(Display(), Listing(FiveNames, Numbers(10003, 10, 10), true));
    Form.BatchMode = false;
    Form.Stopfirst = true;
    // The same problem is searched again without a new load. One question must appear, which shows
    // that the form does not carry over an acceptance from the batch search before it.
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_EQ(Host.Confirmations.size(), 1u);
}

// A client that stops the search at the given call of Progress (never
// when 0).
class TStoppingClient : public TSearchClient {
public:
    explicit TStoppingClient(int stopAt) : StopAt(stopAt) {}
    TLines Lines;
    // Holds the two numbers of each report, done and total, including the report at which the
    // client asks to stop.
    std::vector<std::pair<std::int64_t, std::int64_t>> Calls;
    void AppendLine(const std::string& line) override { Lines.push_back(line); }
    // False means that the search goes on without the faulty side, and true would cancel it.
    bool EvalError(const TSideError&) override { return false; }
    bool Progress(std::int64_t done, std::int64_t total) override {
        Calls.emplace_back(done, total);
        // The call is recorded before the comparison, so StopAt counts from 1 and a value of 0 is
        // never met. False tells the search to stop.
        return static_cast<int>(Calls.size()) != StopAt;
    }

private:
    int StopAt;
};

TEST_P(TSearchTest, ProgressIsReportedDuringALongSearchAndCanStopIt) {
    std::vector<TSentenceRec> sentences(1);
    // No remainder of a whole number is 0.5, but every range of remainders
    // that a prefix leaves holds it, so none is ruled out early.
    sentences[0].WorkText = "#mod(AA + BB + CC + DD + EE + FF, 2) = 0.5 ";
    TStringList names(true);
    for (const std::string& name : SixNames) {
        names.Add(name);
    }
    // The empty first entry stands for position 0, so the entry at index 1 belongs to the first
    // digit, as in the form's own array.
    const TLines digitVars = Concat({{""}, SixNames});
    TSearchRequest request{sentences, names, digitVars,
                           6,         false, GetParam() == TSearchMode::Compiled};
    // Reports go by the time spent: with no time between them, one comes at
    // every reading of the clock.
    request.ProgressEvery = std::chrono::steady_clock::duration::zero();

    TStoppingClient untilTheEnd(0);
    const TSearchOutcome whole = RunDigitSearch(request, untilTheEnd);
    EXPECT_FALSE(whole.Cancelled);
    EXPECT_TRUE(untilTheEnd.Lines.empty());
    ASSERT_GE(untilTheEnd.Calls.size(), 5u);
    for (std::size_t i = 0; i < untilTheEnd.Calls.size(); ++i) {
        // Six-digit numbers run from 100000 to 999999, which makes 900000 of them. The total
        // counts numbers and not prefixes, and stays the same throughout the search.
        EXPECT_EQ(untilTheEnd.Calls[i].second, 900000);
        // The amount done may stay the same between two reports but may not fall, and it stays
        // below the total even in the last one. Together with the check after the loop this shows
        // that the reports follow the search nearly to its end.
        EXPECT_GE(untilTheEnd.Calls[i].first, i == 0 ? 0 : untilTheEnd.Calls[i - 1].first);
        EXPECT_LT(untilTheEnd.Calls[i].first, 900000);
    }
    EXPECT_GT(untilTheEnd.Calls.back().first, 800000);

    // A stop at the second report must be final: no third report follows, no number is listed, and
    // the single line says that the search was stopped.
    TStoppingClient stopping(2);
    const TSearchOutcome stopped = RunDigitSearch(request, stopping);
    EXPECT_TRUE(stopped.Cancelled);
    EXPECT_EQ(stopped.Solutions, 0);
    EXPECT_EQ(stopping.Calls.size(), 2u);
    EXPECT_EQ(stopping.Lines, (TLines{"Search stopped"}));

    // The form forwards the reports to its host and counts a stopped search
    // as not solved.
    class TStoppingHost : public TScriptedHost {
    public:
        TLines Tasks;
        bool Progress(const std::string& task, std::int64_t, std::int64_t) override {
            Tasks.push_back(task);
            return false;
        }
    } host;
    TForm1 form(host, "/nonexistent-program-dir/");
    form.SearchMode = GetParam();
    form.Stopfirst = false;
    // The interval is set on the form, which has to hand it on to the search. Otherwise this
    // search might end before a first report is due and the host would never be asked.
    form.ProgressEvery = std::chrono::steady_clock::duration::zero();
    LoadProblem(form, {6, SixNames, {"#mod(AA + BB + CC + DD + EE + FF, 2) = 0.5 "}});
    EXPECT_FALSE(form.SearchSolutions());
    EXPECT_EQ(host.Tasks, (TLines{"Searching"}));
    EXPECT_TRUE(form.LastSearch.Cancelled);
    EXPECT_EQ(form.SentenceDisplayMemo.Lines.back(), "Search stopped");
    EXPECT_EQ(host.BusyDepth, 0);
}

// Reports go by the time spent, not by the candidates dealt with: a search
// of a few costly candidates reports as often as one of millions, and the
// sifting of the last digits reports too and can be stopped.
TEST_P(TSearchTest, ProgressComesByTimeHoweverFewTheCandidates) {
    TStringList names(true);
    for (const std::string& name : SixNames) {
        names.Add(name);
    }
    const TLines digitVars = Concat({{""}, SixNames});
    std::vector<TSentenceRec> sentences(1);
    // The records are captured by reference, so the text set just before a call is the one
    // searched. The interval is set on the request after its construction, as it is not among the
    // values given there.
    const auto request = [&](int digits) {
        TSearchRequest r{sentences, names, digitVars,
                         digits,    false, GetParam() == TSearchMode::Compiled};
        r.ProgressEvery = std::chrono::steady_clock::duration::zero();
        return r;
    };
    // Ninety two-digit candidates.
    sentences[0].WorkText = "#mod(AA + BB, 2) = 0.5 ";
    TStoppingClient few(0);
    (void)RunDigitSearch(request(2), few);
    // Only 90 candidates exist, from 10 to 99, so reports tied to a large number of candidates
    // would never come. A lower bound is checked because the exact number depends on how often the
    // search reads the clock.
    EXPECT_GE(few.Calls.size(), 8u);

    // Six digits whose check reads only the last five: the endings are sifted first.
    sentences[0].WorkText = "#mod(BB + CC + DD + EE + FF, 2) = 0.5 ";
    TStoppingClient stopping(3);
    const TSearchOutcome stopped = RunDigitSearch(request(6), stopping);
    EXPECT_TRUE(stopped.Cancelled);
    EXPECT_EQ(stopping.Calls.size(), 3u);
    EXPECT_EQ(stopping.Lines, (TLines{"Search stopped"}));
}

// Each TEST_P above becomes two tests. The last argument supplies the ending of the test name in
// words, where the default would be the index 0 or 1.
INSTANTIATE_TEST_SUITE_P(BothModes, TSearchTest,
                         ::testing::Values(TSearchMode::Compiled, TSearchMode::Interpreted),
                         [](const auto& info) {
                             // Google Test allows only letters, digits and underscores in this
                             // ending, and it must differ for each parameter.
                             return info.param == TSearchMode::Compiled ? "Compiled"
                                                                        : "Interpreted";
                         });

// Lines and outcome of a search run straight on the sentence records.
class TListingClient : public TSearchClient {
public:
    TLines Lines;
    void AppendLine(const std::string& line) override { Lines.push_back(line); }
    bool EvalError(const TSideError&) override { return false; }
};

// The clauses fix or link all the digits. AA is 9 and BB is 8, CC and DD share a sum of 3 in four
// ways, EE follows from DD, FF is 0, and HH is 8 or 9 with GG and II following. That makes 4 times
// 2 numbers; CC = 0, DD = 3 and HH = 8 give 980360882.
TEST(Search, NineDigitsAreSearchedByPrefix) {
    // Nine hundred million candidates: only the search by prefix gets
    // through them in a test.
    const TLines names = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"};
    std::vector<TSentenceRec> sentences;
    for (const char* text : {"AA = 9 ", "BB = AA - 1 ", "CC + DD = 3 ", "EE = DD * 2 ", "FF < 1 ",
                             "GG = HH ", "II = 10 - HH ", "HH > 7 "}) {
        sentences.emplace_back().WorkText = text;
    }
    TStringList list(true);
    for (const std::string& name : names) {
        list.Add(name);
    }
    const TLines digitVars = Concat({{""}, names});
    TListingClient client;
    const TSearchOutcome outcome =
        RunDigitSearch({sentences, list, digitVars, 9, false, true, true}, client);
    EXPECT_EQ(outcome.SolutionDigits, (TLines{"980360882", "980360991", "981240882", "981240991",
                                              "982120882", "982120991", "983000882", "983000991"}));
    // Eight solutions of 12 lines each: three heading lines and nine names. The exact count also
    // shows that no closing line was added, as eight is below the limit of ten.
    EXPECT_EQ(client.Lines.size(), 8u * 12u);
}

// Records of equations written straight in, over the first digits AA to II.
struct TDigitProblem {
    std::vector<TSentenceRec> Sentences;
    TStringList Names{true};
    TLines DigitVars = {"", "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"};
    TDigitProblem(const std::vector<const char*>& texts, int digits) {
        for (const char* text : texts) {
            Sentences.emplace_back().WorkText = text;
        }
        // Starts at 1 to leave out the empty entry for position 0. The digit count may be at most
        // 9, since the list of names ends there.
        for (int k = 1; k <= digits; ++k) {
            Names.Add(DigitVars[static_cast<std::size_t>(k)]);
        }
    }
};

TEST(Search, AChoiceListsOnlyTheSmallestOrTheLargestAlikeInEveryMode) {
    // Many numbers meet the clauses, the largest far past the first ten;
    // nine digits only the search by prefix gets through, and it goes from
    // the top down for the largest.
    struct TCase {
        int Digits;
        std::vector<const char*> Texts;
        const char* Smallest;
        const char* Largest;
    };
    // For the sum of 20 with an odd last digit, 1199 is the lowest number and 9911 the highest.
    // With AA twice DD, the lowest number takes DD = 1 and the highest DD = 4, hence 2101 and
    // 8984. Three digits add up to 27 at most, so a sum of 30 checks that a choice among no
    // numbers lists nothing.
    const TCase cases[] = {
        {4, {"AA + BB + CC + DD = 20 ", "#mod(DD, 2) = 1 "}, "1199", "9911"},
        {4, {"AA = DD * 2 ", "BB > CC "}, "2101", "8984"},
        {9,
         {"AA + II = 10 ", "BB = CC ", "#mod(#num(AA, BB, CC, DD, EE, FF, GG, HH, II), 7) = 0 "},
         "100000019",
         "999999931"},
        {3, {"AA + BB + CC = 30 "}, "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Texts.front());
        const TDigitProblem problem(c.Texts, c.Digits);
        const std::vector<TSentenceRec>& sentences = problem.Sentences;
        const TStringList& list = problem.Names;
        const TLines& digitVars = problem.DigitVars;
        const TLines shown(digitVars.begin() + 1, digitVars.begin() + 1 + c.Digits);
        for (const TSolutionChoice choice : {TSolutionChoice::Smallest, TSolutionChoice::Largest}) {
            const std::string expected =
                choice == TSolutionChoice::Smallest ? c.Smallest : c.Largest;
            // Compiled by prefix, compiled in turn, interpreted in turn.
            for (const auto& [compiled, pruned] :
                 std::vector<std::pair<bool, bool>>{{true, true}, {true, false}, {false, false}}) {
                if (c.Digits == 9 && !pruned) {
                    continue;
                }
                TSearchRequest request{sentences, list, digitVars, c.Digits, false, compiled};
                request.Pruned = pruned;
                request.Choice = choice;
                request.LookPast = 1;
                TListingClient client;
                const TSearchOutcome outcome = RunDigitSearch(request, client);
                // The outcome counts as complete also when no number was found. UnlistedDigits
                // stays empty although many other numbers meet the clauses, so with a choice made
                // these are not reported there.
                EXPECT_TRUE(outcome.Complete);
                EXPECT_TRUE(outcome.UnlistedDigits.empty());
                if (expected.empty()) {
                    EXPECT_TRUE(client.Lines.empty());
                    EXPECT_EQ(outcome.Solutions, 0);
                } else {
                    EXPECT_EQ(outcome.SolutionDigits, TLines{expected});
                    // The chosen number is listed as solution 1 for the largest as well as for the
                    // smallest, since the heading counts what is listed and not what was found on
                    // the way.
                    EXPECT_EQ(client.Lines, SolutionLines(1, shown, expected));
                }
            }
        }
    }
}

TEST(Search, SidesPast2To24AreComparedExactlyAndAnOverflowIsFalse) {
    // In binary32 four times an eight-digit number and the number reversed
    // round to the same value for many numbers, the square of a four-digit
    // number loses its last digits, and a product past 64 bits is no
    // number: compared exactly, only the true numbers pass.
    struct TCase {
        int Digits;
        std::vector<const char*> Texts;
        TLines Found;
    };
    // Four times 21782178 is 87128712, its digits reversed, and 9376 squared is 87909376, which
    // ends in 9376. A quarter of 410256 is 102564, the same digits with the 4 moved to the end. A
    // three-digit number times ten to the 18th is at least ten to the 20th and exceeds 64 bits, so
    // even "more than 0" is false for it. In the last case 123 times ten to the 8th, divided by 3,
    // is exactly 4100000000.
    const TCase cases[] = {
        {8,
         {"AA = 2 ",
          "4 * #num(AA, BB, CC, DD, EE, FF, GG, HH) = #num(HH, GG, FF, EE, DD, CC, BB, AA) "},
         {"21782178", "21999978"}},
        {9,
         {"AA = 2 ", "II = 8 ",
          "#num(AA, BB, CC, DD, EE, FF, GG, HH, II) * 4 = #num(II, HH, GG, FF, EE, DD, CC, BB, "
          "AA) "},
         {"217802178", "219999978"}},
        {4,
         {"#mod(#num(AA, BB, CC, DD) * #num(AA, BB, CC, DD), 10000) = #num(AA, BB, CC, DD) "},
         {"9376"}},
        // a quarter of the number, with fractions on the way
        {6,
         {"AA = 4 ", "#num(AA, BB, CC, DD, EE, FF) / 4 = #num(BB, CC, DD, EE, FF, AA) "},
         {"410256"}},
        {3, {"#num(AA, BB, CC) * 1000000000000000000 > 0 "}, {}},
        {3, {"#num(AA, BB, CC) * 100000000 / 3 = 4100000000 "}, {"123"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Texts.back());
        const TDigitProblem problem(c.Texts, c.Digits);
        const std::vector<TSentenceRec>& sentences = problem.Sentences;
        const TStringList& list = problem.Names;
        const TLines& digitVars = problem.DigitVars;
        for (const auto& [compiled, pruned] :
             std::vector<std::pair<bool, bool>>{{true, true}, {true, false}, {false, false}}) {
            // Trying each candidate in turn is left out from eight digits on, where there are 90
            // million of them or more. Those cases check the search by prefix alone.
            if (c.Digits >= 8 && !pruned) {
                continue;
            }
            TSearchRequest request{sentences, list, digitVars, c.Digits, false, compiled};
            request.Pruned = pruned;
            TListingClient client;
            const TSearchOutcome outcome = RunDigitSearch(request, client);
            // The two flags are printed after a failure as two figures: 10 means compiled but
            // without the search by prefix.
            EXPECT_EQ(outcome.SolutionDigits, c.Found) << compiled << pruned;
            // A product that is too large makes its equation false for the number at hand. It must
            // not turn up among the errors of sides that cannot be evaluated.
            EXPECT_TRUE(outcome.SideErrors.empty());
        }
    }
}

TEST(Search, ACallIsCheckedOnceTheDigitsItReadsAreFixed) {
    const TLines names = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"};
    const TLines digitVars = Concat({{""}, names});
    TStringList list(true);
    for (const std::string& name : names) {
        list.Add(name);
    }
    // Runs a nine-digit search by prefix and returns the numbers found with the number of progress
    // reports. The client never stops it, and the interval between reports is left at its initial
    // value, so a count of 0 means that the search was over before the first report fell due.
    const auto search = [&](const TLines& texts, bool stopFirst) {
        std::vector<TSentenceRec> sentences;
        for (const std::string& text : texts) {
            sentences.emplace_back().WorkText = text;
        }
        TStoppingClient client(0);
        const TSearchOutcome outcome =
            RunDigitSearch({sentences, list, digitVars, 9, stopFirst, true, true}, client);
        return std::make_pair(outcome.SolutionDigits, client.Calls.size());
    };
    // A call over the first two digits that never holds ends the search
    // after the 90 two-digit prefixes, long before a progress report is due;
    // the call over all nine digits after it is never reached.
    const auto none =
        search({"#alldiff(AA, BB, CC, DD, EE, FF, GG, HH, II) = 1 ", "#num(AA, BB) < 10 "}, false);
    EXPECT_TRUE(none.first.empty());
    EXPECT_EQ(none.second, 0u);
    // A call over all the digits is checked only once all are fixed.
    const auto some = search(
        {"#alldiff(AA, BB, CC, DD, EE, FF, GG, HH, II) = 1 ", "#num(AA, BB, CC) = 102 "}, false);
    // The second clause fixes the first three digits at 102, and the other six must differ from
    // these and from each other. The list therefore starts at 102345678 and ends with the tenth
    // such number in rising order.
    EXPECT_EQ(some.first,
              (TLines{"102345678", "102345679", "102345687", "102345689", "102345697", "102345698",
                      "102345768", "102345769", "102345786", "102345789"}));
}

// --- Through the commands: problem files and tables, in the window's Solve,
// in a backtest and in tarnwick-cli.

TEST(SearchCommands, DigitsCountsFaultsAndErrorsFromProblemFiles) {
    const std::string fixtures = std::string(TARNWICK_TEST_DATA) + "/search/";
    const std::string question =
        "\n\nOK: search on, passing over this side.\nCancel: do not search.";
    const std::string nothing = "Sentence #1: Variable nothing not defined";
    const std::string another = "Solution: 10003; another number also meets every clause";
    struct TCase {
        const char* Title;
        const char* Tables;
        std::string Problem;
        std::deque<bool> Answers;
        TLines Solutions;    // what Solve lists
        TLines LastLines;    // the end of the display after Solve
        TLines Questions;    // the boxes Solve shows
        const char* Verdict; // the backtest's result line after the name
        int Status;          // tarnwick-cli solve; -1: not run (it answers OK)
        std::string Errors;  // tarnwick-cli's stderr
    };
    // In these cases tarnwick-cli returns 4 when another number fits as well, 1 when no number was
    // found and 3 when a sentence was ignored, even if another number fits too. An error that
    // stands in sentences 1 and 3 is asked about once under sentence 1, but both sentences are
    // named as ignored.
    const TCase cases[] = {
        {"digit variables that sort against their order",
         "reversed.ini",
         "Find a five digit number where first is two less than fifth.",
         {},
         {"10003"},
         {"VV=3", "WW=0", "XX=0", "YY=0", "ZZ=1"},
         {},
         "Solved",
         4,
         "Solution: 10003; another number also meets every clause\n"},
        {"a name of a person gets no digit",
         "reversed.ini",
         "Find a five digit number where first is two more than Tom.",
         {},
         {"20000"},
         {"Tom=", "VV=0", "WW=0", "XX=0", "YY=0", "ZZ=2"},
         {},
         "Solved",
         4,
         "Solution: 20000; another number also meets every clause\n"},
        {"no digit count",
         "tables.ini",
         "The first is two less than the fifth.",
         {},
         {},
         {"No phrase states how many digits the number has"},
         {},
         "Not Solved",
         1,
         "No phrase states how many digits the number has\n"},
        {"a quotient that divides by zero at the first candidates",
         "reversed.ini",
         "Find a five digit number where first is ten over second.",
         {},
         {"25000"},
         {"VV=0", "WW=0", "XX=0", "YY=5", "ZZ=2"},
         {},
         "Solved",
         4,
         "Solution: 25000; another number also meets every clause\n"},
        {"a quotient that always divides by zero",
         "reversed.ini",
         "Find a five digit number where first is ten over second minus second.",
         {},
         {},
         {"     \"ZZ = 10 / (YY - YY)\""},
         {},
         "Not Solved",
         1,
         "No number of 5 digits meets every clause\n"},
        {"an error answered OK",
         "tables.ini",
         "Find a five digit number where first matches nothing, first is two less than fifth.",
         {true},
         {"10003"},
         {"DD=0", "EE=3"},
         {nothing + question},
         "Solved, but sentence #1 could not be evaluated",
         3,
         nothing + "\n" + another + "; the numbers ignore sentence #1\n"},
        {"an error answered Cancel",
         "tables.ini",
         "Find a five digit number where first matches nothing, first is two less than fifth.",
         {false},
         {},
         {"     \"AA = EE - 2\""},
         {nothing + question},
         "Solved, but sentence #1 could not be evaluated",
         -1,
         ""},
        {"two distinct errors",
         "tables.ini",
         "Find a five digit number where first matches nothing, first is two less than fifth, "
         "second matches somewhere.",
         {true},
         {"10003"},
         {"DD=0", "EE=3"},
         {nothing + "\nSentence #3: Variable somewhere not defined\n\nOK: search on, passing "
                    "over these sides.\nCancel: do not search."},
         "Solved, but sentence #1 could not be evaluated",
         3,
         nothing + "\nSentence #3: Variable somewhere not defined\n" + another +
             "; the numbers ignore sentences #1, #3\n"},
        {"the same error in two phrases",
         "tables.ini",
         "Find a five digit number where first matches nothing, first is two less than fifth, "
         "second matches nothing.",
         {true},
         {"10003"},
         {"DD=0", "EE=3"},
         {nothing + question},
         "Solved, but sentence #1 could not be evaluated",
         3,
         nothing + "\n" + another + "; the numbers ignore sentences #1, #3\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        // Each case gets a directory of its own, so the tables and the problem of one case cannot
        // be found by the next.
        TTempDir dir;
        // The form is given only the directory and finds the tables by this file name, so the
        // chosen fixture is copied under it. The command line tool gets the same file by its path.
        dir.Write("DigitProblemTables.ini", ReadFile(fixtures + c.Tables));
        const std::string path = dir.Write("case.txt", c.Problem + "\n");

        TScriptedHost host;
        TForm1 form(host, dir.Dir());
        form.FormCreate();
        form.LoadProblem(path);
        host.ConfirmAnswers = c.Answers;
        // The tables, the problem and the scripted answers must be in place before this call,
        // which solves the problem and asks its question in one go.
        const TCommandResult solve = form.SolvebtnClick();
        // Ends the test when the count is wrong, because the next lines read the first entry.
        ASSERT_EQ(solve.Problems.size(), 1u);
        EXPECT_EQ(solve.Problems[0].Solutions, c.Solutions);
        EXPECT_EQ(solve.Problems[0].Solved, !c.Solutions.empty());
        // Only the end of the display is compared. After Cancel that end is the last line of the
        // parse, which shows that nothing was listed after it.
        EXPECT_EQ(Tail(form.SentenceDisplayMemo.Lines, c.LastLines.size()), c.LastLines);
        EXPECT_EQ(host.Confirmations, c.Questions);
        EXPECT_TRUE(host.Messages.empty());

        // A backtest asks nothing and searches on.
        host.Confirmations.clear();
        const TCommandResult backtest = form.BacktestBtnClick();
        EXPECT_TRUE(host.Confirmations.empty());
        // The result line begins with the file name and two blanks. It tells of a solved problem
        // even where Solve was cancelled, because the backtest passes over the faulty side without
        // asking. With two faulty sentences it names only the first.
        EXPECT_EQ(form.SentenceDisplayMemo.Lines.back(), std::string("case.txt  ") + c.Verdict);

        // The tool has no one to ask and goes on as if OK had been answered, so the case with
        // Cancel has no counterpart there and is marked -1.
        if (c.Status >= 0) {
            const TRun cli = RunProcess(
                TARNWICK_CLI, {"solve", path, "--tables", dir.File("DigitProblemTables.ini")});
            EXPECT_EQ(cli.Status, c.Status);
            // Every line a message of the program's.
            std::string errors;
            std::istringstream lines(c.Errors);
            // The expected errors are stored without the program name, which is put before each
            // line here. The line break at the end of the text does not produce an extra empty
            // line, and an empty text gives no line at all.
            for (std::string line; std::getline(lines, line);) {
                errors += "tarnwick-cli: " + line + "\n";
            }
            EXPECT_EQ(cli.Err, errors);
        }
    }
}

// --- The compiled search against the interpreted one, event by event.

struct TRunRecord {
    TLines Display;
    TLines Log;
    std::vector<int> BusyAtBox;
    std::string Outcome;
};

// Host and form are new for each run, and the answers are copied into the host, so one run cannot
// use up the answers or change the state of the other. What is returned holds copies and outlives
// both objects.
TRunRecord RunOnce(TSearchMode mode, const TProblem& problem, bool batch, bool stopfirst,
                   const std::deque<bool>& answers) {
    TRecordingHost host;
    TForm1 form(host, "/nonexistent-program-dir/");
    // Has to come before the search, since a question box reads the line count through this
    // pointer.
    host.Display = &form.SentenceDisplayMemo.Lines;
    host.ConfirmAnswers = answers;
    form.SearchMode = mode;
    form.BatchMode = batch;
    form.Stopfirst = stopfirst;
    LoadProblem(form, problem);
    TRunRecord record;
    record.Outcome = form.SearchSolutions() ? "solved" : "not solved";
    record.Display = form.SentenceDisplayMemo.Lines;
    record.Log = host.Log;
    record.BusyAtBox = host.BusyAtBox;
    EXPECT_EQ(host.BusyDepth, 0);
    return record;
}

// The interpreted run supplies the expected values. The display, the boxes with their places in
// the run, and the hourglass are compared one by one, so a failure shows which of them differs.
void ExpectSameRuns(const TProblem& problem, bool batch, bool stopfirst,
                    const std::deque<bool>& answers = {}) {
    const TRunRecord interpreted =
        RunOnce(TSearchMode::Interpreted, problem, batch, stopfirst, answers);
    const TRunRecord compiled = RunOnce(TSearchMode::Compiled, problem, batch, stopfirst, answers);
    EXPECT_EQ(compiled.Outcome, interpreted.Outcome);
    EXPECT_EQ(compiled.Display, interpreted.Display);
    EXPECT_EQ(compiled.Log, interpreted.Log);
    EXPECT_EQ(compiled.BusyAtBox, interpreted.BusyAtBox);
}

// Sides of every kind the parse can leave: plain arithmetic, precedence,
// constants that only agree in single precision, faults that depend on the
// digits, texts the evaluator rejects, and the left-over shapes whose
// handling is the evaluator's own choice.
const TLines Sides = {
    "AA",
    "EE - 2",
    "AA+BB*2",
    "(AA+BB)*2 - CC",
    "BB/AA",
    "AA / (AA - 1)",
    "AA / 10 + BB / 10",
    "0.1+0.2",
    "3 * (AA - 4) / 2",
    "100000000000000000000 * 100000000000000000000 * AA",
    "AA BB",
    "AA+",
    "-AA",
    "AA*(-BB)",
    "AA(3/(AA-1))",
    "(AA",
    "AA)",
    "ZZ",
    "",
    "BB = CC",
    "aa + bb",
    "#mod(AA, 3)",
    "#alldiff(AA, BB, 2)",
    "#num(AA, AA) / 11",
    "#divby(AA - 1, AA)",
    "#count(AA - 1, AA - 2, 0)",
    "#mod(AA)",
    "#nosuch(AA)",
};

TEST(CompiledSearch, EveryPairOfSidesGivesTheSameLinesBoxesAndFaults) {
    // One digit keeps the whole table quick; BB to EE are no digit variables.
    for (const std::string& left : Sides) {
        // The 28 sides, paired both ways round with three relations, give 2352 equations. Each is
        // compared once with questions and once in batch mode, which makes four searches per
        // equation.
        for (const char* relation : {" = ", " < ", " <> "}) {
            for (const std::string& right : Sides) {
                SCOPED_TRACE(left + relation + right);
                // The blank at the end is there because the records of the other tests in this
                // form carry one too. An empty side is then still followed by text that the
                // splitting has to trim.
                const TProblem problem{1, FiveNames, {left + relation + right + " "}};
                ExpectSameRuns(problem, false, false);
                ExpectSameRuns(problem, true, false);
            }
        }
    }
}

TEST(CompiledSearch, WholeFiveDigitSearchesGiveTheSameLinesBoxesAndFaults) {
    struct TCase {
        TLines WorkTexts;
        bool Batch;
        bool Stopfirst;
        std::deque<bool> Answers;
    };
    // The cases mix the ways a search can end: a full listing, a Cancel, the first solution, or no
    // solution. A product of whole digits is never 0.5, so that case tries all 90000 candidates in
    // both modes.
    const TCase cases[] = {
        {{"AA = EE - 2 "}, false, false, {}},
        {{"AA = BB = CC ", "AA = EE - 2 "}, false, false, {}},
        {{"AA = EE - 2 ", "ZZ = 1 "}, false, false, {false}},
        {{"ZZ = 1 ", "AA = EE - 2 ", "AA = (EE "}, false, false, {true, false}},
        {{"AA = EE - 2 ", "ZZ = 1 "}, true, false, {}},
        {{"AA = EE - 2 ", "DD = DD / (DD - 1) * (DD - 1) "}, false, false, {}},
        {{"AA + BB + CC + DD + EE = 40 ", "CC / (DD - EE) = 2 "}, false, false, {}},
        {{"AA / 10 + BB / 10 = CC / 10 ", "DD * 0.1 = EE / 10 "}, false, true, {}},
        {{"AA * BB * CC * DD * EE = 0.5 "}, false, false, {}},
        {{"AA+ = BB", "AA BB = 3 ", "EE - 2 = AA"}, false, false, {}},
        {{"AA < EE ", "BB >= CC * 3 ", "DD <> EE - 1 ", "EE <= 4 "}, false, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.WorkTexts.front());
        ExpectSameRuns({5, FiveNames, c.WorkTexts}, c.Batch, c.Stopfirst, c.Answers);
    }
}

} // namespace

// --- The search by prefix against the plain enumeration, on generated
// problems.

// Writes down every call the search makes of its client, in order, and
// answers the questions from a queue (OK when it is empty).
class TCallLog : public TSearchClient {
public:
    TCallLog(std::deque<bool> answers, int progressLimit)
        : Answers(std::move(answers)), ProgressLimit(progressLimit) {}
    // Holds lines and errors in one list, so their order against each other is compared too.
    // Progress reports are left out of it, because their number depends on the time a run takes.
    TLines Calls;
    // The limit is lowered before it is compared, so 8 stops the search at the eighth report.
    // Starting from 0 it goes negative at once and does not come back to 0 in a run.
    bool Progress(std::int64_t, std::int64_t) override { return --ProgressLimit != 0; }
    void AppendLine(const std::string& line) override { Calls.push_back("line " + line); }
    bool EvalError(const TSideError& error) override {
        Calls.push_back("error #" + std::to_string(error.Sentence) + " " + error.Text);
        if (Answers.empty()) {
            return false;
        }
        // The queue holds true for OK, while the search expects true for cancel, so the answer is
        // turned round.
        const bool cancel = !Answers.front();
        Answers.pop_front();
        return cancel;
    }

private:
    std::deque<bool> Answers;
    int ProgressLimit; // stops the search at this call of Progress; never when 0
};

struct TGenerated {
    int DigitCount = 0;
    TLines Names;     // the problem's names, in any order
    TLines DigitVars; // the digit variables from the first digit on
    TLines Records;
    bool StopFirst = false;
    // Given out one per reported error, with true for OK. A problem has at most two answers, and
    // further errors are passed over.
    std::deque<bool> Answers;
};

// Random problems over random subsets of the digits: sums, products,
// quotients that fault for some digits, the evaluator's calls, constants
// taken from a chosen number so that some problems have solutions, every
// relation, and now and then a side that cannot be evaluated.
class TProblemMaker {
public:
    explicit TProblemMaker(std::uint32_t seed) : Random(seed) {}

    // The steps depend on each other: the digits and the two pointers must be set before a record
    // is made, since records read them. The order of the random draws also fixes which problems a
    // seed gives, so one more draw changes all the problems after it and may upset the totals that
    // the tests expect.
    TGenerated Make(int digitCount) {
        TGenerated problem;
        problem.DigitCount = digitCount;
        static const TLines plain = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"};
        static const TLines reversed = {"ZZ", "YY", "XX", "WW", "VV", "UU", "TT", "SS", "RR"};
        // One problem in four uses names that sort against their digit positions, so a mix-up of
        // name order and digit order would show. Both lists have nine names, which sets the
        // largest digit count.
        const TLines& pool = Chance(4) ? reversed : plain;
        problem.DigitVars.assign(pool.begin(), pool.begin() + digitCount);
        problem.Names = problem.DigitVars;
        if (Chance(5)) {
            problem.Names.push_back("Tom"); // a name that gets no digit
        }
        // The number that the derived constants are taken from.
        Digits.assign(static_cast<std::size_t>(digitCount), 0.0f);
        for (int p = 0; p < digitCount; ++p) {
            // The first digit is drawn from 0 to 8 and raised by one, so it lies between 1 and 9.
            // The other digits lie between 0 and 9.
            Digits[static_cast<std::size_t>(p)] =
                static_cast<float>(Below(p == 0 ? 9 : 10) + (p == 0));
        }
        // Both pointers lead into the local problem, so they may be used only while this call
        // runs. The next call sets them anew.
        Vars = &problem.DigitVars;
        Names = &problem.Names;
        // Some problems read only their last digits, as the clauses of many
        // real problems do.
        Tail = Chance(5) ? 1 + Below(std::min(digitCount, 3)) : digitCount;
        // One to three records from seven digits on, and one to six for shorter numbers.
        const int records = 1 + Below(digitCount >= 7 ? 3 : 6);
        for (int r = 0; r < records; ++r) {
            problem.Records.push_back(Record());
        }
        problem.StopFirst = Chance(4);
        for (int i = Below(3); i > 0; --i) {
            // Chance(3) is true once in three, so an answer is OK in about two cases of three.
            problem.Answers.push_back(!Chance(3));
        }
        return problem;
    }

private:
    std::mt19937 Random;
    std::vector<float> Digits;
    const TLines* Vars = nullptr;
    const TLines* Names = nullptr;
    int Tail = 0; // the variables come from the last Tail digits

    // Gives 0 to n - 1, and n must be above 0. The remainder is taken directly from the engine,
    // whose sequence for a seed is laid down by the standard, while the results of the library's
    // distributions may differ from one library to another.
    int Below(int n) { return static_cast<int>(Random() % static_cast<std::uint32_t>(n)); }
    bool Chance(int oneIn) { return Below(oneIn) == 0; }

    std::string Variable() {
        // Mostly digit variables, seldom the name without a digit.
        if (Names->size() > Vars->size() && Chance(12)) {
            return Names->back();
        }
        const int count = static_cast<int>(Vars->size());
        // Counts back from the end: with five digits and a Tail of 2 the index is 3 or 4, which
        // picks DD or EE.
        return (*Vars)[static_cast<std::size_t>(count - Tail + Below(Tail))];
    }

    // Every digit variable, or with each wrapped as in "#mod(AA, 2)".
    std::string AllDigits(const std::string& before = "", const std::string& after = "") {
        std::string list;
        for (std::size_t p = 0; p < Vars->size(); ++p) {
            list += (p == 0 ? "" : ", ") + before + (*Vars)[p] + after;
        }
        return list;
    }

    // The calls over all the digits that real problems make.
    std::string AllDigitsCall() {
        static const char* const plain[] = {"#alldiff", "#inc", "#dec", "#nondec", "#noninc",
                                            "#min",     "#max", "#sum", "#palin",  "#distinct"};
        // Six of the eight draws have a form of their own, and the other two share the plain
        // calls, so each of those ten names comes up about once in forty.
        switch (Below(8)) {
        case 0:
            return std::string(Chance(2) ? "#none" : "#all") + "(" + AllDigits("#mod(", ", 2)") +
                   ")";
        case 1:
            return "#count(" + AllDigits("#mod(", ", " + std::to_string(2 + Below(2)) + ")") + ")";
        case 2:
            return std::string(Chance(2) ? "#prime" : "#square") + "(#num(" + AllDigits() + "))";
        case 3:
            return "#divby(" + std::to_string(1 + Below(12)) + ", " + AllDigits() + ")";
        case 4:
            return "#mod(#num(" + AllDigits() + "), " + std::to_string(2 + Below(9)) + ")";
        case 5: {
            // A guessed code against the digits, as a lock-code clue reads.
            std::string code;
            for (std::size_t p = 0; p < Vars->size(); ++p) {
                // The comma comes first because the code is appended to the list of digits. The
                // code has as many figures as the number has digits, so for two digits the call
                // may read "#placed(AA, BB, 3, 7)".
                code += ", " + std::to_string(Below(10));
            }
            return std::string(Chance(2) ? "#placed(" : "#misplaced(") + AllDigits() + code + ")";
        }
        default:
            return std::string(plain[Below(10)]) + "(" + AllDigits() + ")";
        }
    }

    std::string Operand(int depth) {
        // The depth falls by one with each pair of brackets, and at 0 no bracket is drawn, so the
        // recursion between Operand and Expression comes to an end.
        if (depth > 0 && Chance(3)) {
            return "(" + Expression(depth - 1) + ")";
        }
        return Chance(4) ? std::to_string(Below(12)) : Variable();
    }

    std::string Call() {
        switch (Below(5)) {
        case 0:
            return "#mod(" + Variable() + ", " + std::to_string(1 + Below(4)) + ")";
        case 1:
            return "#alldiff(" + Variable() + ", " + Variable() + ", " + Variable() + ")";
        case 2:
            return "#num(" + Variable() + ", " + Variable() + ")";
        case 3:
            // The first argument runs from 0 to 3, so a divisor of zero is among the generated
            // calls. The variables are drawn independently and may repeat.
            return "#divby(" + std::to_string(Below(4)) + ", " + Variable() + ", " + Variable() +
                   ")";
        default:
            return "#count(" + Variable() + ", " + Variable() + " - 1)";
        }
    }

    std::string Expression(int depth) {
        if (Chance(8)) {
            return Call();
        }
        // These calls read the leading digits too, so they are used only when the problem is not
        // restricted to its last digits.
        if (Tail == static_cast<int>(Vars->size()) && Chance(7)) {
            return AllDigitsCall();
        }
        std::string text = Operand(depth);
        static const char* const operators[] = {" + ", " - ", " * ", " / "};
        // Adds up to two operators, so an expression has one to three operands.
        for (int i = Below(3); i > 0; --i) {
            const char* op = operators[Below(4)];
            // A divisor that is zero for some digits faults there.
            text += op == operators[3] && Chance(3) ? std::string(op) + "(" + Variable() + " - " +
                                                          std::to_string(Below(4)) + ")"
                                                    : op + Operand(depth);
        }
        return text;
    }

    // A side that the evaluator rejects, whatever the digits.
    std::string Broken() {
        switch (Below(4)) {
        case 0:
            // QQ is in neither list of names, so it is undefined whatever names the problem uses.
            return Variable() + " + QQ";
        case 1:
            return "(" + Variable();
        case 2:
            return Variable() + " +";
        default:
            return "#nosuch(" + Variable() + ")";
        }
    }

    // The value of text at the chosen number, written as a constant; empty
    // when it has none there.
    std::string ValueAtTheNumber(const std::string& text) {
        TEval eval;
        // Names that get no digit must count as 0, as they do in the search. The digit variables
        // are set after that, so their values replace the zeros.
        for (const std::string& name : *Names) {
            eval.SetVariable(name, 0.0f);
        }
        for (std::size_t p = 0; p < Vars->size(); ++p) {
            eval.SetVariable((*Vars)[p], Digits[p]);
        }
        float value = 0.0f;
        try {
            // A text that is rejected returns false and an arithmetic fault throws. Both mean that
            // there is no value to write down.
            if (!eval.Evaluate(text, value)) {
                return "";
            }
        } catch (const TEvalMathError&) {
            return "";
        }
        char buffer[64];
        // Nine significant figures are enough to read a single-precision number back unchanged, so
        // the constant equals the computed value. The sign is left off and put back further down
        // as a subtraction.
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(std::fabs(value)));
        const std::string written = buffer;
        // Looks for any one of these four letters, which finds exponents as well as infinities and
        // values that are no number. A value such as 1234567890 is written with an exponent at
        // nine figures and is therefore given up.
        if (written.find_first_of("einf") != std::string::npos) {
            return "";
        }
        return value < 0 ? "0 - " + written : written;
    }

    std::string Record() {
        if (Chance(15)) {
            return "no relation in this phrase ";
        }
        // The equals sign stands in three of the eight places, so it comes up more often than any
        // other relation.
        static const char* const relations[] = {" = ", " = ",  " = ",  " < ",
                                                " > ", " <= ", " >= ", " <> "};
        const std::string relation = relations[Below(8)];
        std::string left = Chance(14) ? Broken() : Expression(2);
        std::string right;
        if (Chance(2)) {
            // Holds at the chosen number, so the problem may have solutions.
            right = ValueAtTheNumber(left);
            // The constant equals the left side at the chosen number, which suits "=", "<=" and
            // ">=" as it is. The strict relations need room: if AA + BB is 12 there, "AA + BB < 12
            // + 1" holds and "AA + BB < 12" would not.
            if (!right.empty() && (relation == " < " || relation == " <> ")) {
                right += " + 1";
            } else if (!right.empty() && relation == " > ") {
                right += " - 1";
            }
        }
        // Reached when no constant was wanted and also when the left side has no value at the
        // chosen number, as with a broken side or a fault. The right side is then unrelated to
        // that number.
        if (right.empty()) {
            right = Chance(14) ? Broken() : Chance(2) ? std::to_string(Below(20)) : Expression(1);
        }
        if (Chance(2)) {
            // The sides change places and the relation is mirrored, so the meaning stays the same:
            // "AA < 5" becomes "5 > AA". The relations "=" and "<>" read the same both ways.
            std::swap(left, right);
            return left +
                   (relation == " < "    ? " > "
                    : relation == " > "  ? " < "
                    : relation == " <= " ? " >= "
                    : relation == " >= " ? " <= "
                                         : relation) +
                   right + " ";
        }
        return left + relation + right + " ";
    }
};

struct TSearchRecord {
    TLines Calls;
    int Solutions = 0;
    TLines SolutionDigits;
    std::vector<TSideError> SideErrors;
    bool Cancelled = false;
    // Compares all five members, so a new member is included in the comparison without further
    // work.
    bool operator==(const TSearchRecord&) const = default;
};

// Builds the records and names anew for each run and gives the log its own copy of the answers, so
// different kinds of search on one problem start alike. A progress limit of 0 lets the search run
// to its end.
TSearchRecord RunGenerated(const TGenerated& problem, bool compiled, bool pruned,
                           int progressLimit = 0) {
    std::vector<TSentenceRec> sentences;
    for (const std::string& text : problem.Records) {
        sentences.emplace_back().WorkText = text;
    }
    TStringList names(true);
    for (const std::string& name : problem.Names) {
        names.Add(name);
    }
    const TLines digitVars = Concat({{""}, problem.DigitVars});
    TCallLog log(problem.Answers, progressLimit);
    const TSearchOutcome outcome = RunDigitSearch(
        {sentences, names, digitVars, problem.DigitCount, problem.StopFirst, compiled, pruned},
        log);
    return {log.Calls, outcome.Solutions, outcome.SolutionDigits, outcome.SideErrors,
            outcome.Cancelled};
}

void ExpectSameAsPlain(const TGenerated& problem, const std::string& title, int& solved,
                       int& withErrors) {
    SCOPED_TRACE(title);
    // The compiled search over each number in turn sets the expected result. The interpreted
    // search joins in only up to three digits, where there are at most 900 candidates.
    const TSearchRecord plain = RunGenerated(problem, true, false);
    const TSearchRecord pruned = RunGenerated(problem, true, true);
    // The calls are compared on their own first, because a failure of the whole record alone would
    // not show which line differs.
    EXPECT_EQ(pruned.Calls, plain.Calls);
    EXPECT_EQ(pruned, plain);
    if (problem.DigitCount <= 3) {
        EXPECT_EQ(RunGenerated(problem, false, false), plain);
    }
    // Both counters belong to the caller and grow by one or by nothing, so they can be carried
    // through a series of problems.
    solved += plain.Solutions > 0;
    withErrors += !plain.SideErrors.empty();
    if (::testing::Test::HasFailure()) {
        std::string all;
        for (const std::string& record : problem.Records) {
            all += "[" + record + "] ";
        }
        ADD_FAILURE() << "the problem: " << problem.DigitCount << " digits, " << all;
    }
}

// Runs count generated problems of each digit count from the maker and
// returns how many had solutions and how many an evaluation error.
struct TTally {
    int Problems = 0;
    int Solved = 0;
    int WithErrors = 0;
};

// Which of the generated problems are compared: the plain enumeration of
// seven to nine digits takes seconds unless its listing closes early.
enum class TPick { Any, ClosesEarly, NoSolution };

TTally CompareGenerated(TProblemMaker& maker, int digitCount, int count, TPick pick = TPick::Any) {
    TTally tally;
    // Two limits are at work: the number of problems compared and the number made. If the choice
    // turns down too many, the loop ends after 200 tries per wanted problem, and the tally falls
    // short of the count that the callers check.
    for (int i = 0; tally.Problems < count && i < 200 * count; ++i) {
        const TGenerated problem = maker.Make(digitCount);
        if (pick != TPick::Any) {
            // At most about half a million prefixes tried.
            const TSearchRecord pruned = RunGenerated(problem, true, true, 8);
            // Only a stop by the progress limit leaves this line last. A search cancelled by an
            // answer ends with an error entry and is kept for the test below.
            if (!pruned.Calls.empty() && pruned.Calls.back() == "line Search stopped") {
                continue;
            }
            const bool closes =
                pruned.Solutions == MaxSolutions || (problem.StopFirst && pruned.Solutions > 0);
            // Closing within the first half million candidates, or asking
            // Cancel before any.
            const bool early =
                pruned.Cancelled || (closes && std::stoll(pruned.SolutionDigits.back()) <
                                                   IntPower(10, digitCount - 1) + 500000);
            if (pick == TPick::ClosesEarly ? !early : pruned.Solutions > 0 || pruned.Cancelled) {
                continue;
            }
        }
        ExpectSameAsPlain(problem,
                          std::to_string(digitCount) + " digits, problem " + std::to_string(i),
                          tally.Solved, tally.WithErrors);
        ++tally.Problems;
        // Ends the series at the first difference, so the output shows one problem. A failure
        // earlier in the same test would end it too.
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
    return tally;
}

TEST(PrunedSearch, ListsWhatThePlainEnumerationListsForTwoToFiveDigits) {
    // One maker serves all four digit counts, so the problems of a later count depend on how many
    // were made before.
    TProblemMaker maker(20261222);
    TTally all;
    // Fewer of five digits, whose plain enumeration takes longest.
    const int problems[] = {250, 250, 350, 150};
    for (int digitCount = 2; digitCount <= 5; ++digitCount) {
        const TTally tally = CompareGenerated(maker, digitCount, problems[digitCount - 2]);
        all.Problems += tally.Problems;
        all.Solved += tally.Solved;
        all.WithErrors += tally.WithErrors;
    }
    // The four counts add up to 1000. A smaller total would mean that a series ended early, and
    // the bounds below would then say little.
    EXPECT_EQ(all.Problems, 1000);
    // The generator makes every kind often enough to matter.
    EXPECT_GT(all.Solved, 200);
    EXPECT_GT(all.Problems - all.Solved, 200);
    EXPECT_GT(all.WithErrors, 100);
}

TEST(PrunedSearch, ListsWhatThePlainEnumerationListsForSixDigits) {
    TProblemMaker maker(6);
    // A plain enumeration over six digits has up to 900000 candidates per problem, hence far fewer
    // problems than for shorter numbers.
    const TTally tally = CompareGenerated(maker, 6, 40);
    EXPECT_EQ(tally.Problems, 40);
    EXPECT_GT(tally.Solved, 5);
    EXPECT_GT(tally.Problems - tally.Solved, 5);
}

TEST(PrunedSearch, ListsWhatThePlainEnumerationListsForSevenToNineDigits) {
    TProblemMaker maker(9);
    int solved = 0;
    for (int digitCount = 7; digitCount <= 9; ++digitCount) {
        // Only problems whose listing closes early are compared, as the plain enumeration would
        // otherwise run through up to 900 million numbers.
        const TTally tally = CompareGenerated(maker, digitCount, 12, TPick::ClosesEarly);
        EXPECT_EQ(tally.Problems, 12);
        solved += tally.Solved;
    }
    EXPECT_GT(solved, 10);
    // And one that the plain enumeration must take to the end.
    const TTally unsolved = CompareGenerated(maker, 7, 1, TPick::NoSolution);
    EXPECT_EQ(unsolved.Problems, 1);
    EXPECT_EQ(unsolved.Solved, 0);
}

// Clauses over all the digits, on the whole number and on the last digits,
// each written so that solutions come late or not at all: what the ranges
// and the table of endings rule out early must be exactly what the plain
// enumeration finds false.
TEST(PrunedSearch, ClausesOverAllDigitsAndLastDigitsListWhatThePlainEnumerationLists) {
    const TLines five = {"AA", "BB", "CC", "DD", "EE"};
    const std::string all5 = "AA, BB, CC, DD, EE";
    const std::string odd5 = "#mod(AA, 2), #mod(BB, 2), #mod(CC, 2), #mod(DD, 2), #mod(EE, 2)";
    const TLines six = {"AA", "BB", "CC", "DD", "EE", "FF"};
    const std::string all6 = "AA, BB, CC, DD, EE, FF";
    // Some problems have no solution, such as a number that is prime and also a square, or two
    // digits with a sum of 30. "10 / (EE - 5) = 2" would need EE = 10, so it fails at each digit
    // and faults at 5. A digit sum of 44 is one below the highest, so four digits are 9 and one is
    // 8, and the first solution is 89999. In the last problem the product 729 forces the ending
    // 999.
    const std::vector<std::pair<int, TLines>> problems = {
        {5, {"#prime(#num(" + all5 + ")) = 1 "}},
        {5, {"#prime(#num(" + all5 + ")) = 1 ", "CC + DD + EE = 25 "}},
        {5, {"#square(#num(" + all5 + ")) = 1 "}},
        {5, {"#square(#num(" + all5 + ")) = 1 ", "#prime(#num(" + all5 + ")) = 0 ", "EE = 6 "}},
        {5, {"#prime(#num(" + all5 + ")) = 1 ", "#square(#num(" + all5 + ")) = 1 "}},
        {5, {"#divby(8, " + all5 + ") = 1 ", "DD = 7 "}},
        {5, {"#divby(25, " + all5 + ") = 1 ", "AA > 8 "}},
        {5, {"#divby(7, " + all5 + ") = 1 ", "#divby(2, " + all5 + ") = 0 ", "AA = 9 "}},
        {5, {"#mod(#num(" + all5 + "), 4) = 3 ", "BB = 9 "}},
        {5, {"#mod(#num(" + all5 + "), 7) = 3 ", "AA = 9 "}},
        {5, {"#mod(#num(" + all5 + "), EE) = 0 ", "AA = 9 "}}, // a zero divisor faults
        {5, {"#alldiff(" + all5 + ") = 1 ", "#inc(" + all5 + ") = 1 "}},
        {5, {"#none(" + odd5 + ") = 1 ", "#sum(" + all5 + ") = 30 "}},
        {5, {"#all(" + odd5 + ") = 1 ", "AA + BB + CC + DD + EE > 40 "}},
        {5, {"#count(" + odd5 + ") <= 1 ", "#max(" + all5 + ") < 5 ", "AA > 3 "}},
        {5, {"#min(" + all5 + ") >= 3 ", "#palin(" + all5 + ") = 1 ", "AA + BB = 17 "}},
        {5, {"#dec(" + all5 + ") = 1 ", "EE > 3 "}},
        {5, {"#noninc(" + all5 + ") = 1 ", "#nondec(" + all5 + ") = 0 ", "AA < 3 "}},
        {5, {"#distinct(" + all5 + ") = 2 ", "AA = 9 ", "EE < 2 "}},
        {5, {"DD + EE = 17 ", "#prime(EE) = 1 ", "CC * DD = 16 "}},
        {5, {"AA + BB + CC + DD + EE = 44 "}},
        {5, {"0 * AA + DD + EE = 18 ", "CC = 9 "}},
        {5, {"10 / (EE - 5) = 2 ", "AA = 9 "}}, // faults where EE is 5
        {5, {"#divby(EE, AA, BB) = 1 ", "AA = 9 ", "EE < 2 "}},
        {6, {"#prime(#num(" + all6 + ")) = 1 ", "#divby(3, " + all6 + ") = 0 ", "AA = 9 "}},
        {6, {"#square(#num(" + all6 + ")) = 1 ", "#alldiff(" + all6 + ") = 1 ", "AA > 8 "}},
        {6, {"EE + FF = 30 "}},
        {6, {"DD * EE * FF = 729 ", "#prime(#num(" + all6 + ")) = 1 "}},
    };
    for (const auto& [digitCount, records] : problems) {
        TGenerated problem;
        problem.DigitCount = digitCount;
        problem.DigitVars = digitCount == 5 ? five : six;
        problem.Names = problem.DigitVars;
        problem.Records = records;
        // The comparison needs the two counters, but this test sets no bounds on them, because
        // each problem is chosen by hand.
        int solved = 0;
        int withErrors = 0;
        ExpectSameAsPlain(problem, records.front(), solved, withErrors);
        // The second run ends at the first solution, so it checks the place of that solution and
        // the early end. A problem without solutions goes through the whole search twice.
        problem.StopFirst = true;
        ExpectSameAsPlain(problem, records.front() + " (first only)", solved, withErrors);
    }
}
