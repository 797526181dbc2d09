// The Solve and Backtest commands, from the problem files to the display.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "app/UForm1.h"
#include "app/UTextFile.h"
#include "parse/UTextOps.h"

namespace {

using TLines = std::vector<std::string>;

std::string Fixture(const std::string& name) {
    return ReadWholeFile(std::string(TARNWICK_TEST_DATA) + "/search/" + name);
}

TLines Concat(std::initializer_list<TLines> parts) {
    TLines all;
    for (const TLines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The solution lines of AA = EE - 2 with Stopfirst: 10003.
const TLines FirstSolution = {
    "", "--------------------", "Solution #1", "AA=1", "BB=0", "CC=0", "DD=0", "EE=3"};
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
    // The "*.txt" entries in the order the directory lists them.
    TLines Listing() const {
        TLines names;
        for (const auto& entry : std::filesystem::directory_iterator(Dir.Dir())) {
            const std::string name = entry.path().filename().string();
            if (EndsText(name, ".txt")) {
                names.push_back(name);
            }
        }
        return names;
    }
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

TEST(Backtest, RunsEveryTxtEntryOfTheProgramDirectoryInListingOrder) {
    const TProgramDir program({{"solved.txt", "solved.txt"},
                               {"unsolved.txt", "unsolved.txt"},
                               {"readme.txt", "readme.txt"},
                               {".hidden.txt", "solved.txt"},
                               {"LOUD.TXT", "unsolved.txt"},
                               {"evalerror.txt", "evalerror.txt"},
                               {"notes.md", "solved.txt"},
                               {"solved.txt.bak", "solved.txt"}});
    const std::map<std::string, TLines> blocks = {
        {"solved.txt", Concat({FirstSolution, {"solved.txt  Solved"}})},
        {".hidden.txt", Concat({FirstSolution, {".hidden.txt  Solved"}})},
        {"unsolved.txt", {"unsolved.txt  Not Solved"}},
        {"LOUD.TXT", {"LOUD.TXT  Not Solved"}},
        {"readme.txt", Concat({NoteSolution, {"readme.txt  Solved"}})},
        // In batch mode the unknown name is not asked about.
        {"evalerror.txt", Concat({FirstSolution, {"evalerror.txt  Solved"}})},
    };
    const TLines listing = program.Listing();
    ASSERT_EQ(listing.size(), blocks.size());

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
    form.BacktestBtnClick();
    EXPECT_EQ(form.SentenceDisplayMemo.Lines, BacktestDisplay(listing, blocks));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(host.Confirmations.empty());
    EXPECT_TRUE(form.BatchMode);
    EXPECT_FALSE(form.problem.Visible);
    EXPECT_EQ(form.ProblemLbl, "Current problem: " + listing.back());
    EXPECT_EQ(host.BusyDepth, 0);

    // A second run empties the display first and gives the same lines.
    const TLines first = form.SentenceDisplayMemo.Lines;
    form.BacktestBtnClick();
    EXPECT_EQ(form.SentenceDisplayMemo.Lines, first);
}

TEST(Backtest, StopsAtAnEntryThatCannotBeOpenedAndKeepsTheEarlierLines) {
    const TProgramDir program({{"solved.txt", "solved.txt"}, {"unsolved.txt", "unsolved.txt"}});
    std::filesystem::create_directory(program.Dir.File("x.txt"));
    const std::map<std::string, TLines> blocks = {
        {"solved.txt", Concat({FirstSolution, {"solved.txt  Solved"}})},
        {"unsolved.txt", {"unsolved.txt  Not Solved"}},
    };
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    form.BacktestBtnClick();
    EXPECT_EQ(form.SentenceDisplayMemo.Lines, BacktestDisplay(program.Listing(), blocks, "x.txt"));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].find("x.txt"), std::string::npos) << host.Messages[0];
    EXPECT_TRUE(form.BatchMode);
}

TEST(Backtest, StopsAtAnArithmeticFaultWithoutAResultLineForThatFile) {
    const TProgramDir program({{"solved.txt", "solved.txt"},
                               {"unsolved.txt", "unsolved.txt"},
                               {"divzero.txt", "divzero.txt"}});
    const std::map<std::string, TLines> blocks = {
        {"solved.txt", Concat({FirstSolution, {"solved.txt  Solved"}})},
        {"unsolved.txt", {"unsolved.txt  Not Solved"}},
    };
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    form.BacktestBtnClick();
    EXPECT_EQ(form.SentenceDisplayMemo.Lines,
              BacktestDisplay(program.Listing(), blocks, "divzero.txt"));
    EXPECT_EQ(host.Messages, (TLines{"Floating point division by zero"}));
    EXPECT_TRUE(form.BatchMode);
    EXPECT_EQ(host.BusyDepth, 0);
}

TEST(Backtest, WithoutTablesEveryFileIsRefusedAndNotSolved) {
    const TProgramDir program({{"solved.txt", "solved.txt"}, {"unsolved.txt", "unsolved.txt"}},
                              false);
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    host.Messages.clear(); // the start-up report of the missing tables
    form.BacktestBtnClick();
    TLines expected;
    for (const std::string& name : program.Listing()) {
        expected.push_back(name + "  Not Solved");
    }
    EXPECT_EQ(form.SentenceDisplayMemo.Lines, expected);
    EXPECT_EQ(host.Messages, (TLines(2, "No parsing tables loaded")));
}

TEST(Backtest, ADirectoryWithoutProblemsLeavesTheDisplayEmpty) {
    const TProgramDir program(std::map<std::string, std::string>{{"notes.md", "readme.txt"}});
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    form.SentenceDisplayMemo.Lines = {"left over"};
    form.BacktestBtnClick();
    EXPECT_TRUE(form.SentenceDisplayMemo.Lines.empty());
    EXPECT_TRUE(form.BatchMode);
    EXPECT_TRUE(host.Messages.empty());
}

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
    f.Form.SolvebtnClick();
    EXPECT_FALSE(f.Form.BatchMode);
    ASSERT_GT(f.Display().size(), FirstSolution.size());
    EXPECT_EQ(f.Display()[0], "");
    EXPECT_EQ(f.Display()[1], "Sentence #1");
    const TLines tail(f.Display().end() - static_cast<long>(FirstSolution.size()) - 1,
                      f.Display().end());
    EXPECT_EQ(tail, Concat({{"     \"Which number is it?\""}, FirstSolution}));
    EXPECT_EQ(f.Form.PageControl1, TPage::ParsedResults);
    EXPECT_EQ(f.Host.BusyShown, 1);
    EXPECT_EQ(f.Host.BusyDepth, 0);
}

TEST(Solve, SolvesTheTextAsEditedNotTheFile) {
    TSolveForm f;
    f.Load("solved.txt");
    f.Form.problem.Lines = SplitLines(Fixture("unsolved.txt"));
    f.Form.SolvebtnClick();
    EXPECT_EQ(f.Display().back(), "     \"AA = AA + 3\"");
    EXPECT_TRUE(f.Host.Messages.empty());
}

TEST(Solve, AfterABacktestShowsTheTraceWhileTheTextStaysHidden) {
    TSolveForm f;
    f.Form.BacktestBtnClick();
    ASSERT_FALSE(f.Form.problem.Visible);
    f.Form.SolvebtnClick();
    EXPECT_FALSE(f.Form.BatchMode);
    EXPECT_FALSE(f.Form.problem.Visible);
    ASSERT_GE(f.Display().size(), 2u);
    EXPECT_EQ(f.Display()[1], "Sentence #1");
}

TEST(Solve, WithoutTablesIsRefusedAndLeavesTheDisplayEmpty) {
    const TProgramDir program({{"solved.txt", "solved.txt"}}, false);
    TScriptedHost host;
    TForm1 form(host, program.Dir.Dir());
    form.FormCreate();
    form.LoadProblem(program.Dir.File("solved.txt"));
    host.Messages.clear();
    form.SentenceDisplayMemo.Lines = {"left over"};
    form.SolvebtnClick();
    EXPECT_EQ(host.Messages, (TLines{"No parsing tables loaded"}));
    EXPECT_TRUE(form.SentenceDisplayMemo.Lines.empty());
    EXPECT_EQ(host.BusyShown, 0); // no search
}

TEST(Solve, WithNoProblemLoadedSearchesWithoutEquations) {
    TSolveForm f;
    f.Form.SolvebtnClick();
    // No phrases, no names, DigitCount 0: the first candidate, 1, passes.
    EXPECT_EQ(f.Display(), NoteSolution);
}

TEST(Solve, AsksAboutASideThatCannotBeEvaluated) {
    TSolveForm f;
    f.Load("evalerror.txt");
    f.Form.SolvebtnClick(); // OK at 10000 to 10003, then 10003 is listed
    EXPECT_EQ(f.Host.Confirmations, (TLines(4, "Variable nothing not defined")));
    EXPECT_EQ(
        TLines(f.Display().end() - static_cast<long>(FirstSolution.size()), f.Display().end()),
        FirstSolution);

    // Cancel ends the search: nothing is listed and nothing more is asked.
    f.Host.Confirmations.clear();
    f.Host.ConfirmAnswers = {true, false};
    f.Form.SolvebtnClick();
    EXPECT_EQ(f.Host.Confirmations.size(), 2u);
    EXPECT_EQ(f.Display().back(), "     \"AA = EE - 2\"");
    EXPECT_TRUE(f.Host.Messages.empty());
}

TEST(Solve, AnArithmeticFaultIsShownAndTheTraceStays) {
    TSolveForm f;
    f.Load("divzero.txt");
    f.Form.SolvebtnClick();
    EXPECT_EQ(f.Host.Messages, (TLines{"Floating point division by zero"}));
    EXPECT_EQ(f.Display().back(), "     \"AA = 10 / (BB - CC)\"");
    EXPECT_EQ(f.Host.BusyShown, 1);
    EXPECT_EQ(f.Host.BusyDepth, 0);
}

} // namespace
