// The main window Form1: the controls, pages, dialogs and boxes around a
// TForm1, which holds all the logic. The window only copies the elements
// in before a command and out after it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include "commands/UForm1.h"
#include "commands/UFormHost.h"
#include "gui/UQtText.h"

class QCheckBox;
class QFileDialog;
class QLabel;
class QMessageBox;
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

// The one font of the window, its dialogs and its boxes.
QFont WindowFont();
// The program's icon, from the resources built into the program.
QIcon ProgramIcon();

// A colour value as the stored layout writes it: blue in the high byte, red
// in the low one.
QColor ColorFromValue(int value);

// The "label|pattern|label|pattern" filter of a dialog setting as the
// filter list of a Qt file dialog. Each entry reads "label (patterns)";
// the dialog is told to hide that added part, so the user sees the labels
// as written.
QStringList NameFiltersOf(const std::string& filter);

// The dialog for one open-dialog setting; a typed name need not exist.
std::unique_ptr<QFileDialog> MakeOpenDialog(const TOpenDialogSettings& settings, QWidget* parent);
// A message box with one OK button, or with OK and Cancel to confirm.
std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, bool confirm, QWidget* parent);

// The lines last written to a text box and how they were written: the
// form their bytes were decoded in, so that they go back the same, and
// whether lines share blocks.
struct TBoxState {
    std::vector<std::string> Lines;
    TTextForm Form = TTextForm::Utf8;
    bool Grouped = false;
};

class TMainWindow : public QWidget, private TFormHost {
    Q_OBJECT
public:
    // programDir: the directory that holds the tables file and the sample
    // problems. prompter: when given, message boxes, confirmations and
    // open dialogs are answered by it instead of by modal windows, so a
    // test never waits for a person.
    explicit TMainWindow(std::string programDir, TFormHost* prompter = nullptr,
                         QWidget* parent = nullptr);
    ~TMainWindow() override;

    TForm1& Form() { return Form1; }

    // How long a command runs before its progress box appears, in
    // milliseconds.
    qint64 ProgressDelay = 200;

    // The keys that press each button besides a click.
    static QList<QKeySequence> OpenKeys();
    static QList<QKeySequence> SolveKeys();
    static QList<QKeySequence> LoadTablesKeys();
    static QList<QKeySequence> BacktestKeys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void OpenCase();
    void Solve();
    void LoadTablesFile();
    void BacktestAllCases();
    void VisitHomePage();

private:
    void createControls();
    void createPages();
    void createShortcuts();
    void setTabOrders();
    void CentreOnScreen();
    void LayOut();

    // Runs one handler of TForm1 between copying the elements in and out;
    // nothing it raises gets past this point.
    void RunHandler(const std::function<void()>& handler);
    // Runs a handler that asks for a file with `path` as the user's choice.
    void RunWithChosenFile(const std::function<void()>& handler, const std::string& path);
    // Whether a drag holds a problem or tables file the window would open.
    bool TakesDrop(const QMimeData* data) const;
    // Fills the Explain page when it is shown and what it explains changed.
    void RefreshExplain();
    void CopyElementsIn();
    void CopyElementsOut();
    void ReportFault(const std::string& text);

    // --- TFormHost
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
