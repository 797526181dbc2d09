// The main window: made from its parts, and the one place where a command
// of TForm1 runs, between copying the window elements in and out.
#include "gui/UMainWindow.h"
#include "gui/UWriteDialog.h"

#include <exception>

#include "commands/UVerdictLine.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QProgressDialog>

namespace {
const char* const UnknownFault = "An unexpected fault ended the command";
} // namespace

TMainWindow::TMainWindow(std::string programDir, TFormHost* prompter, QSettings* settings,
                         QWidget* parent)
    : QWidget(parent), Prompter(prompter), Settings(settings), Form1(*this, std::move(programDir)) {
    createControls();
    createPages();
    createMenus();
    createStatusBar();
    setTabOrders();
    ApplyColours();
    LayOut();
    CentreOnScreen();
    // The creation handler runs before the window is first shown, and may
    // already show the message about a missing tables file.
    RunHandler([this] { Form1.FormCreate(); });
    RestoreSettings();
}

TMainWindow::~TMainWindow() {
    while (BusyDepth > 0) {
        SetBusyCursor(false);
    }
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    if (Running) {
        // The command on the stack still needs the window: stop it, and
        // close once it has ended.
        StopRequested = true;
        CloseWhenDone = true;
        event->ignore();
        return;
    }
    if (!SettleUnsavedEdits()) {
        event->ignore();
        return;
    }
    Settings.SetGeometry(saveGeometry());
    QWidget::closeEvent(event);
}

void TMainWindow::RunWithChosenFile(const std::function<void()>& handler, const std::string& path) {
    ChosenFile = path;
    RunHandler(handler);
    ChosenFile.reset();
}

void TMainWindow::OpenCase() {
    if (Running || !SettleUnsavedEdits()) {
        return;
    }
    const std::string before = Form1.ProblemFile.Path;
    RunHandler([this] { Form1.OpenBtnClick(); });
    RememberFiles(before, Form1.TablesFiles.size());
}
void TMainWindow::Solve() {
    if (Running) {
        return;
    }
    RunHandler([this] { Form1.SolvebtnClick(); });
    const std::vector<TProblemResult>& solved = Form1.LastResult.Problems;
    Verdict = solved.empty() ? std::string() : VerdictLine(solved.back());
    UpdateStatus();
}
void TMainWindow::WriteAPuzzle() {
    if (Running || !SettleUnsavedEdits()) {
        return;
    }
    if (const std::optional<TPuzzleRequest> request = AskForPuzzle(this)) {
        WritePuzzleFor(*request);
    }
}
void TMainWindow::WritePuzzleFor(const TPuzzleRequest& request) {
    if (Running) {
        return;
    }
    std::string why;
    RunHandler([&] { why = Form1.WritePuzzleCommand(request); });
    if (!why.empty()) {
        ShowMessage("No puzzle written for " + request.Number + ": " + why);
        return;
    }
    // A new problem with no file behind it: Save asks where it goes.
    Edited = true;
    Verdict.clear();
    UpdateTitle();
    UpdateStatus();
}
void TMainWindow::LoadTablesFile() {
    const std::size_t before = Form1.TablesFiles.size();
    RunHandler([this] { Form1.LoadIniBtnClick(); });
    RememberFiles(Form1.ProblemFile.Path, before);
}
void TMainWindow::BacktestAllCases() {
    if (Running || !SettleUnsavedEdits()) {
        return;
    }
    RunHandler([this] { Form1.BacktestBtnClick(); });
    Verdict.clear();
    UpdateStatus();
}
void TMainWindow::BacktestAFolder() {
    if (Running || !SettleUnsavedEdits()) {
        return;
    }
    TOpenDialogSettings dialog;
    dialog.Title = "Select a folder to backtest";
    dialog.InitialDir = Settings.LastFolder(TDialogKind::Backtest);
    if (dialog.InitialDir.empty()) {
        dialog.InitialDir = Form1.ProgramDir();
    }
    const std::optional<std::string> folder = AskForPath(TDialogKind::Backtest, dialog);
    if (!folder) {
        return;
    }
    Settings.SetLastFolder(TDialogKind::Backtest, *folder);
    RunHandler([this, &folder] { Form1.BacktestFolder(*folder); });
    Verdict.clear();
    UpdateStatus();
}
void TMainWindow::UseShippedTables() {
    RunHandler([this] { Form1.UseShippedTables(); });
    Settings.SetLastTables(std::nullopt);
    UpdateMenus();
    UpdateStatus();
}
void TMainWindow::VisitHomePage() {
    RunHandler([this] { Form1.StaticText1Click(); });
}

void TMainWindow::RunHandler(const std::function<void()>& handler) {
    // A click, key or drop that arrives while a command is answering the
    // user from its progress report waits for no second command.
    if (Running) {
        return;
    }
    Running = true;
    StopRequested = false;
    CommandClock.start();
    LastPump = 0;
    try {
        CopyElementsIn();
        handler();
    } catch (const std::exception& fault) {
        ReportFault(fault.what());
    } catch (...) {
        ReportFault(UnknownFault);
    }
    ProgressBox.reset();
    problem->setReadOnly(false);
    CommandClock.invalidate();
    Running = false;
    // Whatever ended the command, the pointer is the normal one after it.
    while (BusyDepth > 0) {
        SetBusyCursor(false);
    }
    try {
        CopyElementsOut();
    } catch (...) {
        // Only memory can run out here; the next command copies again.
    }
    if (CloseWhenDone) {
        CloseWhenDone = false;
        close();
        return;
    }
    if (!Explaining) {
        ExplainStale = true;
        RefreshExplain();
    }
}

void TMainWindow::ReportFault(const std::string& text) {
    try {
        CopyElementsOut();
        ShowMessage(text);
    } catch (...) {
        // A slot must not let anything escape into the event loop.
    }
}
