// The Solve and Backtest commands, from the problem files to the display
// and to the results they return.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <unistd.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "commands/UTextFile.h"

namespace {

std::string Fixture(const std::string& name) {
    return ReadWholeFile(std::string(TARNWICK_TEST_DATA) + "/search/" + name);
}

// The solution lines of AA = EE - 2 with Stopfirst: 10003.
const TLines FirstSolution = SolutionLines(1, "10003");
// A note has no equation, so its first candidate passes; it has no names.
const TLines NoteSolution = {"", "--------------------", "Solution #1"};

// A program directory holding the fixture tables and the given files.
struct TProgramDir {
    TTempDir Dir;
    explicit TProgramDir(const std::map<std::string, std::string>& files, bool tables = true) {
        if (tables) {
            Dir.Write("DigitProblemTables.ini", Fixture("tables.ini"));
        }
        for (const auto& [name, fixture] : files) {
            Dir.Write(name, Fixture(fixture));
        }
    }
    TLines Listing() const { return ProblemListing(Dir.Dir()); }
};

// The display a backtest gives for entries in listing order, up to (not
// including) the entry named stopAt.
TLines BacktestDisplay(const TLines& listing, const std::map<std::string, TLines>& blocks,
                       const std::string& stopAt = "") {
    TLines display;
    for (const std::string& name : listing) {
        if (name == stopAt) {
            break;
        }
        display = Concat({display, blocks.at(name)});
    }
    return display;
}

TLines Names(const TCommandResult& result) {
    TLines names;
    for (const TProblemResult& problem : result.Problems) {
        names.push_back(problem.Name);
    }
    return names;
}

// Works somewhere else for as long as it lives.
class TWorkingDir {
public:
    explicit TWorkingDir(const std::string& dir) : Previous(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~TWorkingDir() { std::filesystem::current_path(Previous); }

private:
    std::filesystem::path Previous;
};

TEST(Backtest, RunsEveryTxtEntryOfTheProgramDirectoryInNameOrder) {
    const TProgramDir program({{"solved.txt", "solved.txt"},
                               {"unsolved.txt", "unsolved.txt"},
                               {"readme.txt", "readme.txt"},
                               {".hidden.txt", "solved.txt"},
                               {"LOUD.TXT", "unsolved.txt"},
                               {"evalerror.txt", "evalerror.txt"},
                               {"notes.md", "solved.txt"},
                               {"solved.txt.bak", "solved.txt"}});
    std::map<std::string, TLines> blocks = {
        {"solved.txt", Concat({FirstSolution, {"solved.txt  Solved"}})},
        {".hidden.txt", Concat({FirstSolution, {".hidden.txt  Solved"}})},
        {"unsolved.txt", {"unsolved.txt  Not Solved"}},
        {"LOUD.TXT", {"LOUD.TXT  Not Solved"}},
        // In batch mode the unknown name is not asked about, but the result
        // line says that a side was passed over.
        {"evalerror.txt",
         Concat(
             {FirstSolution, {"evalerror.txt  Solved, but sentence #1 could not be evaluated"}})},
    };
    // Byte order, whatever order the directory lists them in.
    const TLines listing = {".hidden.txt", "LOUD.TXT",   "evalerror.txt",
                            "readme.txt",  "solved.txt", "unsolved.txt"};
    // The note states no digit count: it is searched with the count of the
    // file before it.
    blocks["readme.txt"] = Concat({NoteSolution, {"readme.txt  Solved, but sentence #1 was not read"}});

    // Run from a directory that holds other files of the same names, so a
    // file opened by its bare name would show.
    TTempDir elsewhere;
    elsewhere.Write("solved.txt", Fixture("unsolved.txt"));
    elsewhere.Write("unsolved.txt", Fixture("solved.txt"));
    const TWorkingDir cwd(elsewhere.Dir());

    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    form.SentenceDisplayMemo.Lines = {"left over"};
    const TCommandResult result = form.BacktestBtnClick();
    EXPECT_EQ(form.SentenceDisplayMemo.Lines, BacktestDisplay(listing, blocks));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(host.Confirmations.empty());
    EXPECT_TRUE(form.BatchMode);
    // The problem open before the backtest is open and shown after it.
    EXPECT_TRUE(form.problem.Visible);
    EXPECT_EQ(form.ProblemLbl, "Current Problem:  None loaded");
    EXPECT_TRUE(form.problem.Lines.empty());
    EXPECT_TRUE(form.Sentences.empty());
    EXPECT_EQ(host.BusyDepth, 0);

    // The result holds one record per file, in the same order.
    EXPECT_EQ(Names(result), listing);
    EXPECT_TRUE(result.Fault.empty());
    for (const TProblemResult& problem : result.Problems) {
        SCOPED_TRACE(problem.Name);
        const bool unsolved = problem.Name == "unsolved.txt" || problem.Name == "LOUD.TXT";
        EXPECT_EQ(problem.Solved, !unsolved);
        // Every file that is solved has more numbers than the one listed.
        EXPECT_EQ(problem.Verdict, unsolved                          ? TVerdict::NotSolved
                                   : problem.Name == "evalerror.txt" ? TVerdict::SolvedDespiteErrors
                                   : problem.Name == "readme.txt"    ? TVerdict::SolvedDespiteUnread
                                                                     : TVerdict::SeveralSolutions);
        EXPECT_EQ(problem.Solutions, unsolved                       ? TLines{}
                                     : problem.Name == "readme.txt" ? TLines{"10000"}
                                                                    : TLines{"10003"});
        EXPECT_EQ(problem.SideErrors.size(), problem.Name == "evalerror.txt" ? 1u : 0u);
    }
    EXPECT_EQ(form.LastResult.Problems.size(), listing.size());

    // A second run empties the display first and gives the same lines.
    const TLines first = form.SentenceDisplayMemo.Lines;
    form.BacktestBtnClick();
    EXPECT_EQ(form.SentenceDisplayMemo.Lines, first);
}

// An entry that cannot be read ends the batch at that file: no result line
// for it, the earlier lines stay.
struct TStopCase {
    const char* Name;
    std::function<void(const TTempDir&)> Add; // puts the entry that stops the batch
    std::string StopAt;
    std::string Message; // a piece of the message shown
};

void PrintTo(const TStopCase& c, std::ostream* os) {
    *os << c.Name;
}

class BacktestStops : public ::testing::TestWithParam<TStopCase> {};

TEST_P(BacktestStops, AtTheEntryAndKeepsTheEarlierLines) {
    const TProgramDir program({{"solved.txt", "solved.txt"}, {"unsolved.txt", "unsolved.txt"}});
    GetParam().Add(program.Dir);
    const std::map<std::string, TLines> blocks = {
        {"solved.txt", Concat({FirstSolution, {"solved.txt  Solved"}})},
        {"unsolved.txt", {"unsolved.txt  Not Solved"}},
    };
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    const TCommandResult result = form.BacktestBtnClick();
    EXPECT_EQ(form.SentenceDisplayMemo.Lines,
              BacktestDisplay(program.Listing(), blocks, GetParam().StopAt));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].find(GetParam().Message), std::string::npos) << host.Messages[0];
    EXPECT_TRUE(form.BatchMode);
    EXPECT_EQ(host.BusyDepth, 0);

    EXPECT_EQ(result.Fault, host.Messages[0]);
    ASSERT_FALSE(result.Problems.empty());
    EXPECT_EQ(result.Problems.back().Name, GetParam().StopAt);
    EXPECT_EQ(result.Problems.back().Fault, host.Messages[0]);
    EXPECT_FALSE(result.Problems.back().Solved);
}

const TStopCase StopCases[] = {
    {"Directory", [](const TTempDir& dir) { std::filesystem::create_directory(dir.File("x.txt")); },
     "x.txt", "x.txt\". Is a directory"},
};

INSTANTIATE_TEST_SUITE_P(Entries, BacktestStops, ::testing::ValuesIn(StopCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Backtest, AnArithmeticFaultRejectsTheCandidateNotTheBatch) {
    const TProgramDir program({{"solved.txt", "solved.txt"},
                               {"unsolved.txt", "unsolved.txt"},
                               {"divzero.txt", "divzero.txt"}});
    // AA = 10 / (BB - CC) divides by zero at 10000; 25000 is its first solution.
    const std::map<std::string, TLines> blocks = {
        {"solved.txt", Concat({FirstSolution, {"solved.txt  Solved"}})},
        {"unsolved.txt", {"unsolved.txt  Not Solved"}},
        {"divzero.txt",
         {"", "--------------------", "Solution #1", "AA=2", "BB=5", "CC=0", "DD=0", "EE=0",
          "divzero.txt  Solved"}},
    };
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    const TCommandResult result = form.BacktestBtnClick();
    EXPECT_EQ(form.SentenceDisplayMemo.Lines, BacktestDisplay(program.Listing(), blocks));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(result.Fault.empty());
    EXPECT_EQ(host.BusyDepth, 0);
}

TEST(Backtest, WithoutTablesEveryFileIsRefusedAndNotSolved) {
    const TProgramDir program({{"solved.txt", "solved.txt"}, {"unsolved.txt", "unsolved.txt"}},
                              false);
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    host.Messages.clear(); // the start-up report of the missing tables
    const TCommandResult result = form.BacktestBtnClick();
    TLines expected;
    for (const std::string& name : program.Listing()) {
        expected.push_back(name + "  Not Solved");
    }
    EXPECT_EQ(form.SentenceDisplayMemo.Lines, expected);
    EXPECT_EQ(host.Messages, (TLines(2, "No parsing tables loaded")));
    EXPECT_EQ(Names(result), program.Listing());
    EXPECT_TRUE(result.Fault.empty());
}

TEST(Backtest, ADirectoryWithoutProblemsSaysSo) {
    const TProgramDir program(std::map<std::string, std::string>{{"notes.md", "readme.txt"}});
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    form.SentenceDisplayMemo.Lines = {"left over"};
    const TCommandResult result = form.BacktestBtnClick();
    const std::string dir = program.Dir.Dir().substr(0, program.Dir.Dir().size() - 1);
    EXPECT_EQ(form.SentenceDisplayMemo.Lines, TLines{"No problem files (*.txt) in " + dir});
    EXPECT_TRUE(form.BatchMode);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(result.Problems.empty());
    EXPECT_TRUE(result.Fault.empty());
}

// The window's Stop between two files ends the batch there and says so.
TEST(Backtest, StoppedBetweenFilesEndsWithALineSayingSo) {
    const TProgramDir program({{"a.txt", "solved.txt"}, {"b.txt", "solved.txt"}});
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    host.StopAtProgress = 1;
    const TCommandResult result = form.BacktestBtnClick();
    const std::string first = program.Listing().front();
    const std::string second = program.Listing().back();
    EXPECT_EQ(form.SentenceDisplayMemo.Lines,
              Concat({FirstSolution, {first + "  Solved", "Backtest stopped at " + second}}));
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(Names(result), TLines{first});
    EXPECT_TRUE(result.Fault.empty());
    EXPECT_TRUE(host.Messages.empty());
    // The progress names the file the backtest is on.
    EXPECT_EQ(host.ProgressTasks.at(0), "Backtesting " + first);
    EXPECT_EQ(host.ProgressTasks.at(1), "Backtesting " + second);
}

// On a worker per core the backtest lists, judges and stops exactly as it
// does one file after another: the shipped tables and samples, problems of
// every outcome, and an entry that cannot be read, which ends the batch.
TEST(Backtest, OnEveryCoreItListsExactlyWhatItListsOneByOne) {
    TTempDir dir;
    const std::string data = std::string(TARNWICK_SOURCE_DIR) + "/data/";
    dir.Write("DigitProblemTables.ini", ReadWholeFile(data + "DigitProblemTables.ini"));
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().extension() == ".txt") {
            const std::string name = entry.path().filename().string();
            const std::string text = ReadWholeFile(entry.path().string());
            dir.Write(name, text);
            dir.Write("copy of " + name, text);
        }
    }
    dir.Write("a count stated nowhere.txt", "The first digit is 4.\n");
    dir.Write("an unknown name.txt", "Find a five digit number. Q is the first digit.\n");
    dir.Write("no solution.txt", "Find a six digit number whose digits add up to 60.\n");
    struct TRun {
        TLines Lines;
        TLines Results;
        std::string Fault;
        TLines Messages;
        TLines LastFound;
        int DigitCount;
        bool operator==(const TRun&) const = default;
    };
    const auto run = [&](int workers, bool withUnreadable) {
        const std::string unreadable = dir.Dir() + "m unreadable.txt";
        if (withUnreadable) {
            std::filesystem::create_directory(unreadable);
        } else {
            std::filesystem::remove(unreadable);
        }
        TScriptedHost host;
        TForm1 form(host, dir.Dir());
        form.FormCreate();
        form.BacktestWorkers = workers;
        const TCommandResult result = form.BacktestBtnClick();
        TRun r{form.SentenceDisplayMemo.Lines, {}, result.Fault, host.Messages,
               form.LastSearch.SolutionDigits, form.DigitCount};
        for (const TProblemResult& problem : result.Problems) {
            r.Results.push_back(problem.Name + ": " + problem.VerdictText() + " " + problem.Fault);
        }
        return r;
    };
    for (const bool withUnreadable : {false, true}) {
        SCOPED_TRACE(withUnreadable ? "with an unreadable entry" : "every entry readable");
        const TRun alone = run(1, withUnreadable);
        EXPECT_GT(alone.Results.size(), 10u);
        EXPECT_EQ(alone.Fault.empty(), !withUnreadable);
        for (const int workers : {2, 8}) {
            EXPECT_EQ(run(workers, withUnreadable), alone) << workers << " workers";
        }
    }
}

// --- answers a problem states

// Five digits pinned down by five phrases: 23234 is the one solution.
const std::string UniqueProblem =
    "Find a five digit number where first matches two, second matches three,\n"
    "third matches two, fourth matches three, fifth is two more than first.\n";
// The same with the first digit free: 13233, 23234, ... 73239.
const std::string SevenSolutions =
    "Find a five digit number where first is two less than fifth, second matches three,\n"
    "third matches two, fourth matches three.\n";
const TLines AllSeven = {"13233", "23234", "33235", "43236", "53237", "63238", "73239"};

struct TAnswerCase {
    const char* Name;
    std::string Problem;
    TVerdict Backtest;   // all solutions searched, whatever Stopfirst says
    std::string Line;    // after the name in the backtest's result line
    TVerdict SolveFirst; // "Solve it" with Stopfirst: the first one decides
    TVerdict SolveAll;   // "Solve it" listing them all
    TLines StatedAnswers;
    TLines Found; // by the backtest
};

void PrintTo(const TAnswerCase& c, std::ostream* os) {
    *os << c.Name;
}

class StatedAnswers : public ::testing::TestWithParam<TAnswerCase> {};

TEST_P(StatedAnswers, DecideTheVerdictOfTheBacktestAndOfSolve) {
    const TAnswerCase& c = GetParam();
    const TProgramDir program(std::map<std::string, std::string>{});
    program.Dir.Write("p.txt", c.Problem);
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    ASSERT_TRUE(form.Stopfirst);

    const TCommandResult backtest = form.BacktestBtnClick();
    ASSERT_EQ(backtest.Problems.size(), 1u);
    const TProblemResult& file = backtest.Problems[0];
    EXPECT_EQ(file.StatedAnswers, c.StatedAnswers);
    EXPECT_EQ(file.Verdict, c.Backtest);
    EXPECT_EQ(form.SentenceDisplayMemo.Lines.back(), "p.txt  " + c.Line);
    EXPECT_TRUE(form.Stopfirst) << "the box is left as it was";
    // With an answer stated, every solution was searched for, although
    // Stopfirst is set.
    EXPECT_EQ(file.Solutions, c.Found);

    host.DialogAnswers.push_back(program.Dir.File("p.txt"));
    form.OpenBtnClick();
    EXPECT_EQ(form.SolvebtnClick().Problems.at(0).Verdict, c.SolveFirst);
    form.Stopfirst = false;
    EXPECT_EQ(form.SolvebtnClick().Problems.at(0).Verdict, c.SolveAll);
    EXPECT_EQ(form.LastResult.Problems.at(0).Name, "p.txt");
    EXPECT_TRUE(host.Messages.empty());
}

const TAnswerCase AnswerCases[] = {
    {"Right",
     UniqueProblem + "// Answer 23234.\n",
     TVerdict::Solved,
     "Solved",
     TVerdict::Solved,
     TVerdict::Solved,
     {"23234"},
     {"23234"}},
    {"Wrong",
     UniqueProblem + "// Answer 23235.\n",
     TVerdict::WrongAnswer,
     "Wrong answer, expected 23235",
     TVerdict::WrongAnswer,
     TVerdict::WrongAnswer,
     {"23235"},
     {"23234"}},
    // One of several solutions: wrong even when only the first is listed,
    // since the search looks on and finds another.
    {"NotUnique",
     SevenSolutions + "// Answer 13233.\n",
     TVerdict::WrongAnswer,
     "Wrong answer, expected 13233",
     TVerdict::WrongAnswer,
     TVerdict::WrongAnswer,
     {"13233"},
     AllSeven},
    {"SeveralStatedSomeFound",
     SevenSolutions + "// Answers 23234 13233.\n",
     TVerdict::WrongAnswer,
     "Wrong answer, expected 23234, 13233",
     TVerdict::WrongAnswer,
     TVerdict::WrongAnswer,
     {"23234", "13233"},
     AllSeven},
    {"SeveralStatedAllFound",
     SevenSolutions + "//answers: 13233 23234 33235 43236 53237.\n// Answers 63238 73239.\n",
     TVerdict::Solved, "Solved", TVerdict::Solved, TVerdict::Solved, AllSeven, AllSeven},
    {"NoSolutionAtAll",
     "Find a five digit number where first is three more than first.\n// Answer 12345.\n",
     TVerdict::WrongAnswer,
     "Wrong answer, expected 12345",
     TVerdict::WrongAnswer,
     TVerdict::WrongAnswer,
     {"12345"},
     {}},
    // Comments that only look like answers are judged as before.
    {"NotAnAnswer",
     SevenSolutions + "// Answer below. // Answer 1 or 2.\n",
     TVerdict::SeveralSolutions,
     "Solved",
     TVerdict::SeveralSolutions,
     TVerdict::SeveralSolutions,
     {},
     {"13233"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatedAnswers, ::testing::ValuesIn(AnswerCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Solve

struct TSolveForm {
    TProgramDir Program{{{"solved.txt", "solved.txt"},
                         {"unsolved.txt", "unsolved.txt"},
                         {"divzero.txt", "divzero.txt"},
                         {"evalerror.txt", "evalerror.txt"}}};
    TScriptedHost Host;
    TForm1 Form{Host, Program.Dir.Dir()};
    TSolveForm() { Form.FormCreate(); }
    void Load(const std::string& name) { Form.LoadProblem(Program.Dir.File(name)); }
    const TLines& Display() const { return Form.SentenceDisplayMemo.Lines; }
};

TEST(Solve, TracesTheProblemAndListsItsSolution) {
    TSolveForm f;
    f.Load("solved.txt");
    f.Form.BatchMode = true;
    f.Form.SentenceDisplayMemo.Lines = {"left over"};
    const TCommandResult result = f.Form.SolvebtnClick();
    EXPECT_FALSE(f.Form.BatchMode);
    ASSERT_GT(f.Display().size(), FirstSolution.size());
    EXPECT_EQ(f.Display()[0], "");
    EXPECT_EQ(f.Display()[1], "Sentence #1");
    EXPECT_EQ(Tail(f.Display(), FirstSolution.size() + 1),
              Concat({{"     \"Which number is it?\""}, FirstSolution}));
    EXPECT_EQ(f.Form.PageControl1, TPage::ParsedResults);
    EXPECT_EQ(f.Host.BusyShown, 1);
    EXPECT_EQ(f.Host.BusyDepth, 0);

    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_EQ(result.Problems[0].Name, "solved.txt");
    EXPECT_TRUE(result.Problems[0].Solved);
    EXPECT_EQ(result.Problems[0].Solutions, TLines{"10003"});
    // The search looked on past the first, found 10013 and listed it not.
    EXPECT_EQ(result.Problems[0].Unlisted, TLines{"10013"});
    EXPECT_EQ(result.Problems[0].Verdict, TVerdict::SeveralSolutions);
    EXPECT_TRUE(result.Fault.empty());
}

// The command as the command line's --quiet runs it: the same steps with
// the trace silenced, and batch mode left on.
TEST(Solve, WithTheTraceSilencedShowsTheSolutionLinesOnly) {
    TSolveForm f;
    f.Load("solved.txt");
    const TCommandResult result = f.Form.SolveCommand(false);
    EXPECT_EQ(f.Display(), FirstSolution);
    EXPECT_TRUE(f.Form.BatchMode);
    EXPECT_EQ(result.Problems.at(0).Solutions, TLines{"10003"});
}

TEST(Solve, SolvesTheTextAsEditedNotTheFile) {
    TSolveForm f;
    f.Load("solved.txt");
    f.Form.problem.Lines = SplitLines(Fixture("unsolved.txt"));
    const TCommandResult result = f.Form.SolvebtnClick();
    EXPECT_EQ(f.Display().back(), "     \"AA = AA + 3\"");
    EXPECT_TRUE(f.Host.Messages.empty());
    EXPECT_FALSE(result.Problems.at(0).Solved);
    EXPECT_EQ(result.Problems.at(0).Verdict, TVerdict::NotSolved);
}

TEST(Solve, AfterABacktestSolvesTheProblemThatWasOpen) {
    TSolveForm f;
    f.Load("unsolved.txt");
    f.Form.problem.Lines = SplitLines(Fixture("solved.txt")); // edited, not saved
    f.Form.BacktestBtnClick();
    EXPECT_TRUE(f.Form.problem.Visible);
    EXPECT_EQ(f.Form.problem.Lines, SplitLines(Fixture("solved.txt")));
    EXPECT_EQ(f.Form.ProblemFileName, "unsolved.txt");
    const TCommandResult result = f.Form.SolvebtnClick();
    EXPECT_FALSE(f.Form.BatchMode);
    ASSERT_GE(f.Display().size(), 2u);
    EXPECT_EQ(f.Display()[1], "Sentence #1");
    EXPECT_EQ(result.Problems.at(0).Solutions, TLines{"10003"});
}

TEST(Solve, WithoutTablesIsRefusedAndLeavesTheDisplayEmpty) {
    const TProgramDir program({{"solved.txt", "solved.txt"}}, false);
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    form.LoadProblem(program.Dir.File("solved.txt"));
    host.Messages.clear();
    form.SentenceDisplayMemo.Lines = {"left over"};
    const TCommandResult result = form.SolvebtnClick();
    EXPECT_EQ(host.Messages, (TLines{"No parsing tables loaded"}));
    EXPECT_TRUE(form.SentenceDisplayMemo.Lines.empty());
    EXPECT_EQ(host.BusyShown, 0); // no search
    EXPECT_FALSE(result.Problems.at(0).Solved);
    EXPECT_TRUE(result.Fault.empty()) << "a refusal is no fault";
}

TEST(Solve, WithNoProblemLoadedSaysThatNoDigitCountIsStated) {
    TSolveForm f;
    const TCommandResult result = f.Form.SolvebtnClick();
    // No phrases, no names, DigitCount 0: no candidate is tried.
    EXPECT_EQ(f.Display(), (TLines{"No phrase states how many digits the number has"}));
    EXPECT_EQ(result.Problems.at(0).Name, "");
    EXPECT_FALSE(result.Problems.at(0).Solved);
}

TEST(Solve, AsksOnceAboutASideThatCannotBeEvaluated) {
    TSolveForm f;
    f.Load("evalerror.txt");
    const TCommandResult result = f.Form.SolvebtnClick(); // OK, then 10003 is listed
    EXPECT_EQ(f.Host.Confirmations,
              (TLines{"Sentence #1: Variable nothing not defined\n\nOK: search on, passing over "
                      "this side.\nCancel: do not search."}));
    EXPECT_EQ(Tail(f.Display(), FirstSolution.size()), FirstSolution);
    const TProblemResult& problem = result.Problems.at(0);
    EXPECT_EQ(problem.Verdict, TVerdict::SolvedDespiteErrors);
    EXPECT_EQ(problem.VerdictText(), "Solved, but sentence #1 could not be evaluated");
    ASSERT_EQ(problem.SideErrors.size(), 1u);
    EXPECT_EQ(problem.SideErrors[0].Sentence, 1);
    EXPECT_EQ(problem.SideErrors[0].Text, "Variable nothing not defined");

    // Cancel does not search: nothing is listed and nothing more is asked.
    f.Host.Confirmations.clear();
    f.Host.ConfirmAnswers = {false};
    const TCommandResult cancelled = f.Form.SolvebtnClick();
    EXPECT_EQ(f.Host.Confirmations.size(), 1u);
    EXPECT_EQ(f.Display().back(), "     \"AA = EE - 2\"");
    EXPECT_TRUE(f.Host.Messages.empty());
    EXPECT_TRUE(cancelled.Problems.at(0).Stopped);
    EXPECT_EQ(cancelled.Problems.at(0).Verdict, TVerdict::NotSolved);
}

TEST(Solve, AnArithmeticFaultRejectsTheCandidateAndTheSearchGoesOn) {
    TSolveForm f;
    f.Load("divzero.txt");
    const TCommandResult result = f.Form.SolvebtnClick();
    EXPECT_TRUE(f.Host.Messages.empty());
    EXPECT_EQ(Tail(f.Display(), 6),
              (TLines{"Solution #1", "AA=2", "BB=5", "CC=0", "DD=0", "EE=0"}));
    EXPECT_EQ(f.Host.BusyShown, 1);
    EXPECT_EQ(f.Host.BusyDepth, 0);
    EXPECT_TRUE(result.Fault.empty());
    EXPECT_EQ(result.Problems.at(0).Solutions, (TLines{"25000"}));
    EXPECT_TRUE(result.Problems.at(0).Solved);
}

} // namespace
