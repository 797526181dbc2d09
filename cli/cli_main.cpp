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
#include "cli/UCliOptions.h"
#include "commands/UDataDirectory.h"
#include "commands/UForm1.h"
#include "commands/UShownName.h"
#include "commands/UTextFile.h"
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

void PrintDisplay(const TForm1& form) {
    for (const std::string& line : form.SentenceDisplayMemo.Lines) {
        std::cout << line << '\n';
    }
}

// The tables as the window reads them at start, from the given file or
// from the one beside the executable.
bool LoadTablesFor(TForm1& form, const TCliOptions& options) {
    const std::string path =
        options.TablesPath ? *options.TablesPath : DataDirectory() + "DigitProblemTables.ini";
    form.TablesLoaded = form.LoadTables(path);
    return form.TablesLoaded;
}

// "Open a case", with the dialog answered by the command line; "-" loads
// the problem from standard input. False when it could not be read.
bool OpenProblem(TForm1& form, TCliHost& host, const std::string& operand) {
    if (operand == "-") {
        std::string text;
        try {
            text = ReadStandardInput();
        } catch (const TFileError& fault) {
            host.ShowMessage(fault.what());
            return false;
        }
        form.BatchMode = false;
        form.LoadProblemText("-", text);
        return true;
    }
    host.AnswerNextDialog(operand);
    return form.OpenBtnClick().empty();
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
    TForm1 form(host, DataDirectory());
    form.Stopfirst = !options.All;
    if (!LoadTablesFor(form, options)) {
        return ExitFailed;
    }

    if (!OpenProblem(form, host, options.Operands[0])) {
        return ExitFailed;
    }

    // "Solve it"; --quiet silences the trace as a backtest does.
    const TCommandResult result = form.SolveCommand(!options.Quiet);
    const TProblemResult& problem = result.Problems.front();
    for (const TSideError& error : problem.SideErrors) {
        WriteMessage(std::cerr, "Sentence #" + std::to_string(error.Sentence) + ": " + error.Text);
    }
    PrintDisplay(form);
    std::cout.flush();
    if (const std::string verdict = VerdictLine(problem); !verdict.empty()) {
        WriteMessage(std::cerr, verdict);
    }
    if (!result.Fault.empty()) {
        return ExitFailed;
    }
    return ExitFor(problem);
}

int RunExplain(const TCliOptions& options) {
    TCliHost host(std::cerr);
    TForm1 form(host, DataDirectory());
    if (!LoadTablesFor(form, options)) {
        return ExitFailed;
    }
    if (!OpenProblem(form, host, options.Operands[0])) {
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

// "15 files: 14 solved, 1 wrong answer, 0 not solved", and the files the
// batch could not read, when there is one.
std::string BacktestSummary(const TCommandResult& result) {
    int solved = 0;
    int wrong = 0;
    int notSolved = 0;
    int failed = 0;
    for (const TProblemResult& problem : result.Problems) {
        if (!problem.Fault.empty()) {
            ++failed;
            continue;
        }
        // Numbers found, and none contradicts a stated answer.
        switch (problem.Verdict) {
        case TVerdict::Solved:
        case TVerdict::SolvedDespiteErrors:
        case TVerdict::SolvedDespiteUnread:
        case TVerdict::SeveralSolutions:
            ++solved;
            break;
        case TVerdict::WrongAnswer:
            ++wrong;
            break;
        case TVerdict::NotSolved:
            ++notSolved;
            break;
        }
    }
    const auto count = [](int n, const std::string& one, const std::string& many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string summary = count(static_cast<int>(result.Problems.size()), "file", "files") + ": " +
                          std::to_string(solved) + " solved, " +
                          count(wrong, "wrong answer", "wrong answers") + ", " +
                          std::to_string(notSolved) + " not solved";
    if (failed > 0) {
        summary += ", " + std::to_string(failed) + " not read";
    }
    return summary;
}

int RunBacktest(const TCliOptions& options) {
    TCliHost host(std::cerr);
    const std::string dir = options.Operands.empty() ? DataDirectory() : options.Operands[0];
    // A directory that is not there would read as one without problems,
    // which a script could not tell from a real run.
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        WriteMessage(std::cerr, "Cannot open directory \"" + ShownName(dir) + "\". " +
                                    std::strerror(error ? error.value() : ENOTDIR));
        return ExitFailed;
    }
    TForm1 form(host, dir);
    form.Stopfirst = !options.All;
    if (!LoadTablesFor(form, options)) {
        return ExitFailed;
    }

    const TCommandResult result = form.BacktestBtnClick();
    PrintDisplay(form);
    std::cout.flush();
    WriteMessage(std::cerr, BacktestSummary(result));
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
        const TCliRequest request = ParseArguments(args);
        switch (request.Kind) {
        case TCliRequest::TKind::Help:
            std::cout << Usage << Help;
            status = ExitSolved;
            break;
        case TCliRequest::TKind::Version:
            std::cout << "tarnwick-cli " << Tarnwick::Version << "\n"
                      << "Licence: " << Tarnwick::Licence << "\n";
            status = ExitSolved;
            break;
        case TCliRequest::TKind::Run:
            switch (request.Options.Command) {
            case TCommand::Solve:
                status = RunSolve(request.Options);
                break;
            case TCommand::Backtest:
                status = RunBacktest(request.Options);
                break;
            case TCommand::Explain:
                status = RunExplain(request.Options);
                break;
            }
            break;
        }
    } catch (const TUsageError& usage) {
        WriteMessage(std::cerr, usage.Reason + " (see tarnwick-cli --help)");
        return ExitFailed;
    } catch (const std::exception& fault) {
        // A fault outside any command (the tables read, say).
        WriteMessage(std::cerr, fault.what());
        return ExitFailed;
    }
    std::cout.flush();
    if (!std::cout) {
        // Results that did not reach their reader are not a success.
        WriteMessage(std::cerr, "cannot write the results");
        return ExitFailed;
    }
    return status;
}
