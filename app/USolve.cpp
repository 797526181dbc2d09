// The Solve and Backtest commands, and the digit search as the form runs it.
#include "app/UForm1.h"

#include <filesystem>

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
// the form's question box.
class TFormSearchClient : public TSearchClient {
public:
    explicit TFormSearchClient(TForm1& form) : Form(form) {}
    void AppendLine(const std::string& line) override {
        Form.SentenceDisplayMemo.Lines.push_back(line);
    }
    bool EvalError(const std::string& text) override {
        Form.ReportEvalError(text);
        return Form.LastAnswerCancel;
    }

private:
    TForm1& Form;
};

// The names of the directory's "*.txt" entries in the order the listing
// gives them; hidden entries and directories count like any other.
std::vector<std::string> ProblemEntries(const std::string& dir) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (EndsText(name, ".txt")) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace

void TForm1::ReportEvalError(const std::string& text) {
    if (!BatchMode) {
        LastAnswerCancel = !ConfirmBox(text);
    }
}

bool TForm1::SearchSolutions() {
    LastAnswerCancel = false;
    TBusyCursorGuard busy(Host());
    TFormSearchClient client(*this);
    const TSearchRequest request{Sentences, ProblemNames, DigitCount, Stopfirst,
                                 SearchMode == TSearchMode::Compiled};
    LastSearch = TSearchOutcome{};
    LastSearch = RunDigitSearch(request, client);
    return LastSearch.Solutions > 0;
}

bool TForm1::ParseAndSolve() {
    if (!ParseProblem()) {
        return false;
    }
    return SearchSolutions();
}

void TForm1::SolvebtnClick() {
    RunCommand([this] {
        BatchMode = false;
        SentenceDisplayMemo.Lines.clear();
        ParseAndSolve();
    });
}

void TForm1::BacktestBtnClick() {
    RunCommand([this] {
        BatchMode = true;
        SentenceDisplayMemo.Lines.clear();
        // Listed first, so that loading cannot disturb the listing.
        for (const std::string& name : ProblemEntries(ProgramDir())) {
            // An entry that cannot be read raises here and ends the batch.
            LoadProblem(ProgramDir() + name);
            const bool solved = ParseAndSolve();
            SentenceDisplayMemo.Lines.push_back(name + (solved ? "  Solved" : "  Not Solved"));
        }
    });
}
