// tarnwick-cli: the Solve and Backtest commands of the window, run from a
// terminal or a script. stdout gets the display lines, stderr the boxes,
// and the exit status says whether the problems were solved.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/UBacktestSummary.h"
#include "cli/UCliHost.h"
#include "cli/UCliOptions.h"
#include "cli/UExitStatus.h"
#include "cli/UJsonReport.h"
#include "cli/UKeptToExit.h"
#include "commands/UDataDirectory.h"
#include "commands/UForm1.h"
#include "commands/UPuzzleWriter.h"
#include "commands/UShownName.h"
#include "commands/UTextFile.h"
#include "commands/UVerdictLine.h"
#include "commands/UVersion.h"

namespace {
void PrintDisplay(const TForm1& form) {
    for (const std::string& line : form.SentenceDisplayMemo.Lines) {
        std::cout << line << '\n';
    }
}

// The tables file the command reads: the one given, or the data
// directory's.
std::string TablesPathFor(const TCliOptions& options) {
    return options.TablesPath ? *options.TablesPath : DataDirectory() + "DigitProblemTables.ini";
}

// The tables as the window reads them at start.
bool LoadTablesFor(TForm1& form, const TCliOptions& options) {
    form.TablesLoaded = form.LoadTables(TablesPathFor(options));
    return form.TablesLoaded;
}

// What --json writes besides the records: the command, the tables and the
// time since the command began.
class TJsonOutput {
public:
    TJsonOutput(const TCliOptions& options, const char* command)
        : Context{command, TablesPathFor(options), 0}, Start(std::chrono::steady_clock::now()) {}

    const TJsonContext& Finished() {
        Context.Seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        return Context;
    }

    // A command that ended before it had a result: no records, and the
    // message that said why.
    int Failed(const TCliHost& host) {
        std::cout << FailureJson(Finished(), host.LastMessage());
        return ExitFailed;
    }

private:
    TJsonContext Context;
    std::chrono::steady_clock::time_point Start;
};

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

int RunSolve(const TCliOptions& options) {
    TCliHost host(std::cerr);
    TJsonOutput json(options, "solve");
    const TKeptToExit<TForm1> kept(host, DataDirectory());
    TForm1& form = *kept;
    form.Stopfirst = !options.All;
    // "Solve it" splits the problem itself, straight after the load.
    form.SplitOnLoad = false;
    if (!LoadTablesFor(form, options) || !OpenProblem(form, host, options.Operands[0])) {
        return options.Json ? json.Failed(host) : ExitFailed;
    }

    // "Solve it"; --quiet silences the trace as a backtest does.
    const TCommandResult result = form.SolveCommand(!options.Quiet);
    const TProblemResult& problem = result.Problems.front();
    for (const TSideError& error : problem.SideErrors) {
        WriteMessage(std::cerr, SideErrorMessage(error));
    }
    if (options.Json) {
        std::cout << CommandResultJson(json.Finished(), result);
    } else {
        PrintDisplay(form);
    }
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
    TJsonOutput json(options, "explain");
    const TKeptToExit<TForm1> kept(host, DataDirectory());
    TForm1& form = *kept;
    if (!LoadTablesFor(form, options) || !OpenProblem(form, host, options.Operands[0])) {
        return options.Json ? json.Failed(host) : ExitFailed;
    }
    const TExplainReport report = form.ExplainProblem();
    if (options.Json) {
        TProblemResult problem;
        problem.Name = form.ProblemFileName;
        form.RecordParse(problem);
        // A fault ended the pass: the phrases after it were not reached.
        problem.PhraseTexts.resize(std::min(problem.PhraseTexts.size(), report.Verdicts.size()));
        problem.Phrases = report.Verdicts;
        std::cout << ExplainJson(json.Finished(), problem, report);
    } else {
        for (const std::string& line : report.Lines) {
            std::cout << line << '\n';
        }
        if (!report.Lines.empty()) {
            std::cout << '\n';
        }
        std::cout << report.Summary << '\n';
    }
    if (!report.Fault.empty()) {
        return ExitFailed;
    }
    return report.LeftOut.empty() ? ExitSolved : ExitNotSolved;
}

// A whole number of at least low and at most high, or nothing.
std::optional<std::uint64_t> WholeNumber(const std::string& text, std::uint64_t low,
                                         std::uint64_t high) {
    if (text.empty() || text.size() > 19 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::uint64_t value = std::stoull(text);
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

int RunWrite(const TCliOptions& options) {
    TCliHost host(std::cerr);
    const auto value = [&](const char* name, const char* fallback) {
        const auto found = options.WriteValues.find(name);
        return found == options.WriteValues.end() ? std::string(fallback) : found->second;
    };
    TPuzzleRequest request;
    if (!ReadPuzzleLevel(value("level", "easy"), request.Level)) {
        throw TUsageError{"--level is easy, medium or hard"};
    }
    const auto seed = WholeNumber(value("seed", "1"), 0, UINT64_MAX / 2);
    const auto clues = WholeNumber(value("clues", "0"), 0, 100);
    const auto digits = WholeNumber(value("digits", "0"), 0, 9);
    const auto sheet = WholeNumber(value("sheet", "1"), 1, 1000);
    if (!seed || !clues || !digits || !sheet || *digits == 1 || *digits == 2) {
        throw TUsageError{"--seed takes a whole number, --clues 0 to 100, --digits 3 to 9, "
                          "--sheet 1 to 1000"};
    }
    request.Seed = *seed;
    request.MaxClues = static_cast<int>(*clues);
    const TKeptToExit<TForm1> kept(host, DataDirectory());
    TForm1& form = *kept;
    if (!LoadTablesFor(form, options)) {
        return ExitFailed;
    }
    if (options.WriteValues.count("sheet") == 0) {
        request.Number = options.Operands[0];
        const TWrittenPuzzle puzzle = WritePuzzle(form, request);
        if (puzzle.Text.empty()) {
            WriteMessage(std::cerr, "no puzzle written: " + puzzle.Error);
            return ExitNotSolved;
        }
        std::cout << puzzle.Text;
        return ExitSolved;
    }
    const std::vector<std::string> numbers =
        SheetNumbers(static_cast<int>(*sheet), static_cast<int>(*digits), request.Seed);
    std::vector<TWrittenPuzzle> puzzles;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        request.Number = numbers[i];
        request.Seed = *seed + i;
        TWrittenPuzzle puzzle = WritePuzzle(form, request);
        if (puzzle.Text.empty()) {
            WriteMessage(std::cerr, "no puzzle written: " + puzzle.Error);
            return ExitNotSolved;
        }
        puzzles.push_back(std::move(puzzle));
    }
    std::cout << SheetText(puzzles, numbers);
    return ExitSolved;
}

int RunBacktest(const TCliOptions& options) {
    TCliHost host(std::cerr);
    TJsonOutput json(options, "backtest");
    const std::string dir = options.Operands.empty() ? DataDirectory() : options.Operands[0];
    // A directory that is not there would read as one without problems,
    // which a script could not tell from a real run.
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        host.ShowMessage("Cannot open directory \"" + ShownName(dir) + "\". " +
                         std::strerror(error ? error.value() : ENOTDIR));
        return options.Json ? json.Failed(host) : ExitFailed;
    }
    const TKeptToExit<TForm1> kept(host, dir);
    TForm1& form = *kept;
    form.Stopfirst = !options.All;
    if (!LoadTablesFor(form, options)) {
        return options.Json ? json.Failed(host) : ExitFailed;
    }

    const TCommandResult result = form.BacktestBtnClick();
    if (options.Json) {
        std::cout << CommandResultJson(json.Finished(), result);
    } else {
        PrintDisplay(form);
    }
    std::cout.flush();
    WriteMessage(std::cerr, SummaryLine(CountVerdicts(result)));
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
            case TCommand::Write:
                status = RunWrite(request.Options);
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
