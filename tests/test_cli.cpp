// tarnwick-cli, run as a process: what it writes to stdout and stderr and
// the exit status, for each command and each way a command can end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "URunProcess.h"
#include "UTempDir.h"
#include "UTestText.h"

namespace {
namespace fs = std::filesystem;

const std::string Cli = TARNWICK_CLI;
const std::string Fixtures = std::string(TARNWICK_TEST_DATA) + "/cli/";
const std::string Tables = Fixtures + "tables.ini";

// Runs the program with the given arguments (and, if given, in the given
// working directory); stdout goes to outTo instead when that is given.
TRun RunCli(const std::vector<std::string>& args, const std::string& exe = Cli,
            const std::string& workDir = "", const std::string& outTo = "") {
    return RunProcess(exe, args, {workDir, outTo, "", ""});
}

// Options that give the program the file as its standard input.
TRunOptions StdinFrom(const std::string& path) {
    TRunOptions options;
    options.InFrom = path;
    return options;
}

// The lines of the text as the program writes them on stderr: each a
// message after "tarnwick-cli: ".
std::string Messages(const std::string& text) {
    std::string messages;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        messages += "tarnwick-cli: " + line + "\n";
    }
    return messages;
}

std::string Joined(const TLines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

// The trace of a phrase that becomes an equation.
TLines EquationTrace(int number, const std::string& cleaned, const std::string& converted,
                     const std::string& equation) {
    return {"",
            "Sentence #" + std::to_string(number),
            "After removing unneeded words, etc.",
            "     \"" + cleaned + "\"",
            "After converting numbers",
            "     \"" + converted + "\"",
            "After operations inserted, (hopefully an equation!)",
            "     \"" + equation + "\""};
}

const TLines SolvedTrace = Concat({
    {"", "Sentence #1", "Comment or Question ignored", "     \"\""},
    EquationTrace(2, "AA is two less than EE", "AA is 2 less than EE.", "AA = EE - 2"),
    {"", "Sentence #3", "After removing unneeded words, etc.", "     \"Good luck\"",
     "Sentence ignored - No names"},
    {"", "Sentence #4", "Comment or Question ignored", "     \"What is it?\""},
});

// AA = EE - 2 over five digits: 10003, then 10013 and on in steps of ten.
TLines TenSolutionsAndTheCut() {
    TLines lines;
    for (int n = 1; n <= 10; ++n) {
        const TLines one = SolutionLines(n, "100" + std::to_string(n - 1) + "3");
        lines.insert(lines.end(), one.begin(), one.end());
    }
    lines.push_back("Probable parsing error, only first 10 solutions shown");
    return lines;
}

// A directory holding copies of the named fixture problems.
void CopyFixtures(const TTempDir& dir, const TLines& names) {
    for (const std::string& name : names) {
        fs::copy_file(Fixtures + name, dir.File(name));
    }
}

// A problem that one number alone solves: 22224.
const std::string UniqueProblem = "Find a five digit number where first equals two, second equals "
                                  "two, third equals two, fourth equals two, fifth is two more "
                                  "than first.\n";

// A copy of the program in a directory of its own, so that the directory
// beside it (its program directory) holds only what a test puts there.
std::string CopyProgram(const TTempDir& dir) {
    const std::string exe = dir.File("tarnwick-cli");
    fs::copy_file(Cli, exe);
    fs::permissions(exe, fs::perms::owner_all, fs::perm_options::add);
    return exe;
}
} // namespace

// Every form of the command line: the exit status, every line on stderr
// (each a message of the program's own), and what stdout begins with.
TEST(CliUsage, EachFormOfTheCommandLine) {
    const std::string solved = Fixtures + "solved.txt";
    const std::string unsolved = Fixtures + "unsolved.txt";
    const std::string see = " (see tarnwick-cli --help)";
    const std::string help =
        "Usage: tarnwick-cli solve [-t FILE] [-a] [-q] [--json] [--] PROBLEM\n";
    const std::string version = "tarnwick-cli " TARNWICK_VERSION "\nLicence: MIT\n";
    const std::string first = Joined(SolutionLines(1, "10003"));
    const std::string ten = Joined(TenSolutionsAndTheCut());
    // The verdict lines: "Good luck." of solved.txt is not read, so both
    // end with status 3.
    const std::string oneVerdict = "Solution: 10003; another number also meets every clause; "
                                   "the numbers ignore sentence #3";
    const std::string tenVerdict =
        "Solutions: 10003, 10013, 10023, 10033, 10043, 10053, 10063, 10073, 10083, 10093; several "
        "numbers meet every clause: 10 listed, and more; the numbers ignore sentence #3";
    const struct {
        TLines Args;
        int Status;
        TLines Err;
        std::string Out; // what stdout starts with
    } cases[] = {
        // usage errors: one line, nothing on stdout
        {{}, 2, {"no command given" + see}, ""},
        {{"frobnicate"}, 2, {"unknown command 'frobnicate'" + see}, ""},
        {{"-q", "solve", solved},
         2,
         {"a command comes first: solve, backtest, explain or write" + see},
         ""},
        {{"solve"}, 2, {"solve needs a problem file" + see}, ""},
        {{"solve", "a.txt", "b.txt"}, 2, {"solve takes one problem file" + see}, ""},
        {{"solve", solved, "--tables"}, 2, {"--tables needs a file name" + see}, ""},
        {{"solve", solved, "--tables="}, 2, {"--tables needs a file name" + see}, ""},
        {{"solve", solved, "-t"}, 2, {"-t needs a file name" + see}, ""},
        {{"solve", solved, "--bogus"}, 2, {"unknown option '--bogus' for solve" + see}, ""},
        {{"solve", "-x", solved}, 2, {"unknown option '-x' for solve" + see}, ""},
        {{"solve", "-qx", solved}, 2, {"unknown option '-x' for solve" + see}, ""},
        {{"solve", "--quiet=yes", solved},
         2,
         {"option '--quiet' takes no value for solve" + see},
         ""},
        {{"backtest", "--quiet"}, 2, {"unknown option '--quiet' for backtest" + see}, ""},
        {{"backtest", "-q"}, 2, {"unknown option '-q' for backtest" + see}, ""},
        {{"explain", "-a", solved}, 2, {"unknown option '-a' for explain" + see}, ""},
        {{"backtest", "a", "b"}, 2, {"backtest takes at most one directory" + see}, ""},
        // the file name after --tables may look like an option
        {{"solve", "--tables", "--help"}, 2, {"solve needs a problem file" + see}, ""},
        // help and version win over the rest of the line
        {{"--help"}, 0, {}, help},
        {{"-h"}, 0, {}, help},
        {{"help"}, 0, {}, help},
        {{"solve", "-h"}, 0, {}, help},
        {{"backtest", "-ah"}, 0, {}, help},
        {{"solve", "--bogus", "--help"}, 0, {}, help},
        {{"--version"}, 0, {}, version},
        {{"solve", solved, "--version"}, 0, {}, version},
        // the ways to give the tables and the flags
        {{"solve", "-q", "-t", Tables, solved}, 3, {oneVerdict}, first},
        {{"solve", "-qt" + Tables, solved}, 3, {oneVerdict}, first},
        {{"solve", "--quiet", "--tables=" + Tables, solved}, 3, {oneVerdict}, first},
        {{"solve", "--tables", Tables, "-qa", solved}, 3, {tenVerdict}, ten},
        {{"solve", "-q", "--all", "-t", Tables, solved}, 3, {tenVerdict}, ten},
        {{"solve", "-t", Tables, "-q", "--", solved}, 3, {oneVerdict}, first},
        // after "--" a name that starts with a dash is a file name
        {{"solve", "-t", Tables, "--", "--help"},
         2,
         {"Cannot open file \"--help\". No such file or directory"},
         ""},
        {{"solve", "-q", "-t", Tables, unsolved},
         1,
         {"No number of 5 digits meets every clause"},
         ""},
        {{"backtest", "-t", Tables, Fixtures + "nowhere"},
         2,
         {"Cannot open directory \"" + Fixtures + "nowhere\". No such file or directory"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.Args));
        const TRun run = RunCli(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        TLines err;
        for (const std::string& line : c.Err) {
            err.push_back("tarnwick-cli: " + line);
        }
        EXPECT_EQ(run.Err, Joined(err));
        EXPECT_TRUE(run.Out.starts_with(c.Out)) << run.Out;
        if (c.Out.empty() || c.Out == version) {
            EXPECT_EQ(run.Out, c.Out);
        }
        if (c.Out == first) {
            EXPECT_EQ(run.Out, first);
        }
    }

    // The help names every option and the exit statuses.
    const std::string text = RunCli({"--help"}).Out;
    for (const char* piece :
         {"-t, --tables FILE", "--tables=FILE", "-a, --all", "-q, --quiet", "--json", "--  ",
          "-h, --help", "--version", "PROBLEM - reads the problem from standard input",
          "  0  solved", "  1  not solved", "  2  a usage error", "  3  numbers were listed",
          "  4  several numbers meet every clause"}) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    }
}

// "-" reads the problem from standard input, and solves it as the file.
TEST(CliUsage, ADashReadsTheProblemFromStandardInput) {
    const std::string solved = Fixtures + "solved.txt";
    const TRun file = RunCli({"solve", solved, "-t", Tables});
    for (const TLines& args :
         {TLines{"solve", "-", "-t", Tables}, TLines{"solve", "-t", Tables, "--", "-"}}) {
        SCOPED_TRACE(Joined(args));
        const TRun piped = RunProcess(Cli, args, StdinFrom(solved));
        EXPECT_EQ(piped.Out, file.Out);
        EXPECT_EQ(piped.Err, file.Err);
        EXPECT_EQ(piped.Status, file.Status);
    }
    const TRun explained = RunProcess(Cli, {"explain", "-", "-t", Tables}, StdinFrom(solved));
    const TRun explainedFile = RunCli({"explain", solved, "-t", Tables});
    EXPECT_EQ(explained.Out, explainedFile.Out);
    EXPECT_EQ(explained.Status, explainedFile.Status);

    // An empty input is an empty problem; one past the size limit is refused.
    TTempDir dir;
    const TRun empty =
        RunProcess(Cli, {"solve", "-q", "-", "-t", Tables}, StdinFrom(dir.Write("empty", "")));
    EXPECT_EQ(empty.Status, 1);
    const std::string large = dir.Write("large", std::string((1 << 20) + 1, 'a'));
    const TRun refused = RunProcess(Cli, {"solve", "-", "-t", Tables}, StdinFrom(large));
    EXPECT_EQ(refused.Err, "tarnwick-cli: Cannot read standard input. It holds more than 1048576 "
                           "bytes (1 MiB), the most a problem may hold.\n");
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(refused.Status, 2);
}

TEST(CliUsage, ResultsThatCannotBeWrittenAreNoSuccess) {
    const TRun run =
        RunCli({"solve", Fixtures + "solved.txt", "--tables", Tables}, Cli, "", "/dev/full");
    EXPECT_TRUE(run.Err.ends_with("\ntarnwick-cli: cannot write the results\n")) << run.Err;
    EXPECT_EQ(run.Status, 2);
}

// "Good luck." of solved.txt is not read, and AA = EE - 2 has many solutions:
// the verdict line says both, and the status is no plain success.
const std::string SolvedVerdict =
    "Solution: 10003; another number also meets every clause; the numbers ignore sentence #3\n";

TEST(CliSolve, ASolvedProblemShowsItsFullTraceAndTheFirstSolution) {
    const TRun run = RunCli({"solve", Fixtures + "solved.txt", "--tables", Tables});
    EXPECT_EQ(run.Out, Joined(Concat({SolvedTrace, SolutionLines(1, "10003")})));
    EXPECT_EQ(run.Err, Messages(SolvedVerdict));
    EXPECT_EQ(run.Status, 3);
}

TEST(CliSolve, QuietShowsTheSolutionLinesOnly) {
    const TRun run = RunCli({"solve", "--quiet", Fixtures + "solved.txt", "--tables", Tables});
    EXPECT_EQ(run.Out, Joined(SolutionLines(1, "10003")));
    EXPECT_EQ(run.Err, Messages(SolvedVerdict));
    EXPECT_EQ(run.Status, 3);
}

TEST(CliSolve, AllListsTenSolutionsAndThenStops) {
    const TRun run = RunCli({"solve", Fixtures + "solved.txt", "--all", "--tables", Tables});
    EXPECT_EQ(run.Out, Joined(Concat({SolvedTrace, TenSolutionsAndTheCut()})));
    EXPECT_EQ(run.Err,
              Messages("Solutions: 10003, 10013, 10023, 10033, 10043, 10053, 10063, 10073, "
                       "10083, 10093; several numbers meet every clause: 10 listed, and more; "
                       "the numbers ignore sentence #3\n"));
    EXPECT_EQ(run.Status, 3);

    const TRun quiet =
        RunCli({"solve", Fixtures + "solved.txt", "--all", "--quiet", "--tables", Tables});
    EXPECT_EQ(quiet.Out, Joined(TenSolutionsAndTheCut()));
    EXPECT_EQ(quiet.Status, 3);
}

TEST(CliSolve, AProblemWithoutSolutionExitsOne) {
    const TLines trace =
        EquationTrace(1, "AA is two more than AA", "AA is 2 more than AA.", "AA = AA + 2");
    for (const char* const mode : {"--all", "--quiet"}) {
        SCOPED_TRACE(mode);
        const TRun run = RunCli({"solve", Fixtures + "unsolved.txt", mode, "--tables", Tables});
        EXPECT_EQ(run.Out, std::string(mode) == "--quiet" ? "" : Joined(trace));
        // The verdict line says so, also without the trace.
        EXPECT_EQ(run.Err, Messages("No number of 5 digits meets every clause"));
        EXPECT_EQ(run.Status, 1);
    }
}

TEST(CliSolve, AProblemFileThatCannotBeReadIsReportedAndExitsTwo) {
    TTempDir dir;
    fs::create_directory(dir.File("folder.txt"));
    const struct {
        std::string Path;
        std::string Reason;
    } cases[] = {
        {dir.File("missing.txt"), "No such file or directory"},
        {dir.File("folder.txt"), "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const TRun run = RunCli({"solve", c.Path, "--tables", Tables});
        EXPECT_EQ(run.Err, Messages("Cannot open file \"" + c.Path + "\". " + c.Reason));
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Status, 2);
    }
}

TEST(CliSolve, MissingTablesAreReportedAndExitTwo) {
    TTempDir dir;
    const std::string missing = dir.File("none.ini");
    const TRun named = RunCli({"solve", Fixtures + "solved.txt", "--tables", missing});
    EXPECT_EQ(named.Err, Messages("Missing tables file " + missing));
    EXPECT_EQ(named.Out, "");
    EXPECT_EQ(named.Status, 2);

    // Without --tables the file is looked for beside the program.
    const std::string exe = CopyProgram(dir);
    const TRun beside = RunCli({"solve", Fixtures + "solved.txt"}, exe);
    EXPECT_EQ(beside.Err, Messages("Missing tables file " + dir.Dir() + "DigitProblemTables.ini"));
    EXPECT_EQ(beside.Out, "");
    EXPECT_EQ(beside.Status, 2);
}

TEST(CliSolve, AnEvaluationErrorIsPrintedOnceNamingTheSentenceAndExitsThree) {
    // "AA = today" fails for every candidate tried; the second equation
    // decides. The unbalanced text keeps its carriage return. Solutions
    // listed only because a side was passed over are no plain success.
    const struct {
        std::string Problem;
        TLines Trace;
        std::string Error;
        std::string FirstSolution;
    } cases[] = {
        {"evalerror.txt",
         Concat(
             {EquationTrace(1, "AA equals today", "AA equals today.", "AA = today"),
              EquationTrace(2, "AA is two less than EE", "AA is 2 less than EE.", "AA = EE - 2")}),
         "Variable today not defined", "10003"},
        {"unbalanced.txt", EquationTrace(1, "AA is within EE", "AA is within EE.", "AA = (EE"),
         "Unbalanced parentheses in  expression: \"(EE\"", "10000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Problem);
        const std::string error = Messages("Sentence #1: " + c.Error);
        const std::string verdict = Messages("Solution: " + c.FirstSolution +
                                             "; another number also meets every clause; the "
                                             "numbers ignore sentence #1");
        const TRun first = RunCli({"solve", Fixtures + c.Problem, "--tables", Tables});
        EXPECT_EQ(first.Out, Joined(Concat({c.Trace, SolutionLines(1, c.FirstSolution)})));
        EXPECT_EQ(first.Err, error + verdict);
        EXPECT_EQ(first.Status, 3);

        // Ten solutions are found after the one question too.
        const TRun all = RunCli({"solve", Fixtures + c.Problem, "--all", "--tables", Tables});
        EXPECT_TRUE(
            all.Err.starts_with(error + "tarnwick-cli: Solutions: " + c.FirstSolution + ", "))
            << all.Err;
        EXPECT_TRUE(all.Err.ends_with("; several numbers meet every clause: 10 listed, and "
                                      "more; the numbers ignore sentence #1\n"))
            << all.Err;
        EXPECT_EQ(all.Status, 3);

        // --quiet silences the trace, not the report of the side.
        const TRun quiet = RunCli({"solve", Fixtures + c.Problem, "--quiet", "--tables", Tables});
        EXPECT_EQ(quiet.Out, Joined(SolutionLines(1, c.FirstSolution)));
        EXPECT_EQ(quiet.Err, error + verdict);
        EXPECT_EQ(quiet.Status, 3);
    }
}

TEST(CliSolve, AnArithmeticFaultRejectsTheCandidateAndTheSearchGoesOn) {
    // AA = 10 / (BB - CC) divides by zero at the very first candidate;
    // 25000 is its first solution.
    const TLines trace = EquationTrace(1, "AA is ten divided by BB minus CC",
                                       "AA is 10 divided by BB minus CC.", "AA = 10 / (BB - CC)");
    const TRun run = RunCli({"solve", Fixtures + "divzero.txt", "--tables", Tables});
    EXPECT_EQ(run.Out, Joined(Concat({trace, SolutionLines(1, "25000")})));
    EXPECT_EQ(run.Err, Messages("Solution: 25000; another number also meets every clause"));
    EXPECT_EQ(run.Status, 4);

    const TRun quiet = RunCli({"solve", Fixtures + "divzero.txt", "--quiet", "--tables", Tables});
    EXPECT_EQ(quiet.Out, Joined(SolutionLines(1, "25000")));
    EXPECT_EQ(quiet.Err, run.Err);
    EXPECT_EQ(quiet.Status, 4);
}

// A problem that states its answer counts as solved only with it: the
// numbers found, listed or not, must be exactly the stated ones.
TEST(CliSolve, AStatedAnswerDecidesTheExitStatus) {
    const std::string unique = "Find a five digit number where first equals two, second equals "
                               "two, third equals two, fourth equals two, fifth is two more "
                               "than first.\n"; // 22224 only
    const std::string several = "Find a five digit number where first is two less than fifth, "
                                "second equals two, third equals two, fourth equals two.\n";
    const struct {
        const char* Name;
        std::string Problem;
        int First;           // without --all
        int All;             // with --all
        std::string Verdict; // without --all
    } cases[] = {
        {"right", unique + "// Answer 22224.", 0, 0, "Solution: 22224; matches the stated answer"},
        {"wrong", unique + "// Answer 22225.", 1, 1, "Solution: 22224; the file states 22225"},
        {"one of several", several + "// Answer 12223.", 1, 1,
         "Solution: 12223; another number also meets every clause; the file states 12223"},
        {"all of several", several + "// Answers 12223 22224 32225 42226 52227 62228 72229.", 0, 0,
         "Solution: 12223; matches the stated answers"},
        {"no answer stated", several, 4, 4,
         "Solution: 12223; another number also meets every clause"},
    };
    TTempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = dir.Write("p.txt", c.Problem);
        const TRun first = RunCli({"solve", path, "--quiet", "--tables", Tables});
        EXPECT_EQ(first.Status, c.First);
        EXPECT_EQ(first.Err, Messages(c.Verdict));
        EXPECT_EQ(RunCli({"solve", path, "--quiet", "--all", "--tables", Tables}).Status, c.All);
    }
}

// The backtest's line for a file whose stated answer is not what the
// search finds, and its exit status.
TEST(CliBacktest, AWrongAnswerIsNamedAndExitsOne) {
    TTempDir dir;
    CopyFixtures(dir, {"solved.txt"});
    dir.Write("wrong.txt", "Find a five digit number where first is two less than fifth.\n"
                           "// Answer 10003.\n");
    const TRun run = RunCli({"backtest", dir.Dir(), "--tables", Tables});
    // Every solution is searched for, so the ten of AA = EE - 2 show.
    EXPECT_EQ(run.Out, Joined(Concat({SolutionLines(1, "10003"),
                                      {"solved.txt  Solved, but sentence #3 was not read"},
                                      TenSolutionsAndTheCut(),
                                      {"wrong.txt  Wrong answer, expected 10003"}})));
    EXPECT_EQ(run.Err, Messages("2 files: 1 solved, 1 wrong answer, 0 not solved"));
    EXPECT_EQ(run.Status, 1);
}

// The files run in the byte order of their names, whatever order the
// directory lists them in.
TEST(CliBacktest, RunsTheFilesInNameOrder) {
    TTempDir dir;
    const TLines names = {"b.txt", "a.txt", "9.txt", "B.txt", "10.txt", "_.txt"};
    for (const std::string& name : names) {
        dir.Write(name, UniqueProblem);
    }
    const TRun run = RunCli({"backtest", dir.Dir(), "-t", Tables});
    TLines order;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);) {
        if (IsBacktestResultLine(line)) {
            order.push_back(line.substr(0, line.find(' ')));
        }
    }
    EXPECT_EQ(order, (TLines{"10.txt", "9.txt", "B.txt", "_.txt", "a.txt", "b.txt"}));
    EXPECT_EQ(run.Err, "tarnwick-cli: 6 files: 6 solved, 0 wrong answers, 0 not solved\n");
    EXPECT_EQ(run.Status, 0);
}

TEST(CliBacktest, ListsEachFileWithItsSolutionsAndExitsOneWhenOneIsNotSolved) {
    TTempDir dir;
    CopyFixtures(dir, {"solved.txt", "unsolved.txt"});
    dir.Write("notes.md", "Not a problem file, so not run.\n");
    const TRun run = RunCli({"backtest", dir.Dir(), "--tables", Tables});
    EXPECT_EQ(run.Out, Joined(Concat({SolutionLines(1, "10003"),
                                      {"solved.txt  Solved, but sentence #3 was not read"},
                                      {"unsolved.txt  Not Solved"}})));
    EXPECT_EQ(run.Err, Messages("2 files: 1 solved, 0 wrong answers, 1 not solved"));
    EXPECT_EQ(run.Status, 1);
}

// Installed, the program finds no tables beside itself and takes the data
// directory of the installed tree, wherever that tree lies; tables beside
// the program (a build tree) come first.
TEST(CliDataDirectory, BesideTheProgramFirstThenTheInstalledDataDirectory) {
    TTempDir root;
    fs::create_directories(root.File("bin"));
    const std::string exe = root.File("bin/tarnwick-cli");
    fs::copy_file(Cli, exe);
    const fs::path data = fs::path(root.File("bin")) / TARNWICK_DATA_FROM_BINDIR;
    fs::create_directories(data);
    fs::copy_file(Tables, data / "DigitProblemTables.ini");
    std::ofstream(data / "installed.txt") << UniqueProblem;
    TTempDir elsewhere;
    const std::string dataDir = data.lexically_normal().string() + "/";

    const TRun installed = RunCli({"backtest"}, exe, elsewhere.Dir());
    EXPECT_EQ(installed.Out,
              Joined(Concat({SolutionLines(1, "22224"), {"installed.txt  Solved"}})));
    EXPECT_EQ(installed.Status, 0);
    const TRun solve = RunCli({"solve", "-q", dataDir + "installed.txt"}, exe, elsewhere.Dir());
    EXPECT_EQ(solve.Out, Joined(SolutionLines(1, "22224")));
    EXPECT_EQ(solve.Status, 0);

    // Tables beside the program win, and so does its directory.
    fs::copy_file(Tables, root.File("bin/DigitProblemTables.ini"));
    fs::copy_file(Fixtures + "unsolved.txt", root.File("bin/beside.txt"));
    const TRun beside = RunCli({"backtest"}, exe, elsewhere.Dir());
    EXPECT_EQ(beside.Out, "beside.txt  Not Solved\n");
    EXPECT_EQ(beside.Status, 1);

    // With tables in neither place, the one beside the program is missing.
    fs::remove(root.File("bin/DigitProblemTables.ini"));
    fs::remove(data / "DigitProblemTables.ini");
    const TRun none = RunCli({"solve", dataDir + "installed.txt"}, exe, elsewhere.Dir());
    EXPECT_EQ(none.Err, "tarnwick-cli: Missing tables file " + root.File("bin/") +
                            "DigitProblemTables.ini\n");
    EXPECT_EQ(none.Status, 2);
}

TEST(CliBacktest, DefaultsToTheProgramDirectoryAndItsTablesAndExitsZeroWhenAllAreSolved) {
    TTempDir dir;
    const std::string exe = CopyProgram(dir);
    fs::copy_file(Tables, dir.File("DigitProblemTables.ini"));
    dir.Write("unique.txt", "Find a five digit number where first equals two, second equals "
                            "two, third equals two, fourth equals two, fifth is two more than "
                            "first.\n");
    // Run from elsewhere: the files are found beside the program.
    TTempDir elsewhere;
    const TRun run = RunCli({"backtest", "--all"}, exe, elsewhere.Dir());
    EXPECT_EQ(run.Out, Joined(Concat({SolutionLines(1, "22224"), {"unique.txt  Solved"}})));
    EXPECT_EQ(run.Err, Messages("1 file: 1 solved, 0 wrong answers, 0 not solved"));
    EXPECT_EQ(run.Status, 0);

    // A file with several numbers and no stated answer is no plain success.
    CopyFixtures(dir, {"divzero.txt"});
    EXPECT_EQ(RunCli({"backtest"}, exe, elsewhere.Dir()).Status, 4);
}

// A file solved only by passing over a side says so in its result line;
// the batch then exits 3, unless a file failed outright.
TEST(CliBacktest, AFileSolvedDespiteASideThatCannotBeEvaluatedExitsThree) {
    TTempDir dir;
    CopyFixtures(dir, {"solved.txt", "evalerror.txt"});
    const TRun run = RunCli({"backtest", dir.Dir(), "--tables", Tables});
    EXPECT_EQ(run.Out,
              Joined(Concat({SolutionLines(1, "10003"),
                             {"evalerror.txt  Solved, but sentence #1 could not be evaluated"},
                             SolutionLines(1, "10003"),
                             {"solved.txt  Solved, but sentence #3 was not read"}})));
    // A batch asks no questions.
    EXPECT_EQ(run.Err, Messages("2 files: 2 solved, 0 wrong answers, 0 not solved"));
    EXPECT_EQ(run.Status, 3);

    CopyFixtures(dir, {"unsolved.txt"});
    EXPECT_EQ(RunCli({"backtest", dir.Dir(), "--tables", Tables}).Status, 1);
}

TEST(CliBacktest, AFileThatCannotBeReadEndsTheBatchAndExitsTwo) {
    TTempDir dir;
    CopyFixtures(dir, {"solved.txt"});
    fs::create_directory(dir.File("folder.txt"));
    const TRun run = RunCli({"backtest", dir.Dir(), "--tables", Tables});
    EXPECT_NE(run.Err.find("folder.txt\". Is a directory\n"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out.find("folder.txt  "), std::string::npos);
    EXPECT_EQ(run.Status, 2);
}

TEST(CliBacktest, ADirectoryThatIsNotThereOrHoldsNoProblemsIsNoSuccess) {
    TTempDir dir;
    const TRun missing = RunCli({"backtest", dir.File("nowhere"), "--tables", Tables});
    EXPECT_EQ(missing.Err, Messages("Cannot open directory \"" + dir.File("nowhere") +
                                    "\". No such file or directory"));
    EXPECT_EQ(missing.Status, 2);

    const TRun empty = RunCli({"backtest", dir.Dir(), "--tables", Tables});
    EXPECT_EQ(empty.Out,
              "No problem files (*.txt) in " + dir.Dir().substr(0, dir.Dir().size() - 1) + "\n");
    EXPECT_EQ(empty.Err, Messages("0 files: 0 solved, 0 wrong answers, 0 not solved"));
    EXPECT_EQ(empty.Status, 1);
}
