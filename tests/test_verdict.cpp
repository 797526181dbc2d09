// The verdict on a problem, one short problem per verdict: what explain
// says of each phrase and its exit status, what Solve and the backtest find,
// the verdict line, and the exit status of tarnwick-cli solve.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "URunProcess.h"
#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "commands/UStatedAnswers.h"
#include "commands/UVerdictLine.h"
#include "search/UEquationReview.h"
#include "search/USearch.h"

namespace {

const std::string Tables = "[DigitCount]\nthree digit=3\n"
                           "[FirstWords]\ngood=\n"
                           "[UnNeeded]\nthe=\ndigit=\n"
                           "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\n"
                           "[Numbers]\none=1\ntwo=2\nthree=3\nseven=7\n"
                           "[OpWords]\n&V is &V=&V = &V\n&V exceeds=&V >\n&V is=&V =\n"
                           "[Requests]\n(i am|it is) (a|an) number=opening\n"
                           "(find|name) (the|this) number=question\n";

struct TVerdictCase {
    const char* Name;
    std::string Problem;
    int Phrase;               // the phrase whose explain heading is checked
    std::string Heading;      // after "Sentence #N: "
    int ExplainStatus;        // tarnwick-cli explain
    TVerdict Verdict;         // Solve with "Stop search at first solution"
    std::string Line;         // its verdict line
    int Status;               // tarnwick-cli solve
    std::string LineAll;      // tarnwick-cli solve --all: the verdict line
    int StatusAll;            // and the exit status
    std::string BacktestLine; // after the file name
};

const std::string Opening = "I am a three digit number.\n";
const std::string OneTwoThree =
    "The first digit is one. The second digit is two. The third digit is three.\n";
const std::string OneTwo = "The first digit is one. The second digit is two.\n";
const std::string Ten = "Solutions: 120, 121, 122, 123, 124, 125, 126, 127, 128, 129";

const TVerdictCase Cases[] = {
    {"CountOnlyOpeningOneSolution", Opening + OneTwoThree, 1, "states the digit count", 0,
     TVerdict::Solved, "Solution: 123", 0, "Solution: 123", 0, "Solved"},
    // The count phrase with more than an opening left is no count phrase
    // alone: what it says is not read.
    {"CountPhraseSayingMore", "My three digit number is a perfect square.\n" + OneTwoThree, 1,
     "not read: no names", 1, TVerdict::SolvedDespiteUnread,
     "Solution: 123; the numbers ignore sentence #1", 3,
     "Solution: 123; the numbers ignore sentence #1", 3, "Solved, but sentence #1 was not read"},
    {"ARequestForTheNumber", Opening + OneTwoThree + "Find the number!\n", 5,
     "asks for the number, skipped", 0, TVerdict::Solved, "Solution: 123", 0, "Solution: 123", 0,
     "Solved"},
    {"SideThatCannotBeEvaluated", Opening + OneTwoThree + "The third digit is each.\n", 5,
     "passed over: Variable each not defined", 1, TVerdict::SolvedDespiteErrors,
     "Solution: 123; the numbers ignore sentence #5", 3,
     "Solution: 123; the numbers ignore sentence #5", 3,
     "Solved, but sentence #5 could not be evaluated"},
    {"PhraseNotReadBesideReadOnes", Opening + OneTwoThree + "Good luck to you.\n", 5,
     "not read: no names", 1, TVerdict::SolvedDespiteUnread,
     "Solution: 123; the numbers ignore sentence #5", 3,
     "Solution: 123; the numbers ignore sentence #5", 3, "Solved, but sentence #5 was not read"},
    {"ADigitEqualToItselfSaysNothing", Opening + OneTwo + "The third digit is the third digit.\n",
     4, "says nothing: \"CC = CC\" holds for every number", 0, TVerdict::SeveralSolutions,
     "Solution: 120; another number also meets every clause", 4,
     Ten + "; several numbers meet every clause: 10 listed", 4, "Solved"},
    {"SeveralWithoutAStatedAnswer", Opening + OneTwo + "The third digit exceeds seven.\n", 4,
     "became an equation", 0, TVerdict::SeveralSolutions,
     "Solution: 128; another number also meets every clause", 4,
     "Solutions: 128, 129; several numbers meet every clause: 2 listed", 4, "Solved"},
    {"SeveralAllStated", Opening + OneTwo + "The third digit exceeds seven.\n// Answers 128 129.\n",
     4, "became an equation", 0, TVerdict::Solved, "Solution: 128; matches the stated answers", 0,
     "Solutions: 128, 129; matches the stated answers", 0, "Solved"},
    {"SeveralOneStated", Opening + OneTwo + "The third digit exceeds seven.\n// Answer 128.\n", 4,
     "became an equation", 0, TVerdict::WrongAnswer,
     "Solution: 128; another number also meets every clause; the file states 128", 1,
     "Solutions: 128, 129; the file states 128", 1, "Wrong answer, expected 128"},
    {"MoreThanTen", Opening + "The first digit is one.\n", 2, "became an equation", 0,
     TVerdict::SeveralSolutions, "Solution: 100; another number also meets every clause", 4,
     "Solutions: 100, 101, 102, 103, 104, 105, 106, 107, 108, 109; several numbers meet every "
     "clause: 10 listed, and more",
     4, "Solved"},
    {"NoNumber", Opening + "The first digit is one. The first digit is two.\n", 3,
     "became an equation", 0, TVerdict::NotSolved, "No number of 3 digits meets every clause", 1,
     "No number of 3 digits meets every clause", 1, "Not Solved"},
};

void PrintTo(const TVerdictCase& c, std::ostream* os) {
    *os << c.Name;
}

class Verdicts : public ::testing::TestWithParam<TVerdictCase> {};

std::string LastLine(const std::string& text) {
    const TLines lines = SplitLines(text);
    return lines.empty() ? "" : lines.back();
}

TEST_P(Verdicts, AgreeAcrossExplainSolveAndBacktest) {
    const TVerdictCase& c = GetParam();
    TTempDir dir;
    const std::string tables = dir.Write("DigitProblemTables.ini", Tables);
    const std::string path = dir.Write("p.txt", c.Problem);
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    host.DialogAnswers.push_back(path);
    form.OpenBtnClick();

    const TExplainReport report = form.ExplainProblem();
    const std::string heading = "Sentence #" + std::to_string(c.Phrase) + ": " + c.Heading;
    EXPECT_NE(std::find(report.Lines.begin(), report.Lines.end(), heading), report.Lines.end())
        << heading;
    EXPECT_EQ(report.LeftOut.empty(), c.ExplainStatus == 0);
    const TRun explain = RunProcess(TARNWICK_CLI, {"explain", path, "--tables", tables});
    EXPECT_EQ(explain.Status, c.ExplainStatus);

    ASSERT_TRUE(form.Stopfirst);
    const TProblemResult solved = form.SolvebtnClick().Problems.at(0);
    EXPECT_EQ(solved.Verdict, c.Verdict);
    EXPECT_EQ(VerdictLine(solved), c.Line);
    // The verdicts of the result are those explain gave.
    EXPECT_EQ(LeftOutSentences(solved.Phrases), report.LeftOut);
    EXPECT_TRUE(host.Messages.empty());

    const TRun solve = RunProcess(TARNWICK_CLI, {"solve", path, "--tables", tables});
    EXPECT_EQ(LastLine(solve.Err), "tarnwick-cli: " + c.Line);
    EXPECT_EQ(solve.Status, c.Status);
    const TRun all = RunProcess(TARNWICK_CLI, {"solve", path, "--all", "--tables", tables});
    EXPECT_EQ(LastLine(all.Err), "tarnwick-cli: " + c.LineAll);
    EXPECT_EQ(all.Status, c.StatusAll);
    // The display lists the numbers the verdict names, and never the verdict.
    EXPECT_EQ(all.Out.find(c.LineAll), std::string::npos);

    form.BacktestBtnClick();
    EXPECT_EQ(form.SentenceDisplayMemo.Lines.back(), "p.txt  " + c.BacktestLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, Verdicts, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A search stopped by the user says so, whatever it listed before.
TEST(VerdictLine, OfAStoppedSearchAndOfNoSearch) {
    TProblemResult result;
    EXPECT_EQ(VerdictLine(result), "") << "no search ran";
    result.Searched = true;
    result.DigitCount = 3;
    result.Solutions = {"123"};
    result.Stopped = true;
    EXPECT_EQ(VerdictLine(result), "Search stopped");
    result.Stopped = false;
    result.DigitCount = 0;
    EXPECT_EQ(VerdictLine(result), "No phrase states how many digits the number has");
    result.DigitCount = 1;
    result.Solutions.clear();
    EXPECT_EQ(VerdictLine(result), "No number of 1 digit meets every clause");
}

// --- Never a plain success for a wrong result

// The number a problem file states as its answer, or empty.
std::string StatedAnswer(const std::string& text) {
    std::vector<TSentenceRec> sentences(1);
    for (const std::string& line : SplitLines(text)) {
        if (line.starts_with("//")) {
            sentences[0].IsComment = true;
            sentences[0].RawText = line;
            const std::vector<std::string> stated = StatedAnswers(sentences);
            if (stated.size() == 1) {
                return stated[0];
            }
        }
    }
    return "";
}

// The problem files of a folder and of the folders below it.
std::vector<std::filesystem::path> ProblemFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Each problem that states one answer is solved as a user brings it: its
// answer lines removed, with the shipped tables. Exit status 0 must mean
// that the one number found is the answer. The shipped samples always; a
// folder of more problems when TARNWICK_FIELD_DIR names one.
TEST(Flattering, NoProblemWithoutItsAnswerEndsZeroWithOtherNumbers) {
    std::vector<std::filesystem::path> files =
        ProblemFiles(std::filesystem::path(TARNWICK_SOURCE_DIR) / "data");
    if (const char* field = std::getenv("TARNWICK_FIELD_DIR"); field != nullptr && *field) {
        const std::vector<std::filesystem::path> more = ProblemFiles(field);
        files.insert(files.end(), more.begin(), more.end());
    }
    const std::string tables = std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini";
    TTempDir dir;
    int checked = 0;
    int plain = 0;
    for (const std::filesystem::path& file : files) {
        const std::string text = ReadFile(file.string());
        const std::string answer = StatedAnswer(text);
        if (answer.empty()) {
            continue;
        }
        std::string bare;
        for (const std::string& line : SplitLines(text)) {
            if (StatedAnswer(line).empty()) {
                bare += line + "\n";
            }
        }
        const TRun run =
            RunProcess(TARNWICK_CLI, {"solve", dir.Write("p.txt", bare), "--tables", tables});
        ++checked;
        if (run.Status == 0) {
            ++plain;
            EXPECT_EQ(LastLine(run.Err), "tarnwick-cli: Solution: " + answer) << file;
        }
    }
    EXPECT_GE(checked, 15); // the shipped samples
    EXPECT_GT(plain, 0) << "a check that never sees status 0 proves nothing";
}

// --- The search and the review the verdicts rest on

// Lines into a list, every error answered OK.
class TListingClient : public TSearchClient {
public:
    TLines Lines;
    void AppendLine(const std::string& line) override { Lines.push_back(line); }
    bool EvalError(const TSideError&) override { return false; }
};

struct TSearchFixture {
    std::vector<TSentenceRec> Sentences;
    TStringList Names{true};
    std::array<std::string, 10> DigitVars{"", "AA", "BB", "CC"};
    explicit TSearchFixture(const TLines& equations) {
        for (const std::string& text : equations) {
            Sentences.emplace_back().WorkText = text;
        }
        for (const char* name : {"AA", "BB", "CC"}) {
            Names.Add(name);
        }
    }
    TSearchRequest Request(bool stopFirst, int lookPast) const {
        TSearchRequest request{Sentences, Names, DigitVars, 3, stopFirst, true};
        request.LookPast = lookPast;
        return request;
    }
};

// Looking past the listing finds the next numbers without a line for them:
// the display is that of the search that ends with its listing.
TEST(SearchLookPast, FindsMoreWithoutListingThem) {
    const struct {
        const char* Title;
        TLines Equations;
        bool StopFirst;
        int LookPast;
        TLines Unlisted;
        bool Complete;
    } cases[] = {
        {"the only one", {"AA = 1", "BB = 2", "CC = 3"}, true, 1, {}, true},
        {"one of two", {"AA = 1", "BB = 2", "CC > 7"}, true, 1, {"129"}, false},
        {"two of two", {"AA = 1", "BB = 2", "CC > 7"}, true, 2, {"129"}, true},
        {"one of ten, two looked for", {"AA = 1", "BB = 2"}, true, 2, {"121", "122"}, false},
        {"ten listed and more", {"AA = 1"}, false, 1, {"110"}, false},
        {"exactly ten listed", {"AA = 1", "BB = 2"}, false, 1, {}, true},
        {"nothing looked for", {"AA = 1", "BB = 2"}, true, 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        const TSearchFixture f(c.Equations);
        TListingClient plain;
        const TSearchOutcome listed = RunDigitSearch(f.Request(c.StopFirst, 0), plain);
        TListingClient looking;
        const TSearchOutcome outcome = RunDigitSearch(f.Request(c.StopFirst, c.LookPast), looking);
        EXPECT_EQ(looking.Lines, plain.Lines);
        EXPECT_EQ(outcome.SolutionDigits, listed.SolutionDigits);
        EXPECT_EQ(outcome.UnlistedDigits, c.Unlisted);
        EXPECT_EQ(outcome.Complete, c.Complete);
        EXPECT_TRUE(listed.UnlistedDigits.empty());
    }
}

TEST(EquationReview, FindsSidesWithErrorsAndChecksThatHoldForEveryNumber) {
    const struct {
        std::string Equation;
        std::string Error;
        bool HoldsAlways;
    } cases[] = {
        {"CC = CC", "", true},
        {"AA + BB = BB + AA", "", true},
        {"AA * 0 = BB * 0", "", true},
        {"3 = 3", "", true},
        {"AA >= 1", "", true}, // the first digit is never 0
        {"BB >= 1", "", false},
        {"AA = 3", "", false},
        {"3 = 4", "", false},
        {"CC < CC", "", false},
        {"AA / (BB - BB) = AA / (BB - BB)", "", false}, // faults, so never holds
        {"AA = each", "Variable each not defined", false},
        {"each + 1 = AA", "Variable each not defined", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Equation);
        const TSearchFixture f({"", c.Equation}); // the second record
        const std::vector<TEquationReview> reviews = ReviewEquations(f.Request(true, 0));
        ASSERT_EQ(reviews.size(), 1u);
        EXPECT_EQ(reviews[0].Sentence, 2);
        EXPECT_EQ(reviews[0].Error, c.Error);
        EXPECT_EQ(reviews[0].HoldsAlways, c.HoldsAlways);
    }
}

} // namespace
