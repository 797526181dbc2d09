// The Solve and Backtest commands, and the digit search as the form runs it.
#include "commands/UForm1.h"

#include <algorithm>
#include <chrono>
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
    bool EvalErrors(const std::vector<TSideError>& errors) override {
        return !Form.ReportEvalErrors(errors);
    }
    bool Progress(std::int64_t done, std::int64_t total) override {
        return Form.SearchProgress(done, total);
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

// The names of the directory's "*.txt" entries in name order (byte by
// byte), so that a backtest runs the same way on every file system; hidden
// entries and directories count like any other. A directory that cannot be
// listed raises TFileError.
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
    std::sort(names.begin(), names.end());
    return names;
}

// The judgement of what the search found; see TVerdict.
TVerdict Judge(const TProblemResult& result) {
    if (result.Stopped) {
        return TVerdict::NotSolved;
    }
    TVerdict found = TVerdict::Solved;
    if (!result.SideErrors.empty()) {
        found = TVerdict::SolvedDespiteErrors;
    } else if (!LeftOutSentences(result.Phrases).empty()) {
        found = TVerdict::SolvedDespiteUnread;
    }
    if (!result.StatedAnswers.empty()) {
        return MatchesStatedAnswers(result.AllFound(), result.StatedAnswers, result.Complete)
                   ? found
                   : TVerdict::WrongAnswer;
    }
    if (result.Solutions.empty()) {
        return TVerdict::NotSolved;
    }
    if (found == TVerdict::Solved && result.AllFound().size() > 1) {
        return TVerdict::SeveralSolutions;
    }
    return found;
}

} // namespace

bool TForm1::ReportEvalError(const TSideError& error) {
    if (BatchMode) {
        return true;
    }
    return ConfirmBox(SideErrorMessage(error) +
                      "\n\nOK: search on, passing over this side.\nCancel: do not search.");
}

bool TForm1::ReportEvalErrors(const std::vector<TSideError>& errors) {
    if (errors.size() == 1) {
        return ReportEvalError(errors.front());
    }
    if (BatchMode || errors.empty()) {
        return true;
    }
    std::string text;
    const std::size_t listed = std::min(errors.size(), ErrorsListed);
    for (std::size_t i = 0; i < listed; ++i) {
        text += SideErrorMessage(errors[i]) + "\n";
    }
    if (errors.size() > listed) {
        text += "... and " + std::to_string(errors.size() - listed) + " more\n";
    }
    return ConfirmBox(text + "\nOK: search on, passing over these sides.\nCancel: do not search.");
}

TSearchRequest TForm1::SearchRequest(bool stopFirst) const {
    TSearchRequest request{Sentences,  ProblemNames, DigitVarNames,
                           DigitCount, stopFirst,    SearchMode == TSearchMode::Compiled};
    request.Choice = SolutionChoice;
    return request;
}

bool TForm1::SearchSolutions() {
    TBusyCursorGuard busy(Host());
    TFormSearchClient client(*this);
    TSearchRequest request = SearchRequest(Stopfirst && !SearchAllSolutions);
    request.LookPast = SearchLookPast;
    request.ProgressEvery = ProgressEvery;
    LastSearch = TSearchOutcome{};
    LastSearch = RunDigitSearch(request, client);
    // A stopped search may have listed numbers, but not all of them.
    return LastSearch.Solutions > 0 && !LastSearch.Cancelled;
}

void TForm1::RecordParse(TProblemResult& result) const {
    result.DigitCount = DigitCount;
    result.PhraseTexts.clear();
    for (const TSentenceRec& rec : Sentences) {
        result.PhraseTexts.push_back({Trim(rec.RawText), Trim(rec.WorkText)});
    }
    result.DigitNames.clear();
    for (int k = 1; k <= DigitCount && k < static_cast<int>(DigitVarNames.size()); ++k) {
        result.DigitNames.push_back(DigitVarNames[static_cast<std::size_t>(k)]);
    }
}

TProblemResult TForm1::ParseAndSolve() {
    const auto start = std::chrono::steady_clock::now();
    TProblemResult result;
    result.Name = ProblemFileName;
    const auto timed = [&]() -> TProblemResult& {
        result.Seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return result;
    };
    const std::size_t mark = SentenceDisplayMemo.Lines.size();
    {
        const TKeep<bool> inTurn(CountsInTurn, true);
        if (!ParseProblem()) {
            return timed();
        }
    }
    if (DigitCount == 0 && SolutionChoice != TSolutionChoice::All && DigitNames.Count() != 0) {
        SentenceDisplayMemo.Lines.resize(mark);
        SolveByCounts(result);
        return timed();
    }
    SolveParsed(result);
    return timed();
}

void TForm1::SolveByCounts(TProblemResult& result) {
    const std::size_t mark = SentenceDisplayMemo.Lines.size();
    const bool up = SolutionChoice == TSolutionChoice::Smallest;
    std::vector<std::string> tried{
        std::string("No phrase states the digit count: the counts are tried ") +
        (up ? "from 1 up, for the smallest number" : "from 9 down, for the largest number")};
    const TKeep<int> keepTried(TriedCount, 0);
    ChosenCount = 0;
    for (int step = 0; step < MaxDigitCount; ++step) {
        const int count = up ? 1 + step : MaxDigitCount - step;
        SentenceDisplayMemo.Lines.resize(mark);
        if (!BatchMode) {
            SentenceDisplayMemo.Lines.insert(SentenceDisplayMemo.Lines.end(), tried.begin(),
                                             tried.end());
        }
        TriedCount = count;
        result = TProblemResult{};
        result.Name = ProblemFileName;
        (void)ParseProblem();
        // A digit named past the count is no digit of such a number.
        bool namesPast = false;
        for (int k = count + 1; k <= MaxDigitCount; ++k) {
            const std::string& name = DigitVarNames[static_cast<std::size_t>(k)];
            namesPast = namesPast || (!name.empty() && ProblemNames.IndexOf(name) >= 0);
        }
        const std::string digits = std::to_string(count) + (count == 1 ? " digit" : " digits");
        if (namesPast) {
            tried.push_back("With " + digits + ": a phrase names a digit past the " +
                            (count == 1 ? "first" : "last"));
            continue;
        }
        if (!SolveParsed(result) || result.Stopped) {
            return;
        }
        if (result.Solved && LeftOutSentences(result.Phrases).empty()) {
            ChosenCount = count;
            if (!up && count == MaxDigitCount) {
                // A number of more digits than the search reaches may be
                // larger still: the answer is not proven the largest.
                const std::string why = "the largest number may have more than " +
                                        std::to_string(MaxDigitCount) + " digits";
                SentenceDisplayMemo.Lines.push_back("Not proven the largest: " + why);
                if (ChoiceSentence >= 0 &&
                    static_cast<std::size_t>(ChoiceSentence) < result.Phrases.size()) {
                    result.Phrases[static_cast<std::size_t>(ChoiceSentence)] = {
                        TPhraseKind::NotRead, why};
                }
                result.Verdict = Judge(result);
            }
            return;
        }
        tried.push_back("With " + digits + ": " +
                        (result.Solved ? "a phrase is not read" : "no number meets every clause"));
    }
    // Numbers found where a phrase was not read are no answer.
    SentenceDisplayMemo.Lines.resize(mark);
    if (!BatchMode) {
        SentenceDisplayMemo.Lines.insert(SentenceDisplayMemo.Lines.end(), tried.begin(),
                                         tried.end());
    }
    const std::vector<TPhraseVerdict> phrases = result.Phrases;
    result = TProblemResult{};
    result.Name = ProblemFileName;
    result.Searched = true;
    result.Phrases = phrases;
    result.Verdict = TVerdict::NotSolved;
    SentenceDisplayMemo.Lines.push_back(tried.front() + "; no count from 1 to " +
                                        std::to_string(MaxDigitCount) +
                                        " gives a number that meets every clause");
}

bool TForm1::SolveParsed(TProblemResult& result) {
    if (DigitNames.Count() == 0) {
        // No phrase could name a digit, so no clause was read: every number
        // would pass a search.
        SentenceDisplayMemo.Lines.push_back("Not searched: " + std::string(NoDigitNamesText));
        result.Phrases = PhraseVerdicts;
        return false;
    }
    result.Searched = true;
    result.Phrases = PhraseVerdicts;
    RecordParse(result);
    result.StatedAnswers = StatedAnswers(Sentences);
    const bool allSearched =
        !Stopfirst || (AllSolutionsWhenAnswerStated && !result.StatedAnswers.empty());
    const TKeep<bool> all(SearchAllSolutions, allSearched);
    // Past the listed numbers the search looks for one more, or for as many
    // as the file states, so that the verdict knows whether those listed
    // are all there are.
    const TKeep<int> lookPast(SearchLookPast,
                              std::max<int>(1, static_cast<int>(result.StatedAnswers.size())));
    SearchSolutions();
    result.Solutions = LastSearch.SolutionDigits;
    result.Unlisted = LastSearch.UnlistedDigits;
    result.Complete = LastSearch.Complete;
    for (int i = 0; i < ProblemNames.Count(); ++i) {
        result.Names.push_back(ProblemNames[i]);
    }
    result.SideErrors = LastSearch.SideErrors;
    result.Stopped = LastSearch.Cancelled;
    result.Solved = !result.Solutions.empty() && !result.Stopped;
    result.Verdict = Judge(result);
    return true;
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

bool TForm1::SearchProgress(std::int64_t done, std::int64_t total) {
    if (!BacktestStep) {
        return FormHost.Progress("Searching", done, total);
    }
    // In a backtest the bar counts files, and the search moves it across
    // the file's share.
    constexpr std::int64_t PerFile = 1000;
    const std::int64_t within =
        total > 0 ? std::clamp<std::int64_t>(done, 0, total) * PerFile / total : 0;
    return FormHost.Progress("Backtesting " + BacktestStep->File,
                             BacktestStep->Index * PerFile + within, BacktestStep->Total * PerFile);
}

TCommandResult TForm1::BacktestBtnClick() {
    return BacktestFolder(ProgramDir());
}

bool TForm1::BacktestFile(const std::string& dir, const std::vector<std::string>& names,
                          std::size_t index, TCommandResult& result) {
    const std::string& name = names[index];
    const TKeep<std::optional<TBacktestStep>> step(
        BacktestStep, TBacktestStep{ShownName(name), static_cast<std::int64_t>(index),
                                    static_cast<std::int64_t>(names.size())});
    if (!SearchProgress(0, 1)) {
        SentenceDisplayMemo.Lines.push_back("Backtest stopped at " + ShownName(name));
        result.Stopped = true;
        return false;
    }
    result.Problems.emplace_back().Name = name;
    // An entry that cannot be read raises here and ends the batch.
    LoadProblem(dir + name);
    result.Problems.back() = ParseAndSolve();
    return BacktestFileDone(name, result);
}

bool TForm1::BacktestFileDone(const std::string& name, TCommandResult& result) {
    if (result.Problems.back().Stopped) {
        // Stopped, the file is neither solved nor not: it was not finished.
        SentenceDisplayMemo.Lines.push_back("Backtest stopped at " + ShownName(name));
        result.Stopped = true;
        return false;
    }
    SentenceDisplayMemo.Lines.push_back(ShownName(name) + "  " +
                                        result.Problems.back().VerdictText());
    return true;
}

TCommandResult TForm1::BacktestFolder(const std::string& folder) {
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // The open problem is open again when the backtest ends, however it
    // ends: the files of the batch pass through the problem elements only.
    const TMemoValue openProblem = problem;
    const std::string openName = ProblemFileName;
    const std::string openLabel = ProblemLbl;
    const TProblemFile openFile = ProblemFile;
    TCommandResult result;
    result.Fault = RunCommand([&] {
        BatchMode = true;
        SentenceDisplayMemo.Lines.clear();
        // Listed first, so that loading cannot disturb the listing.
        const std::vector<std::string> names = ProblemEntries(dir);
        if (names.empty()) {
            SentenceDisplayMemo.Lines.push_back("No problem files (*.txt) in " +
                                                ShownName(ShownDirectory(dir)));
        }
        const TKeep<bool> all(AllSolutionsWhenAnswerStated, true);
        if (BacktestInParallel(dir, names, result)) {
            return;
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!BacktestFile(dir, names, i, result)) {
                break;
            }
        }
    });
    if (!result.Problems.empty()) {
        result.Problems.back().Fault = result.Fault;
    }
    problem = openProblem;
    ProblemFileName = openName;
    ProblemLbl = openLabel;
    ProblemFile = openFile;
    SplitSentences();
    LastResult = result;
    FormHost.ElementsChanged();
    return result;
}
