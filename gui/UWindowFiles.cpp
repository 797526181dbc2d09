// The window's files: Save and Save As, the question before unsaved edits
// would be lost, a file named on the command line or in the recent list,
// and what the settings remember of files and folders.
#include "gui/UMainWindow.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "commands/UShownName.h"
#include "gui/UQtText.h"
#include "gui/UTextBoxes.h"

namespace {
// The folder keeps its closing slash: "/home/cases/a.txt" gives "/home/cases/". A name without a
// slash gives the empty string, which the callers treat as no folder known.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Decides in OpenPath whether a path is loaded as tables or opened as a problem, so "A.INI" counts
// as tables too.
bool EndsWithIni(const std::string& path) {
    return QString::fromStdString(path).endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
}

// Whether typed text holds a character that a Latin-1 file cannot hold.
bool BeyondLatin1(const QString& text) {
    // The test runs over UTF-16 units. A character outside the basic plane is stored as two
    // surrogates, both far above 0xFF, so it is caught as well.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

// Save, Discard and Cancel, Save the default and Escape for Cancel.
TUnsavedChoice AskInABox(const std::string& text, QWidget* parent) {
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("UnsavedBox"));
    box.setWindowTitle(QStringLiteral("Tarnwick"));
    box.setIcon(QMessageBox::Warning);
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQt(text));
    box.setFont(WindowFont());
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Anything but Save or Discard counts as Cancel, so closing the box by its frame loses
    // nothing.
    switch (box.exec()) {
    case QMessageBox::Save:
        return TUnsavedChoice::Save;
    case QMessageBox::Discard:
        return TUnsavedChoice::Discard;
    default:
        return TUnsavedChoice::Cancel;
    }
}
} // namespace

// True means the caller may go on and replace the problem; false means it must leave everything as
// it is. Callers check Running first, because SaveCase does nothing while a command runs.
bool TMainWindow::SettleUnsavedEdits() {
    if (!Edited) {
        return true;
    }
    const std::string name =
        Form1.ProblemFileName.empty() ? "the new problem" : ShownName(Form1.ProblemFileName);
    const std::string question =
        "The \"Problem\" page holds edits of " + name + " that are not saved.\n\nSave them first?";
    const TUnsavedChoice choice =
        Prompter != nullptr ? Prompter->AskAboutUnsavedEdits(question) : AskInABox(question, this);
    switch (choice) {
    case TUnsavedChoice::Save:
        SaveCase();
        // SaveCase returns no result, and the user may still cancel its dialog or the write may
        // fail. Edited is cleared in SaveTo after a successful save, so it tells whether the edits
        // are really on disk.
        return !Edited;
    case TUnsavedChoice::Discard:
        // The revert comes before Edited is cleared, so that the title loses its star once the
        // edits are gone.
        RunHandler([this] { Form1.RevertProblem(); });
        Edited = false;
        UpdateTitle();
        return true;
    case TUnsavedChoice::Cancel:
        break;
    }
    return false;
}

// Writes the problem to the path and returns whether that worked. Edited, the recent list and the
// save folder change on success alone, so after a failure the edits still count as unsaved.
bool TMainWindow::SaveTo(const std::string& path) {
    // A file read as Latin-1 holds one byte a character; a character typed
    // beyond them would go in as UTF-8 bytes among Latin-1 ones, and the
    // file would read back garbled. Asked first, the whole file becomes
    // UTF-8 instead.
    if (ShownProblem.Form == TTextForm::Latin1 && BeyondLatin1(problem->toPlainText())) {
        if (!Confirm("The problem holds characters that its Latin-1 file cannot hold.\n\n"
                     "OK: save it as UTF-8.\nCancel: do not save.")) {
            return false;
        }
        // The lines are read from the box through a copy of its state marked UTF-8, while
        // ShownProblem still describes the box as it was last written.
        TBoxState asUtf8 = ShownProblem;
        asUtf8.Form = TTextForm::Utf8;
        Form1.problem.Lines = LinesOf(*problem, asUtf8);
        ShownProblem.Lines = Form1.problem.Lines;
        ShownProblem.Form = TTextForm::Utf8;
        // With the mark cleared, CopyElementsIn finds nothing modified and keeps the lines just
        // taken.
        problem->document()->setModified(false);
    }
    // Starts as false, so a handler that ends before the assignment counts as a failed save.
    bool saved = false;
    RunHandler([this, &path, &saved] { saved = Form1.SaveProblem(path); });
    if (saved) {
        Edited = false;
        Settings.AddRecentFile(path);
        Settings.SetLastFolder(TDialogKind::Save, FolderOf(path));
        UpdateMenus();
    }
    // Runs after a failure too, so the title always follows the present file name and Edited.
    UpdateTitle();
    return saved;
}

void TMainWindow::SaveCase() {
    if (Running) {
        return;
    }
    // A problem that has no file yet needs a name first, so Save turns into Save As.
    if (Form1.ProblemFile.Path.empty()) {
        SaveCaseAs();
        return;
    }
    SaveTo(Form1.ProblemFile.Path);
}

void TMainWindow::SaveCaseAs() {
    if (Running) {
        return;
    }
    TOpenDialogSettings dialog;
    dialog.Title = "Save the problem as";
    dialog.Filter = Form1.OpenDialog1.Filter;
    dialog.DefaultExt = "txt";
    // The dialog starts in the folder of the problem's own file, or for a problem without a file
    // in the folder of the last save. If that gives nothing, the folder of the open dialog is
    // used.
    dialog.InitialDir = Form1.ProblemFile.Path.empty() ? Settings.LastFolder(TDialogKind::Save)
                                                       : FolderOf(Form1.ProblemFile.Path);
    if (dialog.InitialDir.empty()) {
        dialog.InitialDir = Form1.OpenDialog1.InitialDir;
    }
    if (const std::optional<std::string> path = AskForPath(TDialogKind::Save, dialog)) {
        SaveTo(*path);
    }
}

std::optional<std::string> TMainWindow::AskForPath(TDialogKind kind,
                                                   const TOpenDialogSettings& dialog) {
    // When a Prompter is set it answers in place of the dialog, and no window is opened here.
    if (Prompter != nullptr) {
        return Prompter->RunOpenDialog(dialog);
    }
    QFileDialog chooser(this, ToQt(dialog.Title), QFile::decodeName(dialog.InitialDir.c_str()));
    chooser.setOption(QFileDialog::DontUseNativeDialog, true);
    chooser.setFont(WindowFont());
    // A backtest picks a whole folder, so files are hidden and no filter or suffix is set. The
    // other kinds get a save dialog, where the name typed need not exist.
    if (kind == TDialogKind::Backtest) {
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.setOption(QFileDialog::HideNameFilterDetails, true);
        chooser.setNameFilters(NameFiltersOf(dialog.Filter));
        // Qt adds this suffix to a name typed without one: with "txt", "case" becomes "case.txt".
        chooser.setDefaultSuffix(ToQt(dialog.DefaultExt));
    }
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return PathOf(chooser.selectedFiles().first());
}

// Opens a path by its ending: .ini loads tables, anything else is read as a problem. Tables leave
// the problem's text in place, so the question about unsaved edits is asked for a problem alone.
void TMainWindow::OpenPath(const std::string& path) {
    if (Running) {
        return;
    }
    if (EndsWithIni(path)) {
        const std::size_t before = Form1.TablesFiles.size();
        RunWithChosenFile([this] { Form1.LoadIniBtnClick(); }, path);
        // The problem path is read after the run, so RememberFiles sees no change there and looks
        // at the tables alone. The call at the end of this method does the reverse with the tables
        // count.
        RememberFiles(Form1.ProblemFile.Path, before);
        return;
    }
    if (!SettleUnsavedEdits()) {
        return;
    }
    const std::string before = Form1.ProblemFile.Path;
    RunWithChosenFile([this] { Form1.OpenBtnClick(); }, path);
    RememberFiles(before, Form1.TablesFiles.size());
}

void TMainWindow::OpenRecent(const std::string& path) {
    if (Running || !SettleUnsavedEdits()) {
        return;
    }
    const std::string before = Form1.ProblemFile.Path;
    RunWithChosenFile([this] { Form1.OpenBtnClick(); }, path);
    // The path of the open problem is the sign of success: if it is not the one asked for, the
    // file was not opened.
    if (Form1.ProblemFile.Path != path) {
        // Gone or unreadable: the box has said why, and the list forgets it.
        Settings.RemoveRecentFile(path);
        UpdateMenus();
    }
    RememberFiles(before, Form1.TablesFiles.size());
}

void TMainWindow::LoadLastTables() {
    if (const std::optional<std::string> last = Settings.LastTables()) {
        OpenPath(*last);
    }
}

// Works out what a command achieved by comparing the files now with those from before it. An
// unchanged path or count means nothing new was opened, and then the settings keep what they had.
void TMainWindow::RememberFiles(const std::string& problemBefore, std::size_t tablesBefore) {
    if (Form1.ProblemFile.Path != problemBefore && !Form1.ProblemFile.Path.empty()) {
        Edited = false;
        Verdict.clear();
        // The explanation was of the last problem; this one's is made when
        // the page is looked at.
        WriteLines(*ExplainMemo, {}, ShownExplain);
        // RefreshExplain makes the page anew when this is set and the Explain page is the current
        // one.
        ExplainStale = true;
        Settings.AddRecentFile(Form1.ProblemFile.Path);
        Settings.SetLastFolder(TDialogKind::Problem, FolderOf(Form1.ProblemFile.Path));
        Form1.OpenDialog1.InitialDir = FolderOf(Form1.ProblemFile.Path);
    }
    // A longer list means that a tables file was added, and the newest one stands at the end.
    if (Form1.TablesFiles.size() > tablesBefore) {
        const std::string& tables = Form1.TablesFiles.back();
        Settings.SetLastTables(tables);
        Settings.SetLastFolder(TDialogKind::Tables, FolderOf(tables));
        Form1.OpenDialog2.InitialDir = FolderOf(tables);
    }
    UpdateMenus();
    // The title shows Edited and the status bar shows Verdict, so both are updated after those
    // have been reset above.
    UpdateTitle();
    UpdateStatus();
}

// Needs the menus and the status bar already made, since the updates at the end write into them.
// Without a stored geometry the window keeps the size and place it has.
void TMainWindow::RestoreSettings() {
    const QByteArray geometry = Settings.Geometry();
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
    }
    // A remembered folder that is gone leaves the program directory.
    const auto folder = [this](TDialogKind kind, std::string& initialDir) {
        const std::string remembered = Settings.LastFolder(kind);
        std::error_code error;
        // The form with an error code does not throw: a folder that cannot be examined counts as
        // gone.
        if (!remembered.empty() && std::filesystem::is_directory(remembered, error)) {
            initialDir = remembered;
        }
    };
    folder(TDialogKind::Problem, Form1.OpenDialog1.InitialDir);
    folder(TDialogKind::Tables, Form1.OpenDialog2.InitialDir);
    UpdateMenus();
    UpdateTitle();
    UpdateStatus();
}
