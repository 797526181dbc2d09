// The menu bar over the drawn layout, the window's title, and the status
// bar under it with the verdict of the last Solve and the tables loaded.
#include "gui/UMainWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QUrl>

#include "commands/UProblemFile.h"
#include "commands/UShownName.h"
#include "commands/UVersion.h"
#include "gui/UAboutDialog.h"
#include "gui/UQtText.h"

namespace {
// The menu owns the action it returns. Without keys the action gets an empty list of shortcuts and
// is reached through the menu alone.
QAction* AddAction(QMenu* menu, const char* name, const char* text,
                   const QList<QKeySequence>& keys = {}) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    return action;
}

} // namespace

void TMainWindow::createMenus() {
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    // A menu bar of the desktop's own (as on macOS) would leave the drawn
    // layout a bar's height too low.
    MenuBar->setNativeMenuBar(false);

    QMenu* file = MenuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    connect(AddAction(file, "OpenAction", "&Open a case...", OpenKeys()), &QAction::triggered, this,
            &TMainWindow::OpenCase);
    connect(AddAction(file, "SaveAction", "&Save", SaveKeys()), &QAction::triggered, this,
            &TMainWindow::SaveCase);
    connect(AddAction(file, "SaveAsAction", "Save &As...", SaveAsKeys()), &QAction::triggered, this,
            &TMainWindow::SaveCaseAs);
    // Kept in a field because UpdateMenus empties and refills it whenever the recent list changes.
    RecentMenu = file->addMenu(QStringLiteral("&Recent files"));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    file->addSeparator();
    QAction* quit = AddAction(file, "QuitAction", "&Quit", {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    // Also while the progress box, a window of its own, has the focus.
    quit->setShortcutContext(Qt::ApplicationShortcut);
    // Quit closes the window as its frame button does, so both ways out pass through the same
    // close event.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* tables = MenuBar->addMenu(QStringLiteral("&Tables"));
    tables->setObjectName(QStringLiteral("TablesMenu"));
    connect(AddAction(tables, "LoadTablesAction", "&Load a tables file...", LoadTablesKeys()),
            &QAction::triggered, this, &TMainWindow::LoadTablesFile);
    connect(AddAction(tables, "ShippedTablesAction", "&Use the shipped tables"),
            &QAction::triggered, this, &TMainWindow::UseShippedTables);
    // The text is a placeholder: once a tables file is remembered, UpdateMenus puts its name here,
    // and until then it hides the entry.
    LastTablesAction = AddAction(tables, "LastTablesAction", "Load the last tables file");
    connect(LastTablesAction, &QAction::triggered, this, &TMainWindow::LoadLastTables);

    QMenu* run = MenuBar->addMenu(QStringLiteral("&Run"));
    run->setObjectName(QStringLiteral("RunMenu"));
    connect(AddAction(run, "SolveAction", "&Solve it", SolveKeys()), &QAction::triggered, this,
            &TMainWindow::Solve);
    connect(AddAction(run, "BacktestAction", "&Backtest all cases", BacktestKeys()),
            &QAction::triggered, this, &TMainWindow::BacktestAllCases);
    connect(AddAction(run, "BacktestFolderAction", "Backtest a &folder..."), &QAction::triggered,
            this, &TMainWindow::BacktestAFolder);
    run->addSeparator();
    connect(AddAction(run, "WriteAction", "&Write a puzzle..."), &QAction::triggered, this,
            &TMainWindow::WriteAPuzzle);

    QMenu* help = MenuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    connect(AddAction(help, "GuideAction", "&User's guide", {QKeySequence(Qt::Key_F1)}),
            &QAction::triggered, this, &TMainWindow::ShowGuide);
    connect(AddAction(help, "AboutAction", "&About Tarnwick"), &QAction::triggered, this,
            &TMainWindow::ShowAbout);

    // The keys of the actions work wherever the window has the focus.
    for (QMenu* menu : {file, tables, run, help}) {
        // A menu's actions belong to the menu; adding them to the window as well lets their
        // shortcuts work while the menu is closed.
        addActions(menu->actions());
    }
    // Comes last because it uses RecentMenu and LastTablesAction, which must both exist by then.
    UpdateMenus();
}

// Makes the two labels but leaves them empty; UpdateStatus writes their text and must not run
// before this.
void TMainWindow::createStatusBar() {
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    VerdictStatus = new QLabel(StatusBar);
    VerdictStatus->setObjectName(QStringLiteral("VerdictStatus"));
    // Plain text keeps Qt from reading a "<" in the text as markup; the tables label needs the
    // same for its file names.
    VerdictStatus->setTextFormat(Qt::PlainText);
    TablesStatus = new QLabel(StatusBar);
    TablesStatus->setObjectName(QStringLiteral("TablesStatus"));
    TablesStatus->setTextFormat(Qt::PlainText);
    // The stretch of 1 gives the verdict all the spare width, while the tables stay at the right
    // edge as a permanent widget, which temporary messages do not cover.
    StatusBar->addWidget(VerdictStatus, 1);
    StatusBar->addPermanentWidget(TablesStatus);
}

// The size hint is known before the bar has been laid out or shown, when its actual height would
// not yet be right. The status bar is measured the same way.
int TMainWindow::MenuBarHeight() const {
    return MenuBar->sizeHint().height();
}

int TMainWindow::StatusBarHeight() const {
    return StatusBar->sizeHint().height();
}

// Brings the recent files and the entry for the last tables in line with the settings and with the
// tables loaded. Call it after either has changed, as nothing here watches them.
void TMainWindow::UpdateMenus() {
    RecentMenu->clear();
    for (const std::string& path : Settings.RecentFiles()) {
        QAction* open = RecentMenu->addAction(ToQt(ShownName(path)));
        // The path is captured by value, so each entry keeps its own after the loop has moved on.
        // The entry shows the readable name but opens the real path.
        connect(open, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    // Entries exist here only if the settings named some files, so an empty list gets neither a
    // separator nor a Clear entry, and the submenu is greyed below.
    if (!RecentMenu->isEmpty()) {
        RecentMenu->addSeparator();
        connect(RecentMenu->addAction(QStringLiteral("Clear the list")), &QAction::triggered, this,
                [this] {
                    Settings.ClearRecentFiles();
                    UpdateMenus();
                });
    }
    RecentMenu->setEnabled(!RecentMenu->isEmpty());
    // The tables file of the last run is offered, never loaded unasked.
    const std::optional<std::string> last = Settings.LastTables();
    // Compares with the newest tables file alone. If a.ini and then b.ini were loaded and b.ini is
    // the remembered one, the entry is greyed; if a.ini is remembered, it can be chosen.
    const bool loaded = last && !Form1.TablesFiles.empty() && Form1.TablesFiles.back() == *last;
    LastTablesAction->setVisible(last.has_value());
    LastTablesAction->setEnabled(last && !loaded);
    if (last) {
        LastTablesAction->setText(QStringLiteral("Load the last tables file: ") +
                                  ToQt(ShownName(FileNameOf(*last))));
    }
}

// An edited case.txt gives "case.txt* - Tarnwick" and the version; edits without a file give "New
// problem*" in front instead. With neither, the program's name and version stand alone. Call it
// whenever Edited or the file name changes.
void TMainWindow::UpdateTitle() {
    std::string title = std::string("Tarnwick ") + Tarnwick::Version;
    if (!Form1.ProblemFileName.empty()) {
        title = ShownName(Form1.ProblemFileName) + (Edited ? "*" : "") + " - " + title;
    } else if (Edited) {
        title = "New problem* - " + title;
    }
    setWindowTitle(ToQt(title));
}

// Shows the verdict and the names of the loaded tables in loading order: a.ini and b.ini give
// "Tables: a.ini + b.ini". An empty Verdict leaves its label blank.
void TMainWindow::UpdateStatus() {
    VerdictStatus->setText(ToQt(Verdict));
    std::string tables;
    for (const std::string& path : Form1.TablesFiles) {
        tables += (tables.empty() ? "" : " + ") + ShownName(FileNameOf(path));
    }
    TablesStatus->setText(ToQt(tables.empty() ? "No tables loaded" : "Tables: " + tables));
    // The bar has room for bare file names, so the full paths go into the tool tip, one to a line,
    // which tells apart files of the same name in different folders.
    QStringList paths;
    for (const std::string& path : Form1.TablesFiles) {
        paths << ToQt(ShownName(path));
    }
    TablesStatus->setToolTip(paths.join(QLatin1Char('\n')));
}

void TMainWindow::ShowGuide() {
    // The file name is added straight to ProgramDir, which must therefore end in a slash. The path
    // becomes a file URL because both ways of opening it below take a URL.
    const std::string url =
        QUrl::fromLocalFile(ToQt(Form1.ProgramDir() + "guide.html")).toString().toStdString();
    if (Prompter != nullptr) {
        Prompter->OpenUrl(url);
        return;
    }
    OpenUrl(url);
}

void TMainWindow::ShowAbout() {
    const std::string guide = Form1.ProgramDir() + "guide.html";
    // With a Prompter set, the text goes to it as a plain message and no box is run, so nothing
    // waits for a click.
    if (Prompter != nullptr) {
        Prompter->ShowMessage(AboutText(guide));
        return;
    }
    MakeAboutBox(guide, this)->exec();
}
