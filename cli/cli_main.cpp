// tarnwick-cli: the Solve and Backtest commands of the window, run from a
// terminal or a script. stdout gets the display lines, stderr the boxes,
// and the exit status says whether the problems were solved.
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/UCliHost.h"
#include "commands/UForm1.h"
#include "commands/UShownName.h"
#include "commands/UVerdictLine.h"
#include "commands/UVersion.h"

namespace {
constexpr int ExitSolved = 0;
constexpr int ExitNotSolved = 1;
constexpr int ExitFailed = 2; // usage, files that cannot be read, a fault
// Solutions were listed, but a phrase was left out of the search: an
// equation side that could not be evaluated, or a phrase not read.
constexpr int ExitSolvedDespiteErrors = 3;
// Several numbers meet every clause, and the file states no answer.
constexpr int ExitSeveralSolutions = 4;

const char* const Usage = "Usage: tarnwick-cli solve PROBLEM [--tables FILE] [--all] [--quiet]\n"
                          "       tarnwick-cli backtest [DIR] [--tables FILE] [--all]\n"
                          "       tarnwick-cli explain PROBLEM [--tables FILE]\n"
                          "       tarnwick-cli --help | --version\n";

const char* const Help =
    "\n"
    "solve     loads the tables and the problem file PROBLEM and runs \"Solve it\".\n"
    "backtest  runs \"Backtest all cases\" over the *.txt files of DIR.\n"
    "explain   parses PROBLEM without searching and shows, for each phrase, the\n"
    "          table entries that acted on it, its text after each stage and\n"
    "          what the search takes from it; exit status 1 when a phrase is\n"
    "          passed over or not read.\n"
    "\n"
    "  --tables FILE  read the word tables from FILE instead of\n"
    "                 DigitProblemTables.ini beside this program\n"
    "  --all          list up to ten solutions, not only the first\n"
    "  --quiet        (solve) show the solution lines only, no trace\n"
    "\n"
    "DIR defaults to the directory of this program. stdout receives the lines of\n"
    "the results display, stderr the text of every message box and of every\n"
    "equation side that could not be evaluated; the last line solve writes on\n"
    "stderr is its verdict (\"Solution: 354681\"). A problem that states its\n"
    "answer (\"// Answer 426713.\", \"// Answers 12 34.\") counts as solved only\n"
    "with exactly those numbers. Past the numbers it lists, the search looks on\n"
    "for one more, without listing it, to learn whether they are all there are.\n"
    "\n"
    "Exit status:\n"
    "  0  solved: one number meets every clause, or exactly the stated ones\n"
    "     (backtest: every file)\n"
    "  1  not solved, or not with the stated answer (backtest: some file), or no\n"
    "     problem files\n"
    "  2  a usage error, a file or directory that cannot be read, missing tables,\n"
    "     or a fault that ended the command\n"
    "  3  numbers were listed, but a phrase was left out: an equation side that\n"
    "     could not be evaluated, or a phrase not read (backtest: no file failed\n"
    "     otherwise)\n"
    "  4  several numbers meet every clause and the file states no answer\n"
    "     (backtest: no file failed otherwise, and none left a phrase out)\n";

enum class TCommand { Solve, Backtest, Explain };

struct TCliOptions {
    TCommand Command = TCommand::Solve;
    std::vector<std::string> Operands;
    std::optional<std::string> TablesPath;
    bool All = false;
    bool Quiet = false;
};

struct TUsageError {
    std::string Reason;
};

// Either the options of a command, or nothing when --help or --version has
// been answered. Throws TUsageError.
std::optional<TCliOptions> ParseArguments(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--tables") {
            ++i; // a file name follows, even one called "--help"
        } else if (arg == "--help") {
            std::cout << Usage << Help;
            return std::nullopt;
        } else if (arg == "--version") {
            std::cout << "tarnwick-cli " << Tarnwick::Version << "\n";
            return std::nullopt;
        }
    }
    if (args.empty()) {
        throw TUsageError{"no command given"};
    }
    TCliOptions options;
    if (args[0] == "solve") {
        options.Command = TCommand::Solve;
    } else if (args[0] == "backtest") {
        options.Command = TCommand::Backtest;
    } else if (args[0] == "explain") {
        options.Command = TCommand::Explain;
    } else {
        throw TUsageError{"unknown command '" + args[0] + "'"};
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--tables") {
            if (i + 1 == args.size()) {
                throw TUsageError{"--tables needs a file name"};
            }
            options.TablesPath = args[++i];
        } else if (arg == "--all" && options.Command != TCommand::Explain) {
            options.All = true;
        } else if (arg == "--quiet" && options.Command == TCommand::Solve) {
            options.Quiet = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw TUsageError{"unknown option '" + arg + "'"};
        } else {
            options.Operands.push_back(arg);
        }
    }
    if (options.Command != TCommand::Backtest && options.Operands.size() != 1) {
        const std::string command = args[0];
        throw TUsageError{options.Operands.empty() ? command + " needs a problem file"
                                                   : command + " takes one problem file"};
    }
    if (options.Command == TCommand::Backtest && options.Operands.size() > 1) {
        throw TUsageError{"backtest takes at most one directory"};
    }
    return options;
}

void PrintDisplay(const TForm1& form) {
    for (const std::string& line : form.SentenceDisplayMemo.Lines) {
        std::cout << line << '\n';
    }
}

// The tables as the window reads them at start, from the given file or
// from the one beside the executable.
bool LoadTablesFor(TForm1& form, const TCliOptions& options) {
    const std::string path =
        options.TablesPath ? *options.TablesPath : ExecutableDirectory() + "DigitProblemTables.ini";
    form.TablesLoaded = form.LoadTables(path);
    return form.TablesLoaded;
}

int ExitFor(const TProblemResult& problem) {
    switch (problem.Verdict) {
    case TVerdict::Solved:
        return ExitSolved;
    case TVerdict::SolvedDespiteErrors:
    case TVerdict::SolvedDespiteUnread:
        return ExitSolvedDespiteErrors;
    case TVerdict::SeveralSolutions:
        return ExitSeveralSolutions;
    case TVerdict::NotSolved:
    case TVerdict::WrongAnswer:
        break;
    }
    return ExitNotSolved;
}

int RunSolve(const TCliOptions& options) {
    TCliHost host(std::cerr);
    TForm1 form(host, ExecutableDirectory());
    form.Stopfirst = !options.All;
    if (!LoadTablesFor(form, options)) {
        return ExitFailed;
    }

    // "Open a case", with the dialog answered by the command line.
    host.AnswerNextDialog(options.Operands[0]);
    if (!form.OpenBtnClick().empty()) {
        return ExitFailed;
    }

    // "Solve it"; --quiet silences the trace as a backtest does.
    const TCommandResult result = form.SolveCommand(!options.Quiet);
    const TProblemResult& problem = result.Problems.front();
    for (const TSideError& error : problem.SideErrors) {
        std::cerr << "Sentence #" << error.Sentence << ": " << error.Text << '\n';
    }
    std::cerr.flush();
    PrintDisplay(form);
    std::cout.flush();
    if (const std::string verdict = VerdictLine(problem); !verdict.empty()) {
        std::cerr << verdict << '\n';
    }
    if (!result.Fault.empty()) {
        return ExitFailed;
    }
    return ExitFor(problem);
}

int RunExplain(const TCliOptions& options) {
    TCliHost host(std::cerr);
    TForm1 form(host, ExecutableDirectory());
    if (!LoadTablesFor(form, options)) {
        return ExitFailed;
    }
    host.AnswerNextDialog(options.Operands[0]);
    if (!form.OpenBtnClick().empty()) {
        return ExitFailed;
    }
    const TExplainReport report = form.ExplainProblem();
    for (const std::string& line : report.Lines) {
        std::cout << line << '\n';
    }
    if (!report.Lines.empty()) {
        std::cout << '\n';
    }
    std::cout << report.Summary << '\n';
    if (!report.Fault.empty()) {
        return ExitFailed;
    }
    return report.LeftOut.empty() ? ExitSolved : ExitNotSolved;
}

int RunBacktest(const TCliOptions& options) {
    TCliHost host(std::cerr);
    const std::string dir = options.Operands.empty() ? ExecutableDirectory() : options.Operands[0];
    // A directory that is not there would read as one without problems,
    // which a script could not tell from a real run.
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        std::cerr << "Cannot open directory \"" << ShownName(dir) << "\". "
                  << std::strerror(error ? error.value() : ENOTDIR) << '\n';
        return ExitFailed;
    }
    TForm1 form(host, dir);
    form.Stopfirst = !options.All;
    if (!LoadTablesFor(form, options)) {
        return ExitFailed;
    }

    const TCommandResult result = form.BacktestBtnClick();
    PrintDisplay(form);
    if (!result.Fault.empty()) {
        return ExitFailed;
    }
    // No problem files at all is no success either.
    int status = result.Problems.empty() || result.Stopped ? ExitNotSolved : ExitSolved;
    for (const TProblemResult& problem : result.Problems) {
        const int fileStatus = ExitFor(problem);
        if (fileStatus == ExitNotSolved) {
            return ExitNotSolved;
        }
        if (fileStatus == ExitSolvedDespiteErrors ||
            (fileStatus == ExitSeveralSolutions && status == ExitSolved)) {
            status = fileStatus;
        }
    }
    return status;
}
} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : argc), argv + argc);
    int status = ExitFailed;
    try {
        const std::optional<TCliOptions> options = ParseArguments(args);
        if (!options) {
            status = ExitSolved;
        } else {
            switch (options->Command) {
            case TCommand::Solve:
                status = RunSolve(*options);
                break;
            case TCommand::Backtest:
                status = RunBacktest(*options);
                break;
            case TCommand::Explain:
                status = RunExplain(*options);
                break;
            }
        }
    } catch (const TUsageError& usage) {
        std::cerr << "tarnwick-cli: " << usage.Reason << '\n' << Usage;
        return ExitFailed;
    } catch (const std::exception& fault) {
        // A fault outside any command (the tables read, say).
        std::cerr << fault.what() << '\n';
        return ExitFailed;
    }
    std::cout.flush();
    if (!std::cout) {
        // Results that did not reach their reader are not a success.
        std::cerr << "tarnwick-cli: cannot write the results\n";
        return ExitFailed;
    }
    return status;
}
