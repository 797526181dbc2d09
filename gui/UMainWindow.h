// The main window Form1: the controls, pages, dialogs and boxes around a
// TForm1, which holds all the logic. The window only copies the elements
// in before a command and out after it. One class, its parts in files of
// one concern each (named at each group of members below).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QElapsedTimer>
#include <QKeySequence>
#include <QList>
#include <QSize>
#include <QWidget>

#include "commands/UForm1.h"
#include "commands/UPuzzleWriter.h"
#include "commands/UFormHost.h"
#include "gui/UQtText.h"
#include "gui/UTextBoxes.h"
#include "gui/UWindowDialogs.h"
#include "gui/UWindowLook.h"
#include "gui/UWindowSettings.h"

class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QSettings;
class QStatusBar;
class QPlainTextEdit;
class QMimeData;
class QProgressDialog;
class QPushButton;
class QTabWidget;

// The layout was drawn for an outer size of 818 x 620 with a 4-pixel
// sizing border on every side and a 26-pixel caption. A window system lets
// us size only the client area, so the window asks for what remains inside
// that frame and the window manager draws its own frame around it.
constexpr int OuterWidth = 818;
constexpr int OuterHeight = 620;
constexpr int FrameBorder = 4;
constexpr int FrameCaption = 26;
constexpr QSize ClientSize{OuterWidth - 2 * FrameBorder,
                           OuterHeight - 2 * FrameBorder - FrameCaption};
// The label that names the problem is drawn this wide, and grows with a
// longer name.
constexpr int ProblemLblWidth = 214;

class TMainWindow : public QWidget, private TFormHost {
    Q_OBJECT
public:
    // programDir: the directory that holds the tables file and the sample
    // problems. prompter: when given, message boxes, confirmations and
    // open, save and folder dialogs are answered by it instead of by modal
    // windows, so a test never waits for a person. settings: where the
    // window keeps what it remembers between runs; none keeps nothing.
    explicit TMainWindow(std::string programDir, TFormHost* prompter = nullptr,
                         QSettings* settings = nullptr, QWidget* parent = nullptr);
    ~TMainWindow() override;

    TForm1& Form() { return Form1; }

    // Opens a file named on the command line: a tables file (".ini") loads
    // as through "Load a tables file", anything else opens as a case.
    void OpenPath(const std::string& path);
    // "Write a puzzle" once the dialog has been answered: the puzzle on the
    // "Problem" page as a new problem not yet saved, or a box saying why
    // none was written.
    void WritePuzzleFor(const TPuzzleRequest& request);
    // The "Problem" page holds edits not yet saved.
    bool ProblemEdited() const { return Edited; }
    // The height the menu bar and the status bar add to the drawn layout.
    int MenuBarHeight() const;
    int StatusBarHeight() const;

    // How long a command runs before its progress box appears, in
    // milliseconds.
    qint64 ProgressDelay = 200;

    // The keys that press each button besides a click.
    static QList<QKeySequence> OpenKeys();
    static QList<QKeySequence> SolveKeys();
    static QList<QKeySequence> LoadTablesKeys();
    static QList<QKeySequence> BacktestKeys();
    static QList<QKeySequence> SaveKeys();
    static QList<QKeySequence> SaveAsKeys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void OpenCase();
    void Solve();
    void LoadTablesFile();
    void BacktestAllCases();
    void VisitHomePage();
    void SaveCase();
    void SaveCaseAs();
    void BacktestAFolder();
    void UseShippedTables();
    void LoadLastTables();
    void ShowGuide();
    void ShowAbout();
    void WriteAPuzzle();

private:
    // Controls and pages at their places (UWindowControls.cpp).
    void createControls();
    void createPages();
    void setTabOrders();
    void CentreOnScreen();
    // The drawn client size with the menu bar and the status bar.
    QSize DrawnSize() const;
    void LayOut();

    // The menu bar, the title and the status bar (UWindowMenus.cpp).
    void createMenus();
    void createStatusBar();
    // The recent files and the last tables file, as the settings hold them.
    void UpdateMenus();
    void UpdateTitle();
    // The tables loaded, and the verdict of the last Solve.
    void UpdateStatus();
    // The colours that follow the desktop's palette (UWindowLook.cpp).
    void ApplyColours();

    // Files: saving, the question about unsaved edits, opening a named
    // file, what the settings remember of files (UWindowFiles.cpp).
    // Asks about unsaved edits before they would be lost; true when the
    // caller may go on (saved, discarded, or none).
    bool SettleUnsavedEdits();
    bool SaveTo(const std::string& path);
    // A path from a save or folder dialog, or nothing when cancelled.
    std::optional<std::string> AskForPath(TDialogKind kind, const TOpenDialogSettings& dialog);
    void OpenRecent(const std::string& path);
    // After a command that may have opened a problem or loaded tables:
    // what the settings keep of it.
    void RememberFiles(const std::string& problemBefore, std::size_t tablesBefore);
    void RestoreSettings();

    // Keys, Return on a button, the credit line and drops (UWindowInput.cpp).
    // Whether a drag holds a problem or tables file the window would open.
    bool TakesDrop(const QMimeData* data) const;

    // Commands (UMainWindow.cpp).
    // Runs one handler of TForm1 between copying the elements in and out;
    // nothing it raises gets past this point.
    void RunHandler(const std::function<void()>& handler);
    // Runs a handler that asks for a file with `path` as the user's choice.
    void RunWithChosenFile(const std::function<void()>& handler, const std::string& path);
    void ReportFault(const std::string& text);

    // The elements in and out (UWindowElements.cpp).
    void CopyElementsIn();
    void CopyElementsOut();
    // Fills the Explain page when it is shown and what it explains changed.
    void RefreshExplain();

    // --- TFormHost: boxes and dialogs (UWindowDialogs.cpp), progress
    // (UWindowProgress.cpp).
    void ShowMessage(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    void SetBusyCursor(bool busy) override;
    std::optional<std::string> RunOpenDialog(const TOpenDialogSettings& dialog) override;
    void OpenUrl(const std::string& url) override;
    void ElementsChanged() override;
    bool Progress(const std::string& task, std::int64_t done, std::int64_t total) override;

    TFormHost* Prompter;
    int BusyDepth = 0;

    // The command under way, if any, and what its progress report shows.
    bool Running = false;
    bool StopRequested = false;
    bool CloseWhenDone = false;
    QElapsedTimer CommandClock;
    qint64 LastPump = 0;
    std::unique_ptr<QProgressDialog> ProgressBox;
    std::optional<std::string> ChosenFile;

    QPushButton* OpenBtn = nullptr;
    QCheckBox* Stopfirst = nullptr;
    QPushButton* Solvebtn = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* NameDisplay = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* LoadIniBtn = nullptr;
    QPushButton* BacktestBtn = nullptr;
    QLabel* ProblemLbl = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* ProblemSheet = nullptr;
    QWidget* ParseSheet = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* problem = nullptr;
    QPlainTextEdit* SentenceDisplayMemo = nullptr;
    QWidget* ExplainSheet = nullptr;
    QPlainTextEdit* ExplainMemo = nullptr;
    QLabel* StaticText1 = nullptr;

    // Above and below the drawn layout, which keeps its places in Client.
    QWidget* Client = nullptr;
    QMenuBar* MenuBar = nullptr;
    QMenu* RecentMenu = nullptr;
    QAction* LastTablesAction = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* VerdictStatus = nullptr;
    QLabel* TablesStatus = nullptr;

    TWindowSettings Settings;
    // The user has typed on the "Problem" page since it was loaded or
    // saved; the program's own writes to the box do not count.
    bool Edited = false;
    bool WritingProblem = false;
    bool ApplyingColours = false;
    // What the status bar says of the last Solve.
    std::string Verdict;

    // What was last written to the boxes the program fills, so that an
    // unchanged box is left alone and an untouched one is never converted
    // back.
    TBoxState ShownProblem;
    TBoxState ShownDisplay;
    TBoxState ShownNames;
    TBoxState ShownExplain;
    bool ExplainStale = true;
    bool Explaining = false;
    // Message boxes are swallowed while the Explain page is made.
    bool QuietBoxes = false;

    TForm1 Form1; // last: it calls back into the window from FormCreate
};
