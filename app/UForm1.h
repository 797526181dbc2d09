// TForm1: the application state, the window elements the logic reads and
// writes (as plain values), and the commands behind the buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/UFormHost.h"
#include "parse/UParseState.h"
#include "search/USearch.h"

// The lines of a multi-line text box and whether it is shown.
struct TMemoValue {
    std::vector<std::string> Lines;
    bool Visible = true;
};

// The pages of PageControl1.
enum class TPage { Introduction, Problem, ParsedResults };

// How the digit search evaluates the equations: converting each side once
// (the normal way) or through TEval::Evaluate at every candidate.
enum class TSearchMode { Compiled, Interpreted };

class TForm1 : public TParseState {
public:
    // programDir: the directory of the program's executable, with or
    // without a trailing slash.
    TForm1(TFormHost& host, std::string programDir);

    // --- application state beyond the parse state
    bool TablesLoaded = false;
    bool BatchMode = false;

    // --- window elements
    TMemoValue problem;
    TMemoValue SentenceDisplayMemo{{}, true};
    std::string ProblemLbl = "Current Problem:  None loaded";
    TPage PageControl1 = TPage::Introduction;
    bool Stopfirst = true;
    TOpenDialogSettings OpenDialog1;
    TOpenDialogSettings OpenDialog2;
    std::string HomeUrl;

    TSearchMode SearchMode = TSearchMode::Compiled;

    // --- handlers; a fault inside one is shown in a message box and ends it
    void FormCreate();
    void OpenBtnClick();
    void SolvebtnClick();
    void LoadIniBtnClick();
    void BacktestBtnClick();
    void StaticText1Click();

    // --- operations
    bool LoadTables(const std::string& path);
    // Raises TFileError when the file cannot be read.
    void LoadProblem(const std::string& path);
    void SplitSentences();
    bool ParseProblem();
    void ShowLine(const std::string& text);
    void ShowSentence(int index, const std::string& caption, bool endMark);
    bool ParseAndSolve();
    // Lists the solutions; true when there is at least one. What it found
    // stays in LastSearch.
    bool SearchSolutions();
    TSearchOutcome LastSearch;
    // Shows an equation side that cannot be evaluated (silent in batch mode)
    // and records in LastAnswerCancel whether the user chose Cancel.
    void ReportEvalError(const std::string& text);
    bool LastAnswerCancel = false;

    // Boxes go through these, so the window shows the current elements
    // before a box appears.
    void ShowMessageBox(const std::string& text);
    bool ConfirmBox(const std::string& text); // true for OK

    // The program directory, ending in "/".
    const std::string& ProgramDir() const { return ProgramDirectory; }
    TFormHost& Host() { return FormHost; }

private:
    // Runs a command; a fault it raises is shown with its text, and the
    // program goes on with the state as far as the command got.
    void RunCommand(const std::function<void()>& command);

    TFormHost& FormHost;
    std::string ProgramDirectory;
};

// Path of the running executable's directory, ending in "/".
std::string ExecutableDirectory();
