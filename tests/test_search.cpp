// The digit search, run through TForm1 on equations written straight into
// the sentence records, in both evaluation modes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "UScriptedHost.h"
#include "app/UForm1.h"
#include "eval/UTEval.h"
#include "search/USearch.h"

namespace {

using TLines = std::vector<std::string>;

// A scripted host that also writes down, in one ordered log, every box with
// the number of display lines at that moment and whether the hourglass was
// up, so two runs can be compared event by event.
class TRecordingHost : public TScriptedHost {
public:
    const TLines* Display = nullptr;
    TLines Log;
    std::vector<int> BusyAtBox;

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
    int DigitCount;
    TLines Names;
    TLines WorkTexts; // one sentence record each
};

const TLines FiveNames = {"AA", "BB", "CC", "DD", "EE"};

class TSearchTest : public ::testing::TestWithParam<TSearchMode> {
protected:
    TRecordingHost Host;
    TForm1 Form{Host, "/nonexistent-program-dir/"};

    TSearchTest() {
        Host.Display = &Form.SentenceDisplayMemo.Lines;
        Form.SearchMode = GetParam();
    }

    void Load(const TProblem& problem) {
        Form.Sentences.clear();
        for (const std::string& text : problem.WorkTexts) {
            TSentenceRec record;
            record.WorkText = text;
            Form.Sentences.push_back(record);
        }
        Form.ProblemNames.Clear();
        for (const std::string& name : problem.Names) {
            Form.ProblemNames.Add(name);
        }
        Form.DigitCount = problem.DigitCount;
    }

    const TLines& Display() const { return Form.SentenceDisplayMemo.Lines; }
};

// The lines of one listed solution.
TLines SolutionLines(int number, const TLines& names, const std::string& digits) {
    TLines lines = {"", "--------------------", "Solution #" + std::to_string(number)};
    for (std::size_t i = 0; i < names.size(); ++i) {
        lines.push_back(names[i] + "=" + (i < digits.size() ? digits.substr(i, 1) : ""));
    }
    return lines;
}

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

TEST_P(TSearchTest, ListsTheFirstTenSolutionsInOrderAndSaysWhyItStopped) {
    Form.Stopfirst = false;
    Load({5, FiveNames, {"Find a five digit number ", "AA = EE - 2 "}});
    EXPECT_TRUE(Form.SearchSolutions());
    std::vector<std::string> expected;
    for (int n = 10003; n <= 10093; n += 10) {
        expected.push_back(std::to_string(n));
    }
    EXPECT_EQ(Display(), Listing(FiveNames, expected, true));
    EXPECT_EQ(Host.BusyShown, 1);
    EXPECT_EQ(Host.BusyDepth, 0);
}

TEST_P(TSearchTest, StopfirstEndsAtTheFirstSolution) {
    Form.Stopfirst = true;
    Load({5, FiveNames, {"AA = EE - 2 "}});
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_EQ(Display(), Listing(FiveNames, {"10003"}, false));
    EXPECT_EQ(Form.LastSearch.Solutions, 1);
    EXPECT_EQ(Form.LastSearch.SolutionDigits, (TLines{"10003"}));
    EXPECT_FALSE(Form.LastSearch.Cancelled);
}

TEST_P(TSearchTest, SolutionCountsAroundTheLimit) {
    struct TCase {
        const char* Title;
        TProblem Problem;
        bool Stopfirst;
        std::vector<std::string> Numbers;
        bool Closed;
    };
    const TCase cases[] = {
        {"exactly ten still closes the listing",
         {5, FiveNames, {"AA = 9 ", "BB = 9 ", "CC = 9 ", "DD = 9 "}},
         false,
         {"99990", "99991", "99992", "99993", "99994", "99995", "99996", "99997", "99998", "99999"},
         true},
        {"fewer than ten end without the line",
         {5, FiveNames, {"AA = 9 ", "BB = 9 ", "CC = 9 ", "DD = 2 * EE "}},
         false,
         {"99900", "99921", "99942", "99963", "99984"},
         false},
        {"no equation: every candidate passes",
         {5, FiveNames, {"no equation here ", ""}},
         false,
         {"10000", "10001", "10002", "10003", "10004", "10005", "10006", "10007", "10008", "10009"},
         true},
        {"no equation with Stopfirst", {5, FiveNames, {}}, true, {"10000"}, false},
        {"no solution at all", {5, FiveNames, {"AA = 10 "}}, false, {}, false},
        {"six digits",
         {6, {"AA", "BB", "CC", "DD", "EE", "FF"}, {"AA = 9 ", "BB = AA ", "FF = 9 - EE "}},
         true,
         {"990009"},
         false},
        {"single precision: 0.1 + 0.2 = 0.3",
         {5, FiveNames, {"AA / 10 + BB / 10 = CC / 10 ", "AA = 1 ", "BB = 2 "}},
         false,
         {"12300", "12301", "12302", "12303", "12304", "12305", "12306", "12307", "12308", "12309"},
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        Form.SentenceDisplayMemo.Lines.clear();
        Form.Stopfirst = c.Stopfirst;
        Load(c.Problem);
        EXPECT_EQ(Form.SearchSolutions(), !c.Numbers.empty());
        EXPECT_EQ(Display(), Listing(c.Problem.Names, c.Numbers, c.Closed));
    }
}

TEST_P(TSearchTest, DigitCountZeroTriesOneToNineAndNamesPastTheDigitsGetZero) {
    Form.Stopfirst = false;
    // BB has no digit: it keeps 0 and its line shows nothing after "=".
    Load({0, {"AA", "BB"}, {"AA = BB + 3 "}});
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_EQ(Display(), (TLines{"", "--------------------", "Solution #1", "AA=3", "BB="}));

    Form.SentenceDisplayMemo.Lines.clear();
    Load({0, {"AA"}, {}});
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_EQ(Display(), Listing({"AA"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, false));
}

TEST_P(TSearchTest, AnEmptyNameTakesTheFirstDigitAndPushesTheOthersRight) {
    const TLines names = {"", "AA", "BB", "CC", "DD", "EE"};
    Load({5, names, {"AA = 2 ", "EE = 0 "}});
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_EQ(Display(), (TLines{"", "--------------------", "Solution #1", "=1", "AA=2", "BB=0",
                                 "CC=0", "DD=0", "EE="}));
    Form.SentenceDisplayMemo.Lines.clear();
    Load({5, names, {"EE = 1 "}});
    EXPECT_FALSE(Form.SearchSolutions());
    EXPECT_TRUE(Display().empty());
}

TEST_P(TSearchTest, ASideThatCannotBeEvaluatedNeitherRejectsNorConfirms) {
    // "AA = BB = CC" splits at the first "=": the right side is the one name
    // "BB=CC". In batch mode the candidates are judged by the other records.
    Form.Stopfirst = false;
    Form.BatchMode = true;
    Load({5, FiveNames, {"AA = BB = CC ", "AA = EE - 2 "}});
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_EQ(Display().size(), 81u);
    EXPECT_EQ(Display()[2], "Solution #1");
    EXPECT_EQ(Display()[7], "EE=3");
    EXPECT_TRUE(Host.Confirmations.empty());
    EXPECT_EQ(Form.LastSearch.SideErrors,
              (std::vector<TSideError>{{1, "Variable BB=CC not defined"}}));

    // Interactively the question comes at every candidate while the answer
    // is OK: 10000 to 10093 are 94 candidates.
    Form.SentenceDisplayMemo.Lines.clear();
    Form.BatchMode = false;
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_EQ(Display().size(), 81u);
    ASSERT_EQ(Host.Confirmations.size(), 94u);
    for (const std::string& text : Host.Confirmations) {
        ASSERT_EQ(text, "Variable BB=CC not defined");
    }
    EXPECT_EQ(Host.BusyAtBox.front(), 1); // the hourglass stays up meanwhile
}

TEST_P(TSearchTest, CancelPassesOverTheCandidateAndEndsTheSearch) {
    Form.Stopfirst = false;
    // The unknown name comes first, so the fourth candidate, 10003, is cut
    // short before its own equation is checked: it must not be listed.
    Load({5, FiveNames, {"ZZ = 1 ", "AA = EE - 2 "}});
    Host.ConfirmAnswers = {true, true, true, false, true};
    EXPECT_FALSE(Form.SearchSolutions());
    EXPECT_TRUE(Display().empty());
    EXPECT_EQ(Host.Confirmations, (TLines(4, "Variable ZZ not defined")));

    // With the unknown name last, solutions found before the Cancel stay.
    Form.SentenceDisplayMemo.Lines.clear();
    Host.Confirmations.clear();
    Load({5, FiveNames, {"AA = EE - 2 ", "ZZ = 1 "}});
    Host.ConfirmAnswers = {true, false, true};
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_EQ(Display(), Listing(FiveNames, {"10003"}, false));
    EXPECT_EQ(Host.Confirmations.size(), 2u);
    EXPECT_EQ(Host.BusyDepth, 0);

    // The next search asks again.
    Form.SentenceDisplayMemo.Lines.clear();
    Host.Confirmations.clear();
    Form.Stopfirst = true;
    EXPECT_TRUE(Form.SearchSolutions());
    EXPECT_EQ(Host.Confirmations.size(), 1u);
}

TEST_P(TSearchTest, AnArithmeticFaultEndsTheSearchAndKeepsTheListedLines) {
    struct TCase {
        TLines WorkTexts;
        const char* Fault;
        std::vector<std::string> ListedBefore;
    };
    const TCase cases[] = {
        // BB and CC are both 0 at the very first candidate, 10000.
        {{"AA = 10 / (BB - CC) "}, "Floating point division by zero", {}},
        {{"AA = BB / CC "}, "Invalid floating point operation", {}},
        {{"AA = 100000000000000000000 * 100000000000000000000 * EE "},
         "Floating point overflow",
         {}},
        // 10003 passes; 10013 divides by DD - 1 = 0.
        {{"AA = EE - 2 ", "DD = DD / (DD - 1) * (DD - 1) "},
         "Floating point division by zero",
         {"10003"}},
    };
    Form.Stopfirst = false;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Fault);
        Form.SentenceDisplayMemo.Lines.clear();
        Load({5, FiveNames, c.WorkTexts});
        try {
            Form.SearchSolutions();
            ADD_FAILURE() << "no fault raised";
        } catch (const TEvalMathError& fault) {
            EXPECT_STREQ(fault.what(), c.Fault);
        }
        EXPECT_EQ(Display(), Listing(FiveNames, c.ListedBefore, false));
        EXPECT_EQ(Host.BusyDepth, 0);
    }
}

// A client that stops the search at the given call of Progress.
class TStoppingClient : public TSearchClient {
public:
    explicit TStoppingClient(int stopAt) : StopAt(stopAt) {}
    TLines Lines;
    std::vector<std::pair<std::int64_t, std::int64_t>> Calls;
    void AppendLine(const std::string& line) override { Lines.push_back(line); }
    bool EvalError(const std::string&) override { return false; }
    bool Progress(std::int64_t done, std::int64_t total) override {
        Calls.emplace_back(done, total);
        return static_cast<int>(Calls.size()) != StopAt;
    }

private:
    int StopAt;
};

TEST_P(TSearchTest, ProgressIsReportedDuringALongSearchAndCanStopIt) {
    std::vector<TSentenceRec> sentences(1);
    sentences[0].WorkText = "AA = 10 ";
    TStringList names(true);
    for (const char* name : {"AA", "BB", "CC", "DD", "EE", "FF"}) {
        names.Add(name);
    }
    const TSearchRequest request{sentences, names, 6, false, GetParam() == TSearchMode::Compiled};

    TStoppingClient untilTheEnd(0);
    const TSearchOutcome whole = RunDigitSearch(request, untilTheEnd);
    EXPECT_FALSE(whole.Cancelled);
    EXPECT_TRUE(untilTheEnd.Lines.empty());
    ASSERT_FALSE(untilTheEnd.Calls.empty());
    for (std::size_t i = 0; i < untilTheEnd.Calls.size(); ++i) {
        EXPECT_EQ(untilTheEnd.Calls[i].second, 900000);
        EXPECT_GT(untilTheEnd.Calls[i].first, i == 0 ? 0 : untilTheEnd.Calls[i - 1].first);
        EXPECT_LT(untilTheEnd.Calls[i].first, 900000);
    }

    TStoppingClient stopping(2);
    const TSearchOutcome stopped = RunDigitSearch(request, stopping);
    EXPECT_TRUE(stopped.Cancelled);
    EXPECT_EQ(stopped.Solutions, 0);
    EXPECT_EQ(stopping.Calls.size(), 2u);
    EXPECT_EQ(stopping.Lines, (TLines{"Search stopped"}));
}

INSTANTIATE_TEST_SUITE_P(BothModes, TSearchTest,
                         ::testing::Values(TSearchMode::Compiled, TSearchMode::Interpreted),
                         [](const auto& info) {
                             return info.param == TSearchMode::Compiled ? "Compiled"
                                                                        : "Interpreted";
                         });

// --- The compiled search against the interpreted one, event by event.

struct TRunRecord {
    TLines Display;
    TLines Log;
    std::vector<int> BusyAtBox;
    std::string Outcome;
};

TRunRecord RunOnce(TSearchMode mode, const TProblem& problem, bool batch, bool stopfirst,
                   const std::deque<bool>& answers) {
    TRecordingHost host;
    TForm1 form(host, "/nonexistent-program-dir/");
    host.Display = &form.SentenceDisplayMemo.Lines;
    host.ConfirmAnswers = answers;
    form.SearchMode = mode;
    form.BatchMode = batch;
    form.Stopfirst = stopfirst;
    for (const std::string& text : problem.WorkTexts) {
        TSentenceRec record;
        record.WorkText = text;
        form.Sentences.push_back(record);
    }
    for (const std::string& name : problem.Names) {
        form.ProblemNames.Add(name);
    }
    form.DigitCount = problem.DigitCount;
    TRunRecord record;
    try {
        record.Outcome = form.SearchSolutions() ? "solved" : "not solved";
    } catch (const TEvalMathError& fault) {
        record.Outcome = std::string("fault: ") + fault.what();
    }
    record.Display = form.SentenceDisplayMemo.Lines;
    record.Log = host.Log;
    record.BusyAtBox = host.BusyAtBox;
    EXPECT_EQ(host.BusyDepth, 0);
    return record;
}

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
    "CC / (DD - EE)",
    "AA / 10 + BB / 10",
    "0.1+0.2",
    "3 * (BB - CC) / 2",
    "100000000000000000000 * 100000000000000000000 * AA",
    "AA BB",
    "AA+",
    "-AA",
    "AA*(-BB)",
    "(AA",
    "AA)",
    "ZZ",
    "",
    "BB = CC",
    "aa + bb",
};

TEST(CompiledSearch, EveryPairOfSidesGivesTheSameLinesBoxesAndFaults) {
    // One digit (DigitCount 0) keeps the whole table quick; BB to EE stay 0.
    for (const std::string& left : Sides) {
        for (const std::string& right : Sides) {
            SCOPED_TRACE(left + " = " + right);
            const TProblem problem{0, FiveNames, {left + " = " + right + " "}};
            ExpectSameRuns(problem, false, false);
            ExpectSameRuns(problem, true, false);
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
    const TCase cases[] = {
        {{"AA = EE - 2 "}, false, false, {}},
        {{"AA = BB = CC ", "AA = EE - 2 "}, false, false, {}},
        {{"AA = EE - 2 ", "ZZ = 1 "}, false, false, {true, true, true, false}},
        {{"ZZ = 1 ", "AA = EE - 2 "}, false, false, {true, true, true, false}},
        {{"AA = EE - 2 ", "ZZ = 1 "}, true, false, {}},
        {{"AA = EE - 2 ", "DD = DD / (DD - 1) * (DD - 1) "}, false, false, {}},
        {{"AA + BB + CC + DD + EE = 40 ", "CC / (DD - EE) = 2 "}, false, false, {}},
        {{"AA / 10 + BB / 10 = CC / 10 ", "DD * 0.1 = EE / 10 "}, false, true, {}},
        {{"AA * BB * CC * DD * EE = 0.5 "}, false, false, {}},
        {{"AA+ = BB", "AA BB = 3 ", "EE - 2 = AA"}, false, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.WorkTexts.front());
        ExpectSameRuns({5, FiveNames, c.WorkTexts}, c.Batch, c.Stopfirst, c.Answers);
    }
}

} // namespace
