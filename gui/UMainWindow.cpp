// The main window: made from its parts, and the one place where a command
// of TForm1 runs, between copying the window elements in and out.
#include "gui/UMainWindow.h"

#include <exception>

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QProgressDialog>

namespace {
const char* const UnknownFault = "An unexpected fault ended the command";
} // namespace

TMainWindow::TMainWindow(std::string programDir, TFormHost* prompter, QWidget* parent)
    : QWidget(parent), Prompter(prompter), Form1(*this, std::move(programDir)) {
    createControls();
    createPages();
    createShortcuts();
    setTabOrders();
    LayOut();
    CentreOnScreen();
    // The creation handler runs before the window is first shown, and may
    // already show the message about a missing tables file.
    RunHandler([this] { Form1.FormCreate(); });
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
    QWidget::closeEvent(event);
}

void TMainWindow::RunWithChosenFile(const std::function<void()>& handler, const std::string& path) {
    ChosenFile = path;
    RunHandler(handler);
    ChosenFile.reset();
}

void TMainWindow::OpenCase() {
    RunHandler([this] { Form1.OpenBtnClick(); });
}
void TMainWindow::Solve() {
    RunHandler([this] { Form1.SolvebtnClick(); });
}
void TMainWindow::LoadTablesFile() {
    RunHandler([this] { Form1.LoadIniBtnClick(); });
}
void TMainWindow::BacktestAllCases() {
    RunHandler([this] { Form1.BacktestBtnClick(); });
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
