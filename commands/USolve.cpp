// The Solve and Backtest commands, and the digit search as the form runs it.
#include "commands/UForm1.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "commands/UKeep.h"
#include "commands/UShownName.h"
#include "commands/UStatedAnswers.h"
#include "commands/UTextFile.h"
#include "parse/UTextOps.h"
#include "search/USearch.h"

namespace {

// The hourglass for as long as the guard lives, whichever way the scope is
// left.
class TBusyCursorGuard {
public:
    explicit TBusyCursorGuard(TFormHost& host) : Host(host) { Host.SetBusyCursor(true); }
    ~TBusyCursorGuard() { Host.SetBusyCursor(false); }
    TBusyCursorGuard(const TBusyCursorGuard&) = delete;
    TBusyCursorGuard& operator=(const TBusyCursorGuard&) = delete;

private:
    TFormHost& Host;
};

// Solution lines go straight to the display; evaluation errors go through
// the form's question box, progress to the window.
class TFormSearchClient : public TSearchClient {
public:
    explicit TFormSearchClient(TForm1& form) : Form(form) {}
    void AppendLine(const std::string& line) override {
        Form.SentenceDisplayMemo.Lines.push_back(line);
    }
    bool EvalError(const TSideError& error) override { return !Form.ReportEvalError(error); }
    bool Progress(std::int64_t done, std::int64_t total) override {
        return Form.Host().Progress("Searching", done, total);
    }

private:
    TForm1& Form;
};

// The program directory as a message names it, without the closing slash
// it is kept with.
std::string ShownDirectory(std::string dir) {
    if (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

// The names of the directory's "*.txt" entries in the order the listing
// gives them; hidden entries and directories count like any other. A
// directory that cannot be listed raises TFileError.
std::vector<std::string> ProblemEntries(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(dir, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (EndsText(name, ".txt")) {
            names.push_back(std::move(name));
        }
    }
    if (error) {
        throw TFileError("Cannot open directory \"" + ShownName(ShownDirectory(dir)) + "\". " +
                         error.message());
    }
    return names;
}

// The judgement of what the search found; see TVerdict.
TVerdict Judge(const TProblemResult& result, bool allSearched) {
    if (result.Stopped) {
        return TVerdict::NotSolved;
    }
    const TVerdict found =
        result.SideErrors.empty() ? TVerdict::Solved : TVerdict::SolvedDespiteErrors;
    if (!result.StatedAnswers.empty()) {
        return MatchesStatedAnswers(result.Solutions, result.StatedAnswers, allSearched)
                   ? found
                   : TVerdict::WrongAnswer;
    }
    return result.Solutions.empty() ? TVerdict::NotSolved : found;
}

} // namespace

bool TForm1::ReportEvalError(const TSideError& error) {
    if (BatchMode) {
        return true;
    }
    return ConfirmBox("Sentence #" + std::to_string(error.Sentence) + ": " + error.Text +
                      "\n\nOK: search on, passing over this side.\nCancel: do not search.");
}

bool TForm1::SearchSolutions() {
    TBusyCursorGuard busy(Host());
    TFormSearchClient client(*this);
    const TSearchRequest request{Sentences,
                                 ProblemNames,
                                 DigitVarNames,
                                 DigitCount,
                                 Stopfirst && !SearchAllSolutions,
                                 SearchMode == TSearchMode::Compiled};
    LastSearch = TSearchOutcome{};
    LastSearch = RunDigitSearch(request, client);
    // A stopped search may have listed numbers, but not all of them.
    return LastSearch.Solutions > 0 && !LastSearch.Cancelled;
}

TProblemResult TForm1::ParseAndSolve() {
    TProblemResult result;
    result.Name = ProblemFileName;
    if (!ParseProblem()) {
        return result;
    }
    result.StatedAnswers = StatedAnswers(Sentences);
    const bool allSearched =
        !Stopfirst || (AllSolutionsWhenAnswerStated && !result.StatedAnswers.empty());
    const TKeep<bool> all(SearchAllSolutions, allSearched);
    SearchSolutions();
    result.Solutions = LastSearch.SolutionDigits;
    for (int i = 0; i < ProblemNames.Count(); ++i) {
        result.Names.push_back(ProblemNames[i]);
    }
    result.SideErrors = LastSearch.SideErrors;
    result.Stopped = LastSearch.Cancelled;
    result.Solved = !result.Solutions.empty() && !result.Stopped;
    result.Verdict = Judge(result, allSearched);
    return result;
}

TCommandResult TForm1::SolvebtnClick() {
    return SolveCommand(true);
}

TCommandResult TForm1::SolveCommand(bool showTrace) {
    TCommandResult result;
    result.Problems.emplace_back().Name = ProblemFileName;
    result.Fault = RunCommand([&] {
        BatchMode = !showTrace;
        SentenceDisplayMemo.Lines.clear();
        result.Problems.back() = ParseAndSolve();
    });
    result.Problems.back().Fault = result.Fault;
    LastResult = result;
    return result;
}

TCommandResult TForm1::BacktestBtnClick() {
    TCommandResult result;
    result.Fault = RunCommand([&] {
        BatchMode = true;
        SentenceDisplayMemo.Lines.clear();
        // Listed first, so that loading cannot disturb the listing.
        const std::vector<std::string> names = ProblemEntries(ProgramDir());
        if (names.empty()) {
            SentenceDisplayMemo.Lines.push_back("No problem files (*.txt) in " +
                                                ShownName(ShownDirectory(ProgramDir())));
        }
        const TKeep<bool> all(AllSolutionsWhenAnswerStated, true);
        const auto total = static_cast<std::int64_t>(names.size());
        for (std::int64_t i = 0; i < total; ++i) {
            if (!FormHost.Progress("Backtest", i, total)) {
                result.Stopped = true;
                break;
            }
            const std::string& name = names[static_cast<std::size_t>(i)];
            result.Problems.emplace_back().Name = name;
            // An entry that cannot be read raises here and ends the batch.
            LoadProblem(ProgramDir() + name);
            result.Problems.back() = ParseAndSolve();
            SentenceDisplayMemo.Lines.push_back(ShownName(name) + "  " +
                                                result.Problems.back().VerdictText());
            if (result.Problems.back().Stopped) {
                result.Stopped = true;
                break;
            }
        }
        if (result.Stopped) {
            SentenceDisplayMemo.Lines.push_back("Backtest stopped");
        }
    });
    if (!result.Problems.empty()) {
        result.Problems.back().Fault = result.Fault;
    }
    LastResult = result;
    return result;
}
