// TForm1: the application state, the window elements the logic reads and
// writes (as plain values), and the commands behind the buttons.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/UExplain.h"
#include "commands/UFormHost.h"
#include "commands/UPhraseVerdict.h"
#include "commands/UProblemFile.h"
#include "commands/UProblemResult.h"
#include "commands/UPuzzleWriter.h"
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

// What loading and solving say when the tables hold no digit names.
inline constexpr const char* NoDigitNamesText = "no DigitNames section: no phrase can name a digit";

class TForm1 : public TParseState {
public:
    // programDir: the directory of the program's executable, with or
    // without a trailing slash.
    TForm1(TFormHost& host, std::string programDir);

    // --- application state beyond the parse state
    bool TablesLoaded = false;
    bool BatchMode = false;
    // Whether loading a problem splits it into phrases at once, for the
    // window to show; a command that parses straight after the load (the
    // command line's solve) clears it, as the parse splits the lines again.
    bool SplitOnLoad = true;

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
    // How many workers the backtest runs its files on: 0 for one per core,
    // 1 for the files one by one on this form.
    int BacktestWorkers = 0;
    // How long a command works between two reports to the host's Progress.
    std::chrono::steady_clock::duration ProgressEvery = ::ProgressEvery;

    // --- handlers; a fault inside one is shown in a message box and ends it
    void FormCreate();
    // The text of the fault that ended it (an unreadable file), or empty.
    std::string OpenBtnClick();
    TCommandResult SolvebtnClick();
    void LoadIniBtnClick();
    TCommandResult BacktestBtnClick();
    void StaticText1Click();

    // "Solve it" as the handler runs it, with the trace shown or, for a
    // caller that wants the solution lines only, silenced as in a backtest.
    TCommandResult SolveCommand(bool showTrace);
    // What the last Solve or Backtest found.
    TCommandResult LastResult;
    // The current problem's file name without its directory; empty when
    // none has been loaded.
    std::string ProblemFileName;
    // Where the current problem came from and in what form, for a save.
    TProblemFile ProblemFile;
    // The tables files read since start-up (or since the shipped tables were
    // taken back), in the order they were merged.
    std::vector<std::string> TablesFiles;

    // "Save" and "Save As": writes the problem lines to path in the form the
    // problem was read in (line ends, byte-order mark; the bytes of the
    // lines are those read), atomically. A file changed on disk since it
    // was read is written over only after a confirmation. True when saved;
    // a failure is shown in a box.
    bool SaveProblem(const std::string& path);
    // The problem lines as the file last read or saved holds them; none
    // when no file is behind them.
    void RevertProblem();
    // "Use the shipped tables": every table emptied and
    // DigitProblemTables.ini of the program directory read alone.
    void UseShippedTables();
    // "Backtest a folder...": the backtest over the *.txt files of dir.
    // "Backtest all cases" is this over the program directory.
    TCommandResult BacktestFolder(const std::string& dir);
    // "Write a puzzle": the puzzle whose one answer is request.Number, with
    // these tables, put on the "Problem" page as a new problem with no file
    // behind it. Empty when written; otherwise why not, and the page stays
    // as it was.
    std::string WritePuzzleCommand(const TPuzzleRequest& request);

    // --- operations
    bool LoadTables(const std::string& path);
    // Raises TFileError when the file cannot be read.
    void LoadProblem(const std::string& path);
    // Loads the bytes of a problem read elsewhere (standard input, say)
    // under the name given, as LoadProblem loads a file's; there is no file
    // to save it to.
    void LoadProblemText(const std::string& name, const std::string& bytes);
    void SplitSentences();
    bool ParseProblem();
    // What the last complete parse pass made of each phrase, one per record.
    std::vector<TPhraseVerdict> PhraseVerdicts;
    void ShowLine(const std::string& text);
    void ShowSentence(int index, const std::string& caption, bool endMark);
    // The record's words as ShowSentence quotes them.
    std::string SentenceText(int index, bool endMark) const;

    // Parses the current problem without a trace and without searching, and
    // reports for each phrase the table entries that acted on it, its text
    // after each stage and whether it became an equation. The display, the
    // page and the batch mode stay as they were; a fault is shown in a box
    // and ends the report at its phrase.
    TExplainReport ExplainProblem();
    // Parses and searches the current problem and judges what was found;
    // a fault raised on the way passes on to the command.
    TProblemResult ParseAndSolve();
    // After a parse pass: searches and judges, into result (false when
    // there was nothing to search).
    bool SolveParsed(TProblemResult& result);
    // A problem that asks for the smallest or the largest number and states
    // no count: read and searched at each count in turn, from 1 up for the
    // smallest, from 9 down for the largest, until a count gives numbers
    // that meet every clause; the trace says which counts were tried.
    void SolveByCounts(TProblemResult& result);
    // Set while ParseAndSolve parses: a problem that SolveByCounts will read
    // at each count is not read at none first.
    bool CountsInTurn = false;
    // The count SolveByCounts last settled on, 0 for none.
    int ChosenCount = 0;
    // Puts what the last parse pass made of the current problem into its
    // record: the digit count, the digit variables and each phrase's texts.
    void RecordParse(TProblemResult& result) const;
    // Lists the solutions; true when there is at least one. What it found
    // stays in LastSearch.
    bool SearchSolutions();
    TSearchOutcome LastSearch;
    // Asks whether to search on past an equation side that cannot be
    // evaluated; true for OK. Batch mode asks nothing and searches on.
    bool ReportEvalError(const TSideError& error);
    // The same for every side the search cannot evaluate, in one question
    // that lists the first ErrorsListed of them and counts the rest.
    bool ReportEvalErrors(const std::vector<TSideError>& errors);
    static constexpr std::size_t ErrorsListed = 5;
    // The search's progress as the window is told it: on its own, or as a
    // part of the backtest's step on a file. False asks the search to stop.
    bool SearchProgress(std::int64_t done, std::int64_t total);

    // Boxes go through these, so the window shows the current elements
    // before a box appears.
    void ShowMessageBox(const std::string& text);
    bool ConfirmBox(const std::string& text); // true for OK

    // The program directory, ending in "/".
    const std::string& ProgramDir() const { return ProgramDirectory; }
    TFormHost& Host() { return FormHost; }

private:
    // While set, the parse pass keeps the texts it shows, per record.
    std::vector<TStageTexts>* StageTexts = nullptr;
    // How far the running or last parse pass took each phrase.
    std::vector<TPhraseStage> PhraseStages;
    // The search of the current phrases as the search and the verdicts see it.
    TSearchRequest SearchRequest(bool stopFirst) const;

    // Runs a command; a fault it raises is shown with its text, which is
    // returned (empty when none), and the program goes on with the state as
    // far as the command got.
    std::string RunCommand(const std::function<void()>& command);

    // Set by the backtest: a problem that states its answer is searched for
    // all its solutions, whatever Stopfirst says.
    bool AllSolutionsWhenAnswerStated = false;
    // Read by the search in place of Stopfirst while it is set.
    bool SearchAllSolutions = false;
    // While a backtest runs: the file it is on, so that the search's
    // progress names it.
    struct TBacktestStep {
        std::string File;
        std::int64_t Index = 0;
        std::int64_t Total = 0;
    };
    std::optional<TBacktestStep> BacktestStep;
    // One file of the backtest, names[index] of dir, on this form; false
    // when the backtest ends there. A fault passes on.
    bool BacktestFile(const std::string& dir, const std::vector<std::string>& names,
                      std::size_t index, TCommandResult& result);
    // The result line of the file that result.Problems ends with; false when
    // the backtest ends there.
    bool BacktestFileDone(const std::string& name, TCommandResult& result);
    // The backtest of every file, each read and solved by a worker per core
    // on a copy of this form's state, the lines and results taken in file
    // order exactly as one by one; false, having done nothing, when the
    // files must be taken here one by one.
    bool BacktestInParallel(const std::string& dir, const std::vector<std::string>& names,
                            TCommandResult& result);
    // How many numbers the search looks for past those it lists.
    int SearchLookPast = 0;

    TFormHost& FormHost;
    std::string ProgramDirectory;
};

// Path of the running executable's directory, ending in "/".
std::string ExecutableDirectory();
