// The window on the offscreen platform: every button clicked with QTest,
// boxes and dialogs answered by a script, and what the window then shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include "URunProcess.h"
#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UIntroText.h"
#include "commands/UVersion.h"
#include "gui/UAboutDialog.h"
#include "gui/UMainWindow.h"
#include "gui/UProgramArguments.h"
#include "gui/UQtTranslations.h"

namespace {
using namespace std::string_literals;

// Five digit names and the patterns for "x is n less than y" and for a
// digit given outright.
const char* const Tables = "[FirstWords]\nFind=\nThe=\n"
                           "[UnNeeded]\nin which=\nthe=\ndigit=\nis=\n"
                           "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nfourth=DD\nfifth=EE\n"
                           "[Numbers]\none=1\ntwo=2\nthree=3\n"
                           "[OpWords]\n&V &N less than &V=&V = &V - &N\n&V &N=&V = &N\n";
// Seven solutions: AA from 1 to 7, EE two more, and 3, 1, 1 between.
const char* const SevenSolutions =
    "Find a five digit number in which the first digit is two less than the fifth,\r\n"
    "the second digit is 3, the third digit is 1, the fourth digit is 1.\r\n";
const char* const NoSolution = "Find a five digit number in which the first digit is 3,\r\n"
                               "the first digit is 4.\r\n";

// Answers the modal windows that a real box or dialog opens, in order, and
// closes any that no answer was queued for, so that a test fails instead
// of waiting for a person.
class TModalAnswers : public QObject {
public:
    std::deque<std::function<void(QWidget*)>> Answers;
    std::vector<std::string> Unexpected;

    TModalAnswers() {
        Poll.setInterval(10);
        QObject::connect(&Poll, &QTimer::timeout, this, [this] { AnswerOne(); });
        Poll.start();
    }

private:
    void AnswerOne() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (Answers.empty()) {
            Unexpected.push_back(modal->windowTitle().toStdString());
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
            return;
        }
        const std::function<void(QWidget*)> answer = Answers.front();
        Answers.pop_front();
        answer(modal);
    }
    QTimer Poll;
};

// Receives what the desktop would open, in place of a browser.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened.push_back(url); }
};

class GuiTest : public testing::Test {
protected:
    TTempDir Dir;
    TScriptedHost Host;
    TModalAnswers Modals;

    void TearDown() override {
        EXPECT_TRUE(Modals.Unexpected.empty())
            << "unexpected modal window: " << Modals.Unexpected.front();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "busy cursor left on";
    }

    void WriteData(const std::string& problem00) {
        Dir.Write("DigitProblemTables.ini", Tables);
        Dir.Write("Problem00.txt", problem00);
    }
    std::unique_ptr<TMainWindow> Open(TFormHost* prompter) {
        return std::make_unique<TMainWindow>(Dir.Dir(), prompter);
    }
    std::unique_ptr<TMainWindow> Open() { return Open(&Host); }
};

template <class T> T* Find(QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Click(QWidget& window, const char* name) {
    QTest::mouseClick(Find<QPushButton>(window, name), Qt::LeftButton);
}

// The lines a text box shows, byte for byte as Latin-1.
TLines Shown(QWidget& window, const char* name) {
    const QTextDocument* document = Find<QPlainTextEdit>(window, name)->document();
    TLines lines;
    if (document->isEmpty()) {
        return lines;
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        lines.push_back(block.text().toLatin1().toStdString());
    }
    return lines;
}

QString CurrentPage(QWidget& window) {
    return Find<QTabWidget>(window, "PageControl1")->currentWidget()->objectName();
}

std::string LabelText(QWidget& window, const char* name) {
    return Find<QLabel>(window, name)->text().toStdString();
}
} // namespace

TEST_F(GuiTest, StartsWithoutDataFilesOnTheIntroduction) {
    const auto window = Open();
    ASSERT_EQ(Host.Messages, TLines{"Missing tables file " + Dir.Dir() + "DigitProblemTables.ini"});
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current Problem:  None loaded");
    EXPECT_EQ(CurrentPage(*window), "TabSheet1");
    EXPECT_TRUE(Shown(*window, "problem").empty());

    Click(*window, "Solvebtn");
    EXPECT_EQ(Host.Messages.back(), "No parsing tables loaded");
    EXPECT_TRUE(Shown(*window, "SentenceDisplayMemo").empty());
    EXPECT_EQ(CurrentPage(*window), "TabSheet1");
}

TEST_F(GuiTest, StartsWithTheFirstProblemOnTheProblemPage) {
    WriteData("Find a five digit number.\r\nThe first digit is 3.\r\n");
    const auto window = Open();
    EXPECT_TRUE(Host.Messages.empty());
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: Problem00.txt");
    EXPECT_EQ(CurrentPage(*window), "ProblemSheet");
    EXPECT_EQ(Shown(*window, "problem"),
              (TLines{"Find a five digit number.", "The first digit is 3."}));
    EXPECT_FALSE(Find<QPlainTextEdit>(*window, "problem")->isHidden());
}

TEST_F(GuiTest, OpensACaseAndKeepsEveryByteOfIt) {
    WriteData("");
    const std::string bytes = "caf\xE9 na\xEFve\xA0x\t<b>y</b>\r\n\r\n\xFF";
    const std::string path = Dir.Write("odd <i>name.txt", bytes);
    const auto window = Open();
    Host.DialogAnswers.push_back(path);
    Click(*window, "OpenBtn");

    ASSERT_EQ(Host.Dialogs.size(), 1u);
    EXPECT_EQ(Host.Dialogs[0].Title, "Select a problem");
    EXPECT_EQ(Host.Dialogs[0].InitialDir, Dir.Dir());
    const TLines expected = {"caf\xE9 na\xEFve\xA0x\t<b>y</b>", "", "\xFF"};
    EXPECT_EQ(Shown(*window, "problem"), expected);
    // Each byte is the character of the same code.
    EXPECT_EQ(Find<QPlainTextEdit>(*window, "problem")->document()->firstBlock().text(),
              QString::fromUtf8("caf\u00E9 na\u00EFve\u00A0x\t<b>y</b>"));
    // Plain text: the markup in the name is shown, not obeyed.
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: odd <i>name.txt");
    EXPECT_EQ(Find<QLabel>(*window, "ProblemLbl")->width(), 214);

    // A long name widens the label rather than being cut off.
    Host.DialogAnswers.push_back(Dir.Write(std::string(60, 'n') + ".txt", "x"));
    Click(*window, "OpenBtn");
    auto* label = Find<QLabel>(*window, "ProblemLbl");
    EXPECT_GT(label->width(), 214);
    EXPECT_GE(label->width(), label->sizeHint().width());
    Host.DialogAnswers.push_back(path);
    Click(*window, "OpenBtn");
    EXPECT_EQ(CurrentPage(*window), "ProblemSheet");

    // An untouched box goes back to the form exactly as it came.
    Click(*window, "Solvebtn");
    EXPECT_EQ(window->Form().problem.Lines, expected);

    // Typed text is read back with the file's own characters around it.
    auto* box = Find<QPlainTextEdit>(*window, "problem");
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, "z");
    Click(*window, "Solvebtn");
    EXPECT_EQ(window->Form().problem.Lines, (TLines{expected[0], "", "\xFFz"}));
}

TEST_F(GuiTest, SolvesAndShowsTheTraceAndTheSolutions) {
    WriteData(SevenSolutions);
    const auto window = Open();
    ASSERT_TRUE(Host.Messages.empty());
    Click(*window, "Solvebtn");

    EXPECT_TRUE(Host.Messages.empty());
    EXPECT_EQ(CurrentPage(*window), "ParseSheet");
    const TLines shown = Shown(*window, "SentenceDisplayMemo");
    EXPECT_EQ(shown, window->Form().SentenceDisplayMemo.Lines);
    const TLines trace = {"",
                          "Sentence #1",
                          "After removing unneeded words, etc.",
                          "     \"AA two less than EE\"",
                          "After converting numbers",
                          "     \"AA 2 less than EE.\"",
                          "After operations inserted, (hopefully an equation!)",
                          "     \"AA = EE - 2\"",
                          "",
                          "Sentence #2"};
    ASSERT_GE(shown.size(), trace.size());
    EXPECT_EQ(TLines(shown.begin(), shown.begin() + static_cast<long>(trace.size())), trace);
    EXPECT_EQ(Tail(shown, 9), (TLines{"     \"DD = 1\"", "", "--------------------", "Solution #1",
                                      "AA=1", "BB=3", "CC=1", "DD=1", "EE=3"}));

    // Unticked, the search lists every solution.
    QTest::mouseClick(Find<QCheckBox>(*window, "Stopfirst"), Qt::LeftButton);
    Click(*window, "Solvebtn");
    EXPECT_FALSE(window->Form().Stopfirst);
    const TLines all = Shown(*window, "SentenceDisplayMemo");
    EXPECT_EQ(Tail(all, 16), [] {
        TLines last = SolutionLines(6, "63118");
        const TLines seventh = SolutionLines(7, "73119");
        last.insert(last.end(), seventh.begin(), seventh.end());
        return last;
    }());
}

TEST_F(GuiTest, ShowsTheDisplayAnewAfterTheUserEditedIt) {
    WriteData(SevenSolutions);
    const auto window = Open();
    Click(*window, "Solvebtn");
    const TLines first = Shown(*window, "SentenceDisplayMemo");
    ASSERT_FALSE(first.empty());
    QTest::keyClicks(Find<QPlainTextEdit>(*window, "SentenceDisplayMemo"), "scribble");
    Click(*window, "Solvebtn");
    EXPECT_EQ(Shown(*window, "SentenceDisplayMemo"), first);
}

TEST_F(GuiTest, BacktestsAndLeavesTheOpenProblemOpenAndShown) {
    WriteData(SevenSolutions);
    Dir.Write("Problem01.txt", NoSolution);
    const auto window = Open();
    const TLines before = Shown(*window, "problem");
    Click(*window, "BacktestBtn");

    const TLines shown = Shown(*window, "SentenceDisplayMemo");
    EXPECT_EQ(shown, window->Form().SentenceDisplayMemo.Lines);
    TLines results;
    for (const std::string& line : shown) {
        if (line.find(".txt  ") != std::string::npos) {
            results.push_back(line);
        }
    }
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (TLines{"Problem00.txt  Solved", "Problem01.txt  Not Solved"}));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Solution #1"), 1);
    EXPECT_EQ(CurrentPage(*window), "ParseSheet");
    EXPECT_FALSE(Find<QPlainTextEdit>(*window, "problem")->isHidden());
    EXPECT_EQ(Shown(*window, "problem"), before);
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: Problem00.txt");
    EXPECT_TRUE(Host.Messages.empty());

    Click(*window, "OpenBtn"); // the scripted dialog is cancelled
    EXPECT_EQ(Host.Dialogs.size(), 1u);
    EXPECT_FALSE(window->Form().BatchMode);
    EXPECT_EQ(Shown(*window, "SentenceDisplayMemo"), shown);
}

// A box appears over a window that already shows how far the command got.
TEST_F(GuiTest, ShowsTheLoadedFileBeforeEachBoxOfABacktest) {
    Dir.Write("Problem00.txt", "Find a five digit number.");
    class TLabelReader : public TScriptedHost {
    public:
        std::vector<std::string> Labels;
        void ShowMessage(const std::string& text) override {
            TScriptedHost::ShowMessage(text);
            QWidget* form = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QLatin1String("Form1")) {
                    form = top;
                }
            }
            Labels.push_back(form == nullptr ? "" : LabelText(*form, "ProblemLbl"));
        }
    } reader;
    const auto window = Open(&reader);
    Dir.Write("Problem01.txt", "Find a six digit number.");
    Click(*window, "BacktestBtn");
    // The tables are missing: the start-up message, then one for each file.
    ASSERT_EQ(reader.Messages.size(), 3u);
    EXPECT_EQ(reader.Labels[0], "Current Problem:  None loaded");
    EXPECT_EQ(reader.Messages[1], "No parsing tables loaded");
    std::vector<std::string> files(reader.Labels.begin() + 1, reader.Labels.end());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (TLines{"Current problem: Problem00.txt", "Current problem: Problem01.txt"}));
}

// The search asks about a side it cannot evaluate while the trace so far is
// on view and the hourglass is up.
TEST_F(GuiTest, TheSearchQuestionComesOverTheTraceAndTheHourglass) {
    Dir.Write("DigitProblemTables.ini", std::string(Tables) + "&V equals=&V =\n");
    Dir.Write("Problem00.txt", "Find a five digit number in which the first digit equals ZZ.");
    class TQuestionReader : public TScriptedHost {
    public:
        QWidget* Window = nullptr;
        bool Hourglass = false;
        TLines Display;
        bool Confirm(const std::string& text) override {
            if (Confirmations.empty()) {
                const QCursor* cursor = QApplication::overrideCursor();
                Hourglass = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
                Display = Shown(*Window, "SentenceDisplayMemo");
            }
            TScriptedHost::Confirm(text);
            return false; // Cancel
        }
    } reader;
    const auto window = Open(&reader);
    reader.Window = window.get();
    Click(*window, "Solvebtn");
    ASSERT_FALSE(reader.Confirmations.empty());
    EXPECT_TRUE(reader.Hourglass);
    ASSERT_GE(reader.Display.size(), 8u);
    EXPECT_EQ(reader.Display[7], "     \"AA = ZZ\"");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(GuiTest, TheTablesDialogIsRenamedAtItsFirstUse) {
    WriteData("");
    const auto window = Open();
    EXPECT_EQ(window->Form().OpenDialog2.Title, "Select a \"Tables\" file to load");
    // The page the user chose stays while a command leaves the page alone.
    auto* pages = Find<QTabWidget>(*window, "PageControl1");
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(2).center());
    ASSERT_EQ(CurrentPage(*window), "ParseSheet");
    Click(*window, "LoadIniBtn");
    EXPECT_EQ(CurrentPage(*window), "ParseSheet");
    Click(*window, "LoadIniBtn");
    ASSERT_EQ(Host.Dialogs.size(), 2u);
    for (const TOpenDialogSettings& dialog : Host.Dialogs) {
        EXPECT_EQ(dialog.Title, "Select a tables file");
        EXPECT_EQ(dialog.DefaultExt, "ini");
        EXPECT_EQ(dialog.InitialDir, Dir.Dir());
    }
    EXPECT_EQ(MakeOpenDialog(window->Form().OpenDialog2, window.get())->windowTitle(),
              QStringLiteral("Select a tables file"));
}

TEST(OpenDialog, ShowsTheFiltersAsWrittenAndTakesAnyName) {
    struct TCase {
        TOpenDialogSettings Settings;
        QStringList Labels;
        QStringList Patterns;
        QString Suffix;
    } cases[] = {
        {{"Select a problem", "Problems (*.txt)|*.txt|All files (*.*)|*.*", "/tmp/", ""},
         {"Problems (*.txt)", "All files (*.*)"},
         {"*.txt", "*"},
         ""},
        {{"Select a \"Tables\" file to load", "Tables files (*.ini*|*.ini|All files (*.*)|*.*",
          "/tmp/", "ini"},
         {"Tables files (*.ini*", "All files (*.*)"},
         {"*.ini", "*"},
         "ini"},
        {{"t", "Several|*.a;*.b|No pattern", "/tmp/", ""},
         {"Several", "No pattern"},
         {"*.a *.b", "*"},
         ""},
    };
    for (const TCase& c : cases) {
        const auto dialog = MakeOpenDialog(c.Settings, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.Settings.Title);
        EXPECT_EQ(dialog->directory().absolutePath(), QStringLiteral("/tmp"));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->defaultSuffix(), c.Suffix);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        ASSERT_EQ(types->count(), c.Labels.size());
        for (int i = 0; i < types->count(); ++i) {
            EXPECT_EQ(types->itemText(i).trimmed(), c.Labels[i]);
            EXPECT_EQ(dialog->nameFilters()[i], c.Labels[i] + " (" + c.Patterns[i] + ")");
        }
        EXPECT_EQ(dialog->selectedNameFilter().trimmed(), c.Labels[0]);
    }
    EXPECT_TRUE(NameFiltersOf("").isEmpty());
}

TEST(MessageBoxes, HaveOneOkOrOkAndCancelAndShowPlainText) {
    const auto message = MakeMessageBox("Missing tables file <b>x</b>", false, nullptr);
    EXPECT_EQ(message->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(message->text(), QStringLiteral("Missing tables file <b>x</b>"));
    const auto question = MakeMessageBox("Variable x not defined", true, nullptr);
    EXPECT_EQ(question->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Ok));
    EXPECT_EQ(question->escapeButton(), question->button(QMessageBox::Cancel));
}

// Without a script, real boxes and dialogs come up and are answered.
TEST_F(GuiTest, RealDialogTakesATypedNameAndRealBoxesReportMissingFiles) {
    Modals.Answers.push_back([this](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(),
                  "Missing tables file " + Dir.Dir() + "DigitProblemTables.ini");
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });
    const auto window = Open(nullptr);
    EXPECT_TRUE(Modals.Answers.empty());
    window->show();

    Dir.Write("mine.ini", Tables);
    Modals.Answers.push_back([this](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select a tables file"));
        EXPECT_EQ(dialog->directory().absolutePath().toStdString() + "/", Dir.Dir());
        // The default suffix completes a name typed without one.
        dialog->selectFile(QStringLiteral("mine"));
        static_cast<QDialog*>(dialog)->accept(); // the Open button
    });
    Click(*window, "LoadIniBtn");
    EXPECT_TRUE(Modals.Answers.empty());
    EXPECT_TRUE(window->Form().TablesLoaded);

    Modals.Answers.push_back([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QStringLiteral("nosuch"));
        static_cast<QDialog*>(dialog)->accept(); // the Open button
    });
    Modals.Answers.push_back([this](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), "Missing tables file " + Dir.Dir() + "nosuch.ini");
        box->button(QMessageBox::Ok)->click();
    });
    Click(*window, "LoadIniBtn");
    EXPECT_TRUE(Modals.Answers.empty());
    EXPECT_TRUE(window->Form().TablesLoaded);
}

TEST_F(GuiTest, FaultsAreShownAndTheWindowGoesOn) {
    WriteData("Find a five digit number.");
    std::filesystem::create_directory(Dir.File("folder.txt"));
    class TThrowingHost : public TScriptedHost {
    public:
        bool ThrowNext = false;
        std::optional<std::string> RunOpenDialog(const TOpenDialogSettings& dialog) override {
            if (ThrowNext) {
                ThrowNext = false;
                throw 42; // not a std::exception
            }
            return TScriptedHost::RunOpenDialog(dialog);
        }
    } host;
    const auto window = Open(&host);

    host.DialogAnswers.push_back(Dir.File("folder.txt"));
    Click(*window, "OpenBtn");
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].find(Dir.File("folder.txt")), std::string::npos) << host.Messages[0];
    // LoadProblem stopped after switching the page; the rest stays.
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: Problem00.txt");
    EXPECT_EQ(Shown(*window, "problem"), TLines{"Find a five digit number."});

    host.ThrowNext = true;
    Click(*window, "OpenBtn");
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[1], "An unexpected fault ended the command");

    host.DialogAnswers.push_back(Dir.File("Problem00.txt"));
    Click(*window, "OpenBtn");
    EXPECT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: Problem00.txt");
}

TEST_F(GuiTest, TheCreditLineOpensTheHomePageAndChangesNothing) {
    WriteData("Find a five digit number.");
    const auto window = Open();
    const QUrl home(QString::fromStdString(window->Form().HomeUrl));
    TUrlCatcher catcher;
    QDesktopServices::setUrlHandler(home.scheme(), &catcher, "Open");
    auto* credit = Find<QLabel>(*window, "StaticText1");
    const TLines lines = Shown(*window, "problem");

    QTest::mouseClick(credit, Qt::LeftButton);
    QTest::mouseClick(credit, Qt::RightButton); // not a click on the line
    QDesktopServices::unsetUrlHandler(home.scheme());

    ASSERT_EQ(catcher.Opened.size(), 1u);
    EXPECT_EQ(catcher.Opened[0], home);
    EXPECT_TRUE(Host.Messages.empty());
    EXPECT_EQ(CurrentPage(*window), "ProblemSheet");
    EXPECT_EQ(Shown(*window, "problem"), lines);
    EXPECT_FALSE(credit->text().isEmpty());
}

TEST_F(GuiTest, ControlsHaveTheirPlacesAndLooks) {
    const auto window = Open();
    EXPECT_EQ(window->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarnwick "s + Tarnwick::Version);
    // The drawn layout keeps its size between the menu bar and the status
    // bar, and the window is taller by theirs.
    const int menuHeight = window->MenuBarHeight();
    const int statusHeight = window->StatusBarHeight();
    EXPECT_GT(menuHeight, 10);
    EXPECT_GT(statusHeight, 10);
    EXPECT_EQ(window->size(), QSize(810, 586 + menuHeight + statusHeight));
    EXPECT_EQ(Find<QWidget>(*window, "MenuBar")->geometry(), QRect(0, 0, 810, menuHeight));
    EXPECT_EQ(Find<QWidget>(*window, "ClientArea")->geometry(), QRect(0, menuHeight, 810, 586));
    EXPECT_EQ(Find<QWidget>(*window, "StatusBar")->geometry(),
              QRect(0, 586 + menuHeight, 810, statusHeight));
    EXPECT_EQ(window->font().pixelSize(), 13);
    EXPECT_EQ(window->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));

    struct TPlace {
        const char* Name;
        QRect Rect;
    } places[] = {
        {"OpenBtn", {8, 56, 89, 25}},        {"Stopfirst", {16, 104, 185, 17}},
        {"Solvebtn", {16, 136, 89, 25}},     {"Label1", {16, 184, 169, 41}},
        {"NameDisplay", {16, 224, 169, 89}}, {"Label2", {40, 384, 82, 16}},
        {"LoadIniBtn", {32, 416, 161, 25}},  {"BacktestBtn", {32, 456, 161, 25}},
        {"ProblemLbl", {216, 32, 214, 16}},  {"PageControl1", {208, 64, 577, 481}},
        {"problem", {56, 48, 473, 273}},     {"SentenceDisplayMemo", {16, 16, 537, 369}},
        {"StaticText1", {0, 566, 810, 20}},
    };
    for (const TPlace& place : places) {
        QWidget* control = Find<QWidget>(*window, place.Name);
        QRect expected = place.Rect;
        // Labels without a fixed size widen to their text if the font needs it.
        if (auto* label = qobject_cast<QLabel*>(control);
            label != nullptr && !label->wordWrap() &&
            label != Find<QLabel>(*window, "StaticText1")) {
            expected.setWidth(std::max(expected.width(), label->sizeHint().width()));
        }
        EXPECT_EQ(control->geometry(), expected) << place.Name;
        // Every control lies where it was drawn, under the menu bar.
        if (control->parentWidget()->objectName() == QLatin1String("ClientArea")) {
            EXPECT_EQ(control->mapTo(window.get(), QPoint(0, 0)),
                      expected.topLeft() + QPoint(0, menuHeight))
                << place.Name;
        }
    }
    const char* texts[][2] = {{"OpenBtn", "Open a case"},
                              {"Solvebtn", "Solve it"},
                              {"LoadIniBtn", "Load a tables file"},
                              {"BacktestBtn", "Backtest all cases"}};
    for (const auto& text : texts) {
        EXPECT_EQ(Find<QPushButton>(*window, text[0])->text().toStdString(), text[1]);
    }
    auto* stop = Find<QCheckBox>(*window, "Stopfirst");
    EXPECT_EQ(stop->text(), QStringLiteral("Stop search at first solution"));
    EXPECT_TRUE(stop->isChecked());
    EXPECT_EQ(LabelText(*window, "Label1"), "Variables (AA=First, BB=Second, etc.)");
    EXPECT_TRUE(Find<QLabel>(*window, "Label1")->wordWrap());
    EXPECT_EQ(LabelText(*window, "Label2"), "For debugging");
    EXPECT_TRUE(Find<QLabel>(*window, "ProblemLbl")->font().bold());
    EXPECT_TRUE(Shown(*window, "NameDisplay").empty());

    auto* pages = Find<QTabWidget>(*window, "PageControl1");
    ASSERT_EQ(pages->count(), 4);
    const char* tabs[][2] = {{"TabSheet1", "Introduction"},
                             {"ProblemSheet", "Problem"},
                             {"ParseSheet", "Parsed results"},
                             {"ExplainSheet", "Explain"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages->widget(i)->objectName().toStdString(), tabs[i][0]);
        EXPECT_EQ(pages->tabText(i).toStdString(), tabs[i][1]);
    }
    auto* memo = Find<QPlainTextEdit>(*window, "Memo1");
    EXPECT_EQ(memo->parentWidget(), pages->widget(0));
    EXPECT_EQ(memo->geometry(), pages->widget(0)->rect());
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(255, 255, 221));
    EXPECT_EQ(ColorFromValue(14548991), QColor(255, 255, 221));
    const TLines intro = Shown(*window, "Memo1");
    ASSERT_GE(intro.size(), 4u);
    const TLines introduction = IntroductionLines(SampleProblems(Dir.Dir()));
    EXPECT_EQ(TLines(intro.begin(), intro.begin() + static_cast<long>(introduction.size())),
              introduction);
    EXPECT_EQ(intro.back(), "");

    struct TBox {
        const char* Name;
        Qt::ScrollBarPolicy Vertical;
    } boxes[] = {{"Memo1", Qt::ScrollBarAlwaysOn},
                 {"NameDisplay", Qt::ScrollBarAlwaysOn},
                 {"problem", Qt::ScrollBarAlwaysOff},
                 {"SentenceDisplayMemo", Qt::ScrollBarAlwaysOn}};
    for (const TBox& box : boxes) {
        auto* edit = Find<QPlainTextEdit>(*window, box.Name);
        EXPECT_EQ(edit->verticalScrollBarPolicy(), box.Vertical) << box.Name;
        EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << box.Name;
        EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth) << box.Name;
        EXPECT_FALSE(edit->isReadOnly()) << box.Name;
    }

    auto* credit = Find<QLabel>(*window, "StaticText1");
    EXPECT_TRUE(credit->font().bold());
    EXPECT_TRUE(credit->font().underline());
    EXPECT_EQ(credit->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(credit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(credit->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(credit->focusPolicy(), Qt::NoFocus);
    // The credit line follows the bottom edge when the window is resized.
    window->show();
    window->resize(900, 700 + menuHeight + statusHeight);
    QApplication::processEvents();
    EXPECT_EQ(credit->geometry(), QRect(0, 680, 900, 20));
}

TEST_F(GuiTest, TabVisitsTheControlsInTheirOrder) {
    const auto window = Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Find<QPushButton>(*window, "OpenBtn")->setFocus(Qt::TabFocusReason);

    // The box on the page shown follows the tabs of the pages.
    TLines visited;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (qobject_cast<QTabBar*>(focus) != nullptr) {
            focus = focus->parentWidget();
        }
        visited.push_back(focus->objectName().toStdString());
    }
    EXPECT_EQ(visited, (TLines{"Solvebtn", "PageControl1", "Memo1", "NameDisplay", "LoadIniBtn",
                               "BacktestBtn", "Stopfirst", "OpenBtn"}));
}

// Return and keypad Enter press the button that has the focus, and every
// command has its keys, named in the button's tooltip.
TEST_F(GuiTest, KeysPressTheFocusedButtonAndRunTheCommands) {
    WriteData(SevenSolutions);
    const auto window = Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto& display = window->Form().SentenceDisplayMemo.Lines;

    for (const Qt::KeyboardModifiers pad :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        const Qt::Key key = pad == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
        display.clear();
        auto* solve = Find<QPushButton>(*window, "Solvebtn");
        solve->setFocus(Qt::TabFocusReason);
        QTest::keyClick(solve, key, pad);
        EXPECT_EQ(std::count(display.begin(), display.end(), "Solution #1"), 1) << key;
        auto* open = Find<QPushButton>(*window, "OpenBtn");
        open->setFocus(Qt::TabFocusReason);
        const std::size_t dialogs = Host.Dialogs.size();
        QTest::keyClick(open, key, pad);
        EXPECT_EQ(Host.Dialogs.size(), dialogs + 1) << key;
    }

    struct TKeyCase {
        QKeySequence Key;
        const char* DialogTitle; // the dialog the command opens, if any
        bool Solves;
    } cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), "Select a problem", false},
        {QKeySequence(Qt::CTRL | Qt::Key_L), "Select a tables file", false},
        {QKeySequence(Qt::CTRL | Qt::Key_R), nullptr, true},
        {QKeySequence(Qt::Key_F5), nullptr, true},
    };
    for (const TKeyCase& c : cases) {
        Host.Dialogs.clear();
        display.clear();
        // Keys work wherever the focus is, also in a text box.
        Find<QPlainTextEdit>(*window, "SentenceDisplayMemo")->setFocus();
        QTest::keySequence(QApplication::focusWidget(), c.Key);
        if (c.DialogTitle != nullptr) {
            ASSERT_EQ(Host.Dialogs.size(), 1u) << c.Key.toString().toStdString();
            EXPECT_EQ(Host.Dialogs[0].Title, c.DialogTitle);
        } else {
            EXPECT_TRUE(Host.Dialogs.empty());
        }
        EXPECT_EQ(std::count(display.begin(), display.end(), "Solution #1"), c.Solves ? 1 : 0)
            << c.Key.toString().toStdString();
    }
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_B));
    EXPECT_EQ(Tail(display, 1), TLines{"Problem00.txt  Solved"});

    const char* tips[][2] = {{"OpenBtn", "Ctrl+O"},
                             {"Solvebtn", "Ctrl+R, F5"},
                             {"LoadIniBtn", "Ctrl+L"},
                             {"BacktestBtn", "Ctrl+B"}};
    for (const auto& tip : tips) {
        const QString shown = Find<QPushButton>(*window, tip[0])->toolTip();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("(%1)").arg(QLatin1String(tip[1]))))
            << tip[0] << ": " << shown.toStdString();
    }

    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_FALSE(window->isVisible());
}

// The window never gets smaller than drawn; grown, the pages and their
// boxes take the room while the left column stays put.
TEST_F(GuiTest, GrowsThePagesAndNeverCutsTheControls) {
    WriteData("Find a five digit number.");
    const auto window = Open();
    const int bars = window->MenuBarHeight() + window->StatusBarHeight();
    EXPECT_EQ(window->minimumSize(), QSize(810, 586 + bars));
    window->show();
    window->resize(500, 350);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(810, 586 + bars));

    const char* still[] = {"OpenBtn",     "Stopfirst",  "Solvebtn",    "Label1",
                           "NameDisplay", "LoadIniBtn", "BacktestBtn", "ProblemLbl"};
    std::vector<QRect> before;
    for (const char* name : still) {
        before.push_back(Find<QWidget>(*window, name)->geometry());
    }
    window->resize(1280, 900 + bars);
    QApplication::processEvents();
    const int wider = 1280 - 810;
    const int taller = 900 - 586;
    for (std::size_t i = 0; i < std::size(still); ++i) {
        EXPECT_EQ(Find<QWidget>(*window, still[i])->geometry(), before[i]) << still[i];
    }
    struct TGrown {
        const char* Name;
        QRect Rect;
    } grown[] = {
        {"PageControl1", {208, 64, 577 + wider, 481 + taller}},
        {"problem", {56, 48, 473 + wider, 273 + taller}},
        {"SentenceDisplayMemo", {16, 16, 537 + wider, 369 + taller}},
        {"ExplainMemo", {16, 16, 537 + wider, 369 + taller}},
        {"StaticText1", {0, 900 - 20, 1280, 20}},
    };
    for (const TGrown& g : grown) {
        EXPECT_EQ(Find<QWidget>(*window, g.Name)->geometry(), g.Rect) << g.Name;
    }
    auto* memo = Find<QPlainTextEdit>(*window, "Memo1");
    EXPECT_EQ(memo->geometry(), memo->parentWidget()->rect());
    EXPECT_GT(memo->width(), 577);

    window->resize(810, 586 + bars);
    QApplication::processEvents();
    EXPECT_EQ(Find<QWidget>(*window, "PageControl1")->geometry(), QRect(208, 64, 577, 481));
}

TEST_F(GuiTest, CarriesTheProgramIconAndOneFont) {
    const auto window = Open();
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    // Drawn from the SVG inside the program, at any size the task bar asks.
    for (const int size : {16, 48, 128}) {
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;
    }
    EXPECT_FALSE(ProgramIcon().pixmap(32, 32).toImage().pixel(16, 16) == 0u);

    const QFont font = window->font();
    EXPECT_EQ(WindowFont(), font);
    EXPECT_EQ(MakeMessageBox("x", false, window.get())->font(), font);
    EXPECT_EQ(MakeMessageBox("x", true, window.get())->font(), font);
    EXPECT_EQ(MakeOpenDialog(window->Form().OpenDialog1, window.get())->font(), font);
}

TEST(QtText, Utf8IsTakenOnlyWhenWellFormed) {
    struct TCase {
        std::string Bytes;
        bool Valid;
    } cases[] = {
        {"", true},
        {"plain ascii", true},
        {"Caf\xC3\xA9", true},
        {"\xE2\x82\xAC and \xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF, the last code point
        {"Caf\xE9", false},          // Latin-1
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x80\xAF", false},     // overlong, three bytes
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\xE2\x82", false},         // cut short
        {"\x80", false},             // a lone continuation
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.Bytes), c.Valid) << c.Bytes;
        const TTextForm form = TextFormOf(c.Bytes);
        // Whatever the form, the bytes come back unchanged.
        EXPECT_EQ(FromQt(ToQt(c.Bytes), form), c.Bytes);
    }
    EXPECT_EQ(ToQt("Caf\xC3\xA9"), QString::fromUtf8("Caf\u00E9"));
    EXPECT_EQ(ToQt("Caf\xE9"), QString::fromUtf8("Caf\u00E9"));
    // Typed text a Latin-1 box cannot hold stays in UTF-8 form.
    EXPECT_EQ(FromQt(QString::fromUtf8("\u00E9\u20AC\U0001F600"), TTextForm::Latin1),
              "\xE9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(FromQt(QString::fromUtf8("\u00E9\u20AC"), TTextForm::Utf8), "\xC3\xA9\xE2\x82\xAC");
}

namespace {
// Types text as a keyboard layout would, also characters that QTest has
// no key for.
void TypeText(QWidget& widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &release);
    }
}
} // namespace

// A problem in UTF-8 is shown decoded and goes back as the same bytes, in
// the problem box and in the trace; typed text is never turned into "?".
TEST_F(GuiTest, ShowsUtf8DecodedAndKeepsItsBytes) {
    const std::string cafe = "Caf\xC3\xA9";
    WriteData("Find a five digit number in which the first digit is 3, " + cafe +
              " \xE2\x82\xAC.\n");
    const auto window = Open();
    auto* box = Find<QPlainTextEdit>(*window, "problem");
    EXPECT_EQ(box->document()->firstBlock().text(),
              QString::fromUtf8("Find a five digit number in which the first digit is 3, "
                                "Caf\u00E9 \u20AC."));
    Click(*window, "Solvebtn");
    EXPECT_EQ(window->Form().problem.Lines.front(),
              "Find a five digit number in which the first digit is 3, " + cafe + " \xE2\x82\xAC.");
    const QString trace = Find<QPlainTextEdit>(*window, "SentenceDisplayMemo")->toPlainText();
    EXPECT_TRUE(trace.contains(QString::fromUtf8("Caf\u00E9"))) << trace.toStdString();
    EXPECT_FALSE(trace.contains(QString::fromUtf8("\u00C3"))) << trace.toStdString();

    box->moveCursor(QTextCursor::End);
    TypeText(*box, QString::fromUtf8(" \u00E9\u0153"));
    Click(*window, "Solvebtn");
    EXPECT_EQ(window->Form().problem.Lines.front(),
              "Find a five digit number in which the first digit is 3, " + cafe +
                  " \xE2\x82\xAC. \xC3\xA9\xC5\x93");

    // In a Latin-1 file the file's bytes stay single, typed text beyond
    // Latin-1 comes back in UTF-8 form.
    Host.DialogAnswers.push_back(Dir.Write("latin.txt", "Caf\xE9\n"));
    Host.UnsavedAnswers.push_back(TUnsavedChoice::Discard);
    Click(*window, "OpenBtn");
    EXPECT_EQ(box->document()->firstBlock().text(), QString::fromUtf8("Caf\u00E9"));
    box->moveCursor(QTextCursor::End);
    TypeText(*box, QString::fromUtf8("\u00E8\u0153"));
    Click(*window, "Solvebtn");
    EXPECT_EQ(window->Form().problem.Lines.front(), "Caf\xE9\xE8\xC5\x93");
}

// A line far longer than the box, without a blank, wraps anywhere: finding
// no word boundary in it for every line it fills would take minutes.
TEST_F(GuiTest, AVeryLongWordWrapsAnywhere) {
    WriteData(std::string(5000, 'x') + "\nFind a five digit number.\n");
    const auto window = Open();
    EXPECT_EQ(Find<QPlainTextEdit>(*window, "problem")->wordWrapMode(), QTextOption::WrapAnywhere);
    Host.DialogAnswers.push_back(Dir.Write("short.txt", "Find a five digit number.\n"));
    Click(*window, "OpenBtn");
    EXPECT_EQ(Find<QPlainTextEdit>(*window, "problem")->wordWrapMode(),
              QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// Without an address set when the program was built, the credit line
// opens the user's guide that sits beside the program.
TEST_F(GuiTest, TheCreditLineLeadsToTheInstalledGuide) {
    const auto window = Open();
    const QUrl home(QString::fromStdString(window->Form().HomeUrl));
    if (std::string(TARNWICK_HOME_URL).empty()) {
        ASSERT_TRUE(home.isLocalFile()) << window->Form().HomeUrl;
        EXPECT_EQ(home.toLocalFile().toStdString(), Dir.File("guide.html"));
        EXPECT_TRUE(LabelText(*window, "StaticText1").ends_with("Read the user's guide"));
    } else {
        EXPECT_EQ(window->Form().HomeUrl, TARNWICK_HOME_URL);
    }
    // Beside the built program, the guide is there as a page.
    QFile guide(QStringLiteral(TARNWICK_PROGRAM_DIR "/guide.html"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(guide.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Tarnwick user's guide</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<a name=\"4-the-opwords-patterns\">")));
    EXPECT_FALSE(page.contains(QStringLiteral("<!-- check")));
}

// A name with blanks and marks of its own is a well-formed address.
TEST(HomeUrl, ThePathOfTheGuideIsEncoded) {
    TTempDir dir;
    const std::filesystem::path odd = std::filesystem::path(dir.Dir()) / "my #1 dir?";
    std::filesystem::create_directory(odd);
    TScriptedHost host;
    TForm1 form(host, odd.string());
    if (std::string(TARNWICK_HOME_URL).empty()) {
        const QUrl home(QString::fromStdString(form.HomeUrl), QUrl::StrictMode);
        ASSERT_TRUE(home.isValid()) << form.HomeUrl;
        EXPECT_EQ(home.toLocalFile().toStdString(), (odd / "guide.html").string());
    }
}

namespace {
// Sends a drag of the given files over a widget and drops it; true when
// the drop was taken. A file manager's drag holds the paths as text too.
bool DropFiles(QWidget& window, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    data.setUrls(urls);
    data.setText(paths.join(QLatin1Char('\n')));
    const QPoint at(400, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

QStringList Paths(std::initializer_list<std::string> paths) {
    QStringList list;
    for (const std::string& path : paths) {
        list << QString::fromStdString(path);
    }
    return list;
}
} // namespace

TEST_F(GuiTest, DroppedFilesOpenAsProblemsOrLoadAsTables) {
    Dir.Write("Problem00.txt", "Find a five digit number.");
    const auto window = Open();
    ASSERT_EQ(Host.Messages.size(), 1u); // no tables yet
    const std::string tables = Dir.Write("mine.INI", Tables);
    const std::string problem = Dir.Write("seven.txt", SevenSolutions);

    EXPECT_FALSE(DropFiles(*window, Paths({Dir.Write("notes.md", "x")})));
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: Problem00.txt");

    // Both at once: the tables first, then the problem, as the two buttons.
    EXPECT_TRUE(DropFiles(*window, Paths({problem, tables})));
    EXPECT_TRUE(window->Form().TablesLoaded);
    EXPECT_EQ(window->Form().OpenDialog2.Title, "Select a tables file");
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: seven.txt");
    EXPECT_EQ(CurrentPage(*window), "ProblemSheet");
    EXPECT_TRUE(Host.Dialogs.empty()); // no dialog came up
    Click(*window, "Solvebtn");
    const TLines& shown = window->Form().SentenceDisplayMemo.Lines;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Solution #1"), 1);

    // Dropped on a text box, the file opens rather than its name going in.
    auto* box = Find<QPlainTextEdit>(*window, "problem");
    EXPECT_TRUE(
        DropFiles(*box->viewport(), Paths({Dir.Write("other.txt", "Find a six digit number.")})));
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: other.txt");
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Find a six digit number."));

    // A dropped problem ends a batch, as "Open a case" does.
    Click(*window, "BacktestBtn");
    ASSERT_TRUE(window->Form().BatchMode);
    EXPECT_TRUE(DropFiles(*window, Paths({problem})));
    EXPECT_FALSE(window->Form().BatchMode);
    EXPECT_FALSE(Find<QPlainTextEdit>(*window, "problem")->isHidden());
    // A dropped name that cannot be read is reported like a chosen one.
    EXPECT_TRUE(DropFiles(*window, Paths({Dir.File("gone.txt")})));
    ASSERT_EQ(Host.Messages.size(), 2u);
    EXPECT_NE(Host.Messages[1].find("gone.txt"), std::string::npos) << Host.Messages[1];
    // The next click opens the real dialog again.
    Click(*window, "OpenBtn");
    EXPECT_EQ(Host.Dialogs.size(), 1u);
}

namespace {
QProgressDialog* ProgressBoxOf(QWidget& window) {
    return window.findChild<QProgressDialog*>(QStringLiteral("ProgressBox"));
}
} // namespace

// A long command reports its progress: after a moment a box shows it, the
// window keeps answering, and Stop asks the command to end.
TEST_F(GuiTest, ProgressShowsAfterAMomentAndCanStopTheCommand) {
    const auto window = Open();
    Host.Messages.clear();
    TFormHost& host = window->Form().Host();
    window->show();

    // A quick command shows no box.
    EXPECT_TRUE(host.Progress("Searching", 1, 10));
    EXPECT_EQ(ProgressBoxOf(*window), nullptr);

    window->ProgressDelay = 0;
    bool answered = false;
    QTimer::singleShot(0, [&answered] { answered = true; });
    EXPECT_TRUE(host.Progress("Searching", 250, 1000));
    EXPECT_TRUE(answered) << "events wait while the command runs";
    QProgressDialog* box = ProgressBoxOf(*window);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->labelText(), QStringLiteral("Searching..."));
    EXPECT_EQ(box->value() * 4, box->maximum());
    EXPECT_EQ(box->font(), WindowFont());
    // Typing meanwhile would be overwritten when the command ends.
    EXPECT_TRUE(Find<QPlainTextEdit>(*window, "problem")->isReadOnly());
    auto* stop = box->findChild<QPushButton*>();
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), QStringLiteral("Stop"));
    EXPECT_TRUE(host.Progress("Backtest", 3, 0)); // an unknown total
    EXPECT_EQ(box->labelText(), QStringLiteral("Backtest..."));
    EXPECT_EQ(box->maximum(), 0);

    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(host.Progress("Searching", 300, 1000));
    EXPECT_FALSE(host.Progress("Searching", 301, 1000));

    // A command takes the box away at its end, and the next starts afresh.
    Click(*window, "LoadIniBtn");
    EXPECT_EQ(ProgressBoxOf(*window), nullptr);
    EXPECT_FALSE(Find<QPlainTextEdit>(*window, "problem")->isReadOnly());
    EXPECT_TRUE(host.Progress("Searching", 1, 2));
    ASSERT_NE(ProgressBoxOf(*window), nullptr);
    EXPECT_FALSE(ProgressBoxOf(*window)->isModal());
}

// While a command runs (here: while it shows a box), a second click or a
// close does not start another command in the middle of it.
TEST_F(GuiTest, NoCommandStartsInsideAnother) {
    WriteData("Find a five digit number.");
    class TReentering : public TScriptedHost {
    public:
        QWidget* Window = nullptr;
        bool CloseAccepted = true;
        void ShowMessage(const std::string& text) override {
            TScriptedHost::ShowMessage(text);
            if (Window != nullptr && Messages.size() == 1) {
                Click(*Window, "OpenBtn");
                Click(*Window, "Solvebtn");
                QTest::keySequence(Window, QKeySequence(Qt::CTRL | Qt::Key_O));
                QTest::keySequence(Window, QKeySequence(Qt::Key_F5));
                CloseAccepted = Window->close();
            }
        }
    } host;
    const auto window = Open(&host);
    window->show();
    host.Window = window.get();
    // The box comes from a problem that cannot be read.
    std::filesystem::create_directory(Dir.File("folder.txt"));
    host.DialogAnswers.push_back(Dir.File("folder.txt"));
    Click(*window, "OpenBtn");
    EXPECT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Dialogs.size(), 1u) << "a command ran inside the first";
    EXPECT_TRUE(window->Form().SentenceDisplayMemo.Lines.empty());
    EXPECT_FALSE(host.CloseAccepted);
    // The close asked for during the command happens after it.
    EXPECT_FALSE(window->isVisible());
}

// The Variables box shows what the last Solve found: the names with their
// digits in the first solution, or the names alone.
TEST_F(GuiTest, VariablesShowTheDigitsOfTheFirstSolution) {
    WriteData(SevenSolutions);
    const auto window = Open();
    EXPECT_TRUE(Shown(*window, "NameDisplay").empty());
    Click(*window, "Solvebtn");
    EXPECT_EQ(Shown(*window, "NameDisplay"), (TLines{"AA=1", "BB=3", "CC=1", "DD=1", "EE=3"}));
    // All seven listed: still the first.
    QTest::mouseClick(Find<QCheckBox>(*window, "Stopfirst"), Qt::LeftButton);
    Click(*window, "Solvebtn");
    EXPECT_EQ(Shown(*window, "NameDisplay"), (TLines{"AA=1", "BB=3", "CC=1", "DD=1", "EE=3"}));

    Host.DialogAnswers.push_back(Dir.Write("none.txt", NoSolution));
    Click(*window, "OpenBtn");
    Click(*window, "Solvebtn");
    EXPECT_EQ(Shown(*window, "NameDisplay"), (TLines{"AA", "BB", "CC", "DD", "EE"}));
}

// Half a million lines fill the box in a moment because they share
// blocks; they come back line for line, also after an edit.
TEST_F(GuiTest, ManyLinesShareBlocksAndComeBackLineForLine) {
    std::string text;
    TLines lines;
    for (int i = 0; i < 10000; ++i) {
        lines.push_back("line " + std::to_string(i) + (i % 7 == 0 ? "" : " caf\xC3\xA9"));
        text += lines.back() + "\n";
    }
    WriteData(text);
    const auto window = Open();
    auto* box = Find<QPlainTextEdit>(*window, "problem");
    EXPECT_LT(box->document()->blockCount(), 1000);
    EXPECT_EQ(window->Form().problem.Lines, lines);
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, "z");
    Click(*window, "Solvebtn");
    lines.back() += "z";
    EXPECT_EQ(window->Form().problem.Lines, lines);

    // Lines that hold a line separator of their own keep to one block each.
    lines[5] = "a\xE2\x80\xA8"
               "b";
    text.clear();
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    Host.DialogAnswers.push_back(Dir.Write("separator.txt", text));
    Host.UnsavedAnswers.push_back(TUnsavedChoice::Discard);
    Click(*window, "OpenBtn");
    EXPECT_EQ(box->document()->blockCount(), 10000);
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, "y");
    Click(*window, "Solvebtn");
    lines.back() += "y";
    EXPECT_EQ(window->Form().problem.Lines, lines);
}

// The Explain page beside the results: the summary at the top, then per
// phrase its verdict, the entries that acted on it and its final text.
TEST_F(GuiTest, TheExplainPageSaysWhatBecameOfEachPhrase) {
    WriteData("Find a five digit number in which the first digit is 3,\r\n"
              "meeting conditions, the second digit is 1.\r\n");
    const auto window = Open();
    auto* pages = Find<QTabWidget>(*window, "PageControl1");
    Click(*window, "Solvebtn");
    ASSERT_EQ(CurrentPage(*window), "ParseSheet");
    EXPECT_TRUE(Shown(*window, "ExplainMemo").empty()) << "made before it was looked at";

    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(3).center());
    ASSERT_EQ(CurrentPage(*window), "ExplainSheet");
    const TLines shown = Shown(*window, "ExplainMemo");
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "2 of 3 phrases became equations; not read: #2 'meeting conditions'");
    EXPECT_EQ(shown[1], "");
    EXPECT_EQ(shown[2], "Sentence #1: became an equation");
    const TExplainReport report = window->Form().ExplainProblem();
    EXPECT_EQ(shown, ExplainPageLines(report));
    // The phrase the numbers ignore is marked; the others are not.
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const std::string& l) { return l.starts_with(LeftOutMark); }),
              1);
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), ">> Sentence #2: not read: no names") !=
                shown.end());
    // Looking changed neither the results nor the page.
    EXPECT_EQ(CurrentPage(*window), "ExplainSheet");
    EXPECT_EQ(std::count(window->Form().SentenceDisplayMemo.Lines.begin(),
                         window->Form().SentenceDisplayMemo.Lines.end(), "Solution #1"),
              1);

    // An edit of the problem, solved from the Explain page, is explained
    // there at once.
    auto* box = Find<QPlainTextEdit>(*window, "problem");
    box->selectAll();
    QTest::keyClicks(box, "Find a five digit number in which the first digit is 3.");
    Click(*window, "Solvebtn");
    EXPECT_EQ(CurrentPage(*window), "ExplainSheet");
    EXPECT_EQ(Shown(*window, "ExplainMemo").front(), "1 of 1 phrases became equations");
    EXPECT_TRUE(Host.Messages.empty());
}

// A problem of thousands of phrases keeps the window answering while it is
// read, and the progress box says so.
TEST_F(GuiTest, ReadingManyPhrasesReportsProgress) {
    std::string problem = "Find a five digit number in which";
    for (int i = 0; i < 9000; ++i) {
        problem += " the first digit is 3,";
    }
    WriteData(problem + " the second digit is 1.");
    const auto window = Open();
    window->ProgressDelay = 0;
    window->Form().ProgressEvery = std::chrono::steady_clock::duration::zero();
    window->show();
    QString label;
    QTimer::singleShot(0, window.get(), [&] {
        if (QProgressDialog* box = ProgressBoxOf(*window)) {
            label = box->labelText();
        }
    });
    Click(*window, "Solvebtn");
    EXPECT_EQ(label, QStringLiteral("Reading the phrases..."));
    EXPECT_EQ(ProgressBoxOf(*window), nullptr);
    const TLines& shown = window->Form().SentenceDisplayMemo.Lines;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Solution #1"), 1);
}

// A search over every six-digit number reports its progress; Stop in the
// box ends it with the line the search writes for that, and no solution.
TEST_F(GuiTest, StopInTheProgressBoxEndsTheSearch) {
    std::ifstream shipped(TARNWICK_SOURCE_DIR "/data/DigitProblemTables.ini", std::ios::binary);
    Dir.Write("DigitProblemTables.ini", std::string(std::istreambuf_iterator<char>(shipped), {}));
    // No six-digit number is a multiple of 1000001, and nothing before the
    // last digit shows it, so the search goes through every candidate.
    Dir.Write("Problem00.txt", "Find a six digit number. The number is divisible by 1000001.");
    const auto window = Open();
    ASSERT_TRUE(Host.Messages.empty());
    window->ProgressDelay = 0;
    // The search is quick: it reports at every reading of the clock.
    window->Form().ProgressEvery = std::chrono::steady_clock::duration::zero();
    window->show();
    QString label;
    std::function<void()> stopWhenSearching = [&] {
        QProgressDialog* box = ProgressBoxOf(*window);
        if (box != nullptr && box->labelText() == QStringLiteral("Searching...")) {
            label = box->labelText();
            box->findChild<QPushButton*>()->click();
            return;
        }
        QTimer::singleShot(0, window.get(), stopWhenSearching);
    };
    QTimer::singleShot(0, window.get(), stopWhenSearching);
    Click(*window, "Solvebtn");
    EXPECT_EQ(label, QStringLiteral("Searching..."));
    const TLines& shown = window->Form().SentenceDisplayMemo.Lines;
    EXPECT_EQ(Tail(shown, 1), TLines{"Search stopped"});
    ASSERT_EQ(window->Form().LastResult.Problems.size(), 1u);
    EXPECT_TRUE(window->Form().LastResult.Problems[0].Stopped);
    EXPECT_FALSE(window->Form().LastResult.Problems[0].Solved);
    EXPECT_EQ(ProgressBoxOf(*window), nullptr);

    // The next Solve runs to its end.
    Click(*window, "Solvebtn");
    EXPECT_NE(Tail(window->Form().SentenceDisplayMemo.Lines, 1), TLines{"Search stopped"});
}

// A large problem loaded at start-up goes into its box when the window
// first shows, to be laid out once; it shows whole and goes back whole.
TEST_F(GuiTest, ALargeProblemIsShownOnceTheWindowIs) {
    const std::string line(300 * 1024, 'x');
    WriteData(line + "\nFind a five digit number.\n");
    const auto window = Open();
    auto* box = Find<QPlainTextEdit>(*window, "problem");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(Shown(*window, "problem"), (TLines{line, "Find a five digit number."}));
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, "z");
    Click(*window, "Solvebtn");
    EXPECT_EQ(window->Form().problem.Lines, (TLines{line, "Find a five digit number.z"}));
}

// --- the window as a tool: menus, saving, asking, remembering

namespace {
QAction* ActionOf(QWidget& window, const char* name) {
    auto* action = window.findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

void Trigger(QWidget& window, const char* name) {
    ActionOf(window, name)->trigger();
}

void TypeAtEndOfFirstLine(QWidget& window, const char* text) {
    auto* box = Find<QPlainTextEdit>(window, "problem");
    QTextCursor cursor(box->document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    box->setTextCursor(cursor);
    QTest::keyClicks(box, QLatin1String(text));
}

std::string StatusText(QWidget& window, const char* name) {
    return Find<QLabel>(window, name)->text().toStdString();
}

const std::string Version = "Tarnwick "s + Tarnwick::Version;
} // namespace

TEST_F(GuiTest, TheMenusHoldEveryCommandWithItsKeys) {
    const auto window = Open();
    const char* menus[][2] = {{"FileMenu", "&File"},
                              {"TablesMenu", "&Tables"},
                              {"RunMenu", "&Run"},
                              {"HelpMenu", "&Help"}};
    for (const auto& menu : menus) {
        EXPECT_EQ(Find<QMenu>(*window, menu[0])->title().toStdString(), menu[1]);
    }
    struct TItem {
        const char* Name;
        QKeySequence Key;
    } items[] = {
        {"OpenAction", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"SaveAction", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"SaveAsAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"QuitAction", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"LoadTablesAction", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"ShippedTablesAction", QKeySequence()},
        {"SolveAction", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"BacktestAction", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"BacktestFolderAction", QKeySequence()},
        {"GuideAction", QKeySequence(Qt::Key_F1)},
        {"AboutAction", QKeySequence()},
    };
    for (const TItem& item : items) {
        EXPECT_EQ(ActionOf(*window, item.Name)->shortcut(), item.Key) << item.Name;
    }
    EXPECT_EQ(ActionOf(*window, "QuitAction")->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_FALSE(Find<QMenu>(*window, "RecentMenu")->isEnabled()); // nothing kept, no settings
}

// Opened, edited and saved, a UTF-8 and a Latin-1 file with CRLF line
// ends keep every byte they had; the title marks the edits until saved.
TEST_F(GuiTest, SavesInTheFormTheFileWasReadAndMarksTheTitle) {
    WriteData("");
    const std::string files[] = {"caf\xC3\xA9 \xE2\x82\xAC first\r\n\r\nsecond\r\n",
                                 "caf\xE9 na\xEFve\xA0"
                                 "first\r\n\r\n\xFFsecond\r\n"};
    const auto window = Open();
    for (const std::string& bytes : files) {
        const std::string path = Dir.Write("case.txt", bytes);
        window->OpenPath(path);
        EXPECT_EQ(window->windowTitle().toStdString(), "case.txt - " + Version);
        Trigger(*window, "SaveAction");
        EXPECT_EQ(ReadFile(path), bytes);

        TypeAtEndOfFirstLine(*window, "!");
        EXPECT_TRUE(window->ProblemEdited());
        EXPECT_EQ(window->windowTitle().toStdString(), "case.txt* - " + Version);
        Trigger(*window, "SaveAction");
        std::string edited = bytes;
        edited.insert(edited.find("\r\n"), "!");
        EXPECT_EQ(ReadFile(path), edited);
        EXPECT_FALSE(window->ProblemEdited());
        EXPECT_EQ(window->windowTitle().toStdString(), "case.txt - " + Version);
    }
    // Save As asks where, and the problem is then the new file.
    const std::string copy = Dir.File("copy.txt");
    Host.DialogAnswers.push_back(copy);
    Trigger(*window, "SaveAsAction");
    ASSERT_EQ(Host.Dialogs.size(), 1u);
    EXPECT_EQ(Host.Dialogs[0].Title, "Save the problem as");
    EXPECT_EQ(ReadFile(copy), ReadFile(Dir.File("case.txt")));
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: copy.txt");
    EXPECT_TRUE(Host.Messages.empty());
}

// A character typed into a Latin-1 file that Latin-1 cannot hold: the
// file is saved as UTF-8 once the user agrees, never as mixed bytes.
TEST_F(GuiTest, TextBeyondLatin1IsSavedAsUtf8OnlyWhenAgreed) {
    WriteData("");
    const std::string path = Dir.Write("latin.txt", "Caf\xE9\r\n");
    const auto window = Open();
    window->OpenPath(path);
    TypeAtEndOfFirstLine(*window, ""); // the cursor after "Caf\xE9"
    TypeText(*Find<QPlainTextEdit>(*window, "problem"), QString::fromUtf8(" \u0153"));
    Host.ConfirmAnswers.push_back(false);
    Trigger(*window, "SaveAction");
    ASSERT_EQ(Host.Confirmations.size(), 1u);
    EXPECT_EQ(Host.Confirmations[0], "The problem holds characters that its Latin-1 file cannot "
                                     "hold.\n\nOK: save it as UTF-8.\nCancel: do not save.");
    EXPECT_EQ(ReadFile(path), "Caf\xE9\r\n");
    EXPECT_TRUE(window->ProblemEdited());
    Trigger(*window, "SaveAction");
    EXPECT_EQ(ReadFile(path), "Caf\xC3\xA9 \xC5\x93\r\n");
    EXPECT_FALSE(window->ProblemEdited());
    EXPECT_EQ(window->Form().problem.Lines, TLines{"Caf\xC3\xA9 \xC5\x93"});
}

TEST_F(GuiTest, AFileChangedOnDiskIsNotOverwrittenWithoutAsking) {
    WriteData("Find a five digit number.\r\n");
    const auto window = Open();
    TypeAtEndOfFirstLine(*window, " Mine.");
    Dir.Write("Problem00.txt", "Changed by another program.\n");
    Host.ConfirmAnswers.push_back(false);
    Trigger(*window, "SaveAction");
    ASSERT_EQ(Host.Confirmations.size(), 1u);
    EXPECT_NE(Host.Confirmations[0].find("has changed on disk"), std::string::npos);
    EXPECT_EQ(ReadFile(Dir.File("Problem00.txt")), "Changed by another program.\n");
    EXPECT_TRUE(window->ProblemEdited());

    Host.ConfirmAnswers.push_back(true);
    Trigger(*window, "SaveAction");
    EXPECT_EQ(ReadFile(Dir.File("Problem00.txt")), "Find a five digit number. Mine.\r\n");
    EXPECT_FALSE(window->ProblemEdited());
}

// Each way of losing the edits asks first; Cancel keeps them and does
// nothing, Discard goes on without them, Save writes them first.
TEST_F(GuiTest, OpenDropBacktestAndQuitAskAboutUnsavedEdits) {
    WriteData(SevenSolutions);
    const std::string other = Dir.Write("other.txt", NoSolution);
    const auto window = Open();
    window->show();
    const std::function<void()> actions[] = {
        [&] {
            Host.DialogAnswers.push_back(other);
            Click(*window, "OpenBtn");
        },
        [&] { DropFiles(*window, Paths({other})); },
        [&] { Click(*window, "BacktestBtn"); },
        [&] { Trigger(*window, "QuitAction"); },
    };
    const TLines display = Shown(*window, "SentenceDisplayMemo");
    for (std::size_t i = 0; i < std::size(actions); ++i) {
        TypeAtEndOfFirstLine(*window, "x");
        const TLines edited = Shown(*window, "problem");
        Host.UnsavedQuestions.clear();
        actions[i]();
        ASSERT_EQ(Host.UnsavedQuestions.size(), 1u) << i;
        EXPECT_NE(Host.UnsavedQuestions[0].find("Problem00.txt"), std::string::npos);
        EXPECT_EQ(Shown(*window, "problem"), edited) << i;
        EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: Problem00.txt") << i;
        EXPECT_EQ(Shown(*window, "SentenceDisplayMemo"), display) << i;
        EXPECT_TRUE(window->isVisible()) << i;
        EXPECT_TRUE(window->ProblemEdited()) << i;
        Host.DialogAnswers.clear();
    }
    EXPECT_EQ(ReadFile(Dir.File("Problem00.txt")), SevenSolutions);

    // Discard: the drop goes on, and the edits are gone.
    Host.UnsavedAnswers.push_back(TUnsavedChoice::Discard);
    EXPECT_TRUE(DropFiles(*window, Paths({other})));
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: other.txt");
    EXPECT_FALSE(window->ProblemEdited());
    EXPECT_EQ(ReadFile(Dir.File("Problem00.txt")), SevenSolutions);

    // Save: written first, then the window closes.
    TypeAtEndOfFirstLine(*window, "y");
    Host.UnsavedAnswers.push_back(TUnsavedChoice::Save);
    Trigger(*window, "QuitAction");
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(ReadFile(other).find("is 3,y\r\n"), std::string::npos) << ReadFile(other);
}

// The real boxes: Save, Discard and Cancel before edits are lost, a Save
// dialog that asks before it replaces a file, and a folder chooser.
TEST_F(GuiTest, RealBoxesAskAboutEditsAndWhereToSave) {
    WriteData(SevenSolutions);
    const auto window = Open(nullptr);
    window->show();
    TypeAtEndOfFirstLine(*window, "x");
    Modals.Answers.push_back([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->standardButtons(),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
        EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
        box->button(QMessageBox::Cancel)->click();
    });
    Trigger(*window, "QuitAction");
    EXPECT_TRUE(Modals.Answers.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->ProblemEdited());

    Modals.Answers.push_back([this](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->directory().absolutePath().toStdString() + "/", Dir.Dir());
        dialog->selectFile(QStringLiteral("saved")); // the default suffix follows
        static_cast<QDialog*>(dialog)->accept();
    });
    Trigger(*window, "SaveAsAction");
    EXPECT_TRUE(Modals.Answers.empty());
    EXPECT_NE(ReadFile(Dir.File("saved.txt")).find("fifth,x\r\n"), std::string::npos);
    EXPECT_FALSE(window->ProblemEdited());

    Modals.Answers.push_back([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        dialog->reject();
    });
    Trigger(*window, "BacktestFolderAction");
    EXPECT_TRUE(Modals.Answers.empty());
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: saved.txt");
}

// `tarnwick FILE`: a problem opens as a case, a tables file loads, and the
// status bar names the tables merged since start.
TEST_F(GuiTest, AFileNamedAtStartOpensAndTablesAreNamed) {
    WriteData("Find a five digit number.");
    const auto window = Open();
    EXPECT_EQ(StatusText(*window, "TablesStatus"), "Tables: DigitProblemTables.ini");
    window->OpenPath(Dir.Write("named.txt", SevenSolutions));
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: named.txt");
    EXPECT_EQ(Shown(*window, "problem"), SplitLines(SevenSolutions));
    EXPECT_EQ(window->windowTitle().toStdString(), "named.txt - " + Version);

    window->OpenPath(Dir.Write("more.ini", "[Numbers]\nfour=4\n"));
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: named.txt");
    EXPECT_EQ(StatusText(*window, "TablesStatus"), "Tables: DigitProblemTables.ini + more.ini");
    Trigger(*window, "ShippedTablesAction");
    EXPECT_EQ(StatusText(*window, "TablesStatus"), "Tables: DigitProblemTables.ini");
    EXPECT_LT(window->Form().Numbers.IndexOfName("four"), 0);
    EXPECT_TRUE(Host.Messages.empty());
}

TEST_F(GuiTest, TheStatusBarSaysTheVerdictOfEverySolve) {
    WriteData("Find a five digit number in which the first digit is 3, the second digit is 1,\r\n"
              "the third digit is 1, the fourth digit is 1, the fifth digit is 2.\r\n");
    const auto window = Open();
    EXPECT_EQ(StatusText(*window, "VerdictStatus"), "");
    Click(*window, "Solvebtn");
    EXPECT_EQ(StatusText(*window, "VerdictStatus"), "Solution: 31112");

    Host.DialogAnswers.push_back(Dir.Write("none.txt", NoSolution));
    Click(*window, "OpenBtn");
    EXPECT_EQ(StatusText(*window, "VerdictStatus"), ""); // a new problem, no verdict yet
    Click(*window, "Solvebtn");
    EXPECT_EQ(StatusText(*window, "VerdictStatus"), "No number of 5 digits meets every clause");

    Host.DialogAnswers.push_back(
        Dir.Write("wrong.txt", "Find a five digit number in which the first digit is 3, the "
                               "second digit is 1, the third digit is 1, the fourth digit is 1, "
                               "the fifth digit is 2.\r\n// Answer 31113.\r\n"));
    Click(*window, "OpenBtn");
    Click(*window, "Solvebtn");
    const std::string wrong = StatusText(*window, "VerdictStatus");
    EXPECT_TRUE(wrong.starts_with("Solution: 31112")) << wrong;
    EXPECT_NE(wrong.find("the file states 31113"), std::string::npos) << wrong;
    // Never a line of the results display.
    const TLines& shown = window->Form().SentenceDisplayMemo.Lines;
    EXPECT_EQ(std::find(shown.begin(), shown.end(), wrong), shown.end());
}

TEST_F(GuiTest, TheStatusBarSaysAStoppedSearchAndCtrlQStopsThenQuits) {
    std::ifstream shipped(TARNWICK_SOURCE_DIR "/data/DigitProblemTables.ini", std::ios::binary);
    Dir.Write("DigitProblemTables.ini", std::string(std::istreambuf_iterator<char>(shipped), {}));
    // A search that goes through every candidate (see the test above).
    Dir.Write("Problem00.txt", "Find a six digit number. The number is divisible by 1000001.");
    const auto window = Open();
    window->ProgressDelay = 0;
    window->Form().ProgressEvery = std::chrono::steady_clock::duration::zero();
    window->show();
    std::function<void()> stopWhenSearching = [&] {
        QProgressDialog* box = ProgressBoxOf(*window);
        if (box != nullptr && box->labelText() == QStringLiteral("Searching...")) {
            box->findChild<QPushButton*>()->click();
            return;
        }
        QTimer::singleShot(0, window.get(), stopWhenSearching);
    };
    QTimer::singleShot(0, window.get(), stopWhenSearching);
    Click(*window, "Solvebtn");
    EXPECT_EQ(StatusText(*window, "VerdictStatus"), "Search stopped");

    // Ctrl+Q with the focus in the progress box: the search stops, then
    // the window closes.
    bool pressed = false;
    std::function<void()> quitWhenSearching = [&] {
        QProgressDialog* box = ProgressBoxOf(*window);
        if (box != nullptr && box->isVisible()) {
            QApplication::setActiveWindow(box);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);
            pressed = true;
            return;
        }
        QTimer::singleShot(0, window.get(), quitWhenSearching);
    };
    QTimer::singleShot(0, window.get(), quitWhenSearching);
    Click(*window, "Solvebtn");
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(window->Form().LastResult.Problems.at(0).Stopped);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(GuiTest, OpeningACaseClearsTheBoxesOfTheLastProblem) {
    WriteData(SevenSolutions);
    const auto window = Open();
    window->show();
    Click(*window, "Solvebtn");
    auto* pages = Find<QTabWidget>(*window, "PageControl1");
    pages->setCurrentWidget(Find<QWidget>(*window, "ExplainSheet"));
    const QString explained = Find<QPlainTextEdit>(*window, "ExplainMemo")->toPlainText();
    ASSERT_TRUE(explained.contains(QStringLiteral("less than"))) << explained.toStdString();
    ASSERT_FALSE(Shown(*window, "NameDisplay").empty());
    pages->setCurrentWidget(Find<QWidget>(*window, "ProblemSheet"));

    Host.DialogAnswers.push_back(Dir.Write("other.txt", "Find a six digit number.\r\n"));
    Click(*window, "OpenBtn");
    EXPECT_TRUE(Shown(*window, "NameDisplay").empty());
    EXPECT_TRUE(Shown(*window, "SentenceDisplayMemo").empty());
    EXPECT_FALSE(Find<QPlainTextEdit>(*window, "ExplainMemo")
                     ->toPlainText()
                     .contains(QStringLiteral("less than")));
}

// What one window remembers, a second one started on the same settings
// file has: its size, the folders, the recent files; the last tables file
// is offered, not loaded.
TEST_F(GuiTest, SettingsComeBackInASecondWindow) {
    WriteData(SevenSolutions);
    TTempDir elsewhere;
    const std::string problem = elsewhere.Write("mine.txt", NoSolution);
    const std::string tables = elsewhere.Write("extra.ini", "[Numbers]\nfour=4\n");
    QSettings store(QString::fromStdString(Dir.File("settings.ini")), QSettings::IniFormat);
    {
        TMainWindow first(Dir.Dir(), &Host, &store);
        first.show();
        first.resize(1000, 800);
        QApplication::processEvents();
        first.OpenPath(problem);
        first.OpenPath(tables);
        first.close();
    }
    TMainWindow second(Dir.Dir(), &Host, &store);
    second.show();
    QApplication::processEvents();
    EXPECT_EQ(second.size(), QSize(1000, 800));
    EXPECT_EQ(second.Form().OpenDialog1.InitialDir, elsewhere.Dir());
    EXPECT_EQ(second.Form().OpenDialog2.InitialDir, elsewhere.Dir());
    EXPECT_EQ(second.Form().TablesFiles, TLines{Dir.File("DigitProblemTables.ini")});
    EXPECT_EQ(second.windowTitle().toStdString(), "Problem00.txt - " + Version);
    auto* recent = Find<QMenu>(second, "RecentMenu");
    ASSERT_TRUE(recent->isEnabled());
    EXPECT_EQ(recent->actions().at(0)->text().toStdString(), problem);
    QAction* last = ActionOf(second, "LastTablesAction");
    ASSERT_TRUE(last->isVisible());
    EXPECT_EQ(last->text().toStdString(), "Load the last tables file: extra.ini");
    last->trigger();
    EXPECT_EQ(second.Form().TablesFiles, (TLines{Dir.File("DigitProblemTables.ini"), tables}));
    recent->actions().at(0)->trigger();
    EXPECT_EQ(LabelText(second, "ProblemLbl"), "Current problem: mine.txt");
    EXPECT_TRUE(Host.Messages.empty());
}

TEST(WindowSettings, KeepEightRecentFilesMostRecentFirst) {
    TTempDir dir;
    QSettings store(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
    TWindowSettings settings(&store);
    for (int i = 0; i < 10; ++i) {
        settings.AddRecentFile("/p/" + std::to_string(i) + ".txt");
    }
    TLines expected;
    for (int i = 9; i >= 2; --i) {
        expected.push_back("/p/" + std::to_string(i) + ".txt");
    }
    EXPECT_EQ(settings.RecentFiles(), expected);
    // Opened again, a file moves to the front, once.
    settings.AddRecentFile("/p/5.txt");
    EXPECT_EQ(settings.RecentFiles().front(), "/p/5.txt");
    EXPECT_EQ(settings.RecentFiles().size(), 8u);
    settings.RemoveRecentFile("/p/5.txt");
    EXPECT_EQ(settings.RecentFiles().size(), 7u);
    // A name of any bytes comes back as it was.
    settings.AddRecentFile("/p/caf\xE9 \xFF.txt");
    EXPECT_EQ(TWindowSettings(&store).RecentFiles().front(), "/p/caf\xE9 \xFF.txt");

    settings.SetLastTables("/t/extra.ini");
    EXPECT_EQ(TWindowSettings(&store).LastTables(), "/t/extra.ini");
    settings.SetLastTables(std::nullopt);
    EXPECT_EQ(TWindowSettings(&store).LastTables(), std::nullopt);
    // Without a store nothing is kept, and nothing fails.
    TWindowSettings none(nullptr);
    none.AddRecentFile("/p/x.txt");
    EXPECT_TRUE(none.RecentFiles().empty());
}

TEST_F(GuiTest, ColoursFollowALightAndADarkPalette) {
    const QPalette light = QApplication::palette();
    const auto window = Open();
    auto* memo = Find<QPlainTextEdit>(*window, "Memo1");
    auto* credit = Find<QLabel>(*window, "StaticText1");
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(255, 255, 221));
    EXPECT_EQ(credit->palette().color(QPalette::WindowText), light.color(QPalette::Link));

    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::Link, QColor(0x80, 0xB0, 0xFF));
    QApplication::setPalette(dark);
    QApplication::processEvents();
    const QColor paper = memo->palette().color(QPalette::Base);
    const QColor text = memo->palette().color(QPalette::Text);
    EXPECT_LT(paper.lightness(), 80);
    EXPECT_GT(text.lightness() - paper.lightness(), 120);
    EXPECT_GT(paper.red(), paper.blue()); // still a warm paper
    EXPECT_EQ(credit->palette().color(QPalette::WindowText), QColor(0x80, 0xB0, 0xFF));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));
    // A window made under the dark palette starts with it.
    const auto later = Open();
    EXPECT_EQ(Find<QPlainTextEdit>(*later, "Memo1")->palette().color(QPalette::Base), paper);
    QApplication::setPalette(light);
    QApplication::processEvents();
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(255, 255, 221));
}

TEST_F(GuiTest, AboutGuideFolderBacktestAndCopyDrops) {
    WriteData(SevenSolutions);
    const auto window = Open();
    Trigger(*window, "AboutAction");
    ASSERT_EQ(Host.Messages.size(), 1u);
    EXPECT_EQ(Host.Messages[0], AboutText(Dir.Dir() + "guide.html"));
    EXPECT_NE(Host.Messages[0].find(Version), std::string::npos);
    EXPECT_NE(Host.Messages[0].find("Licence: "s + Tarnwick::Licence), std::string::npos);
    EXPECT_NE(Host.Messages[0].find(Dir.Dir() + "guide.html"), std::string::npos);
    Trigger(*window, "GuideAction");
    ASSERT_EQ(Host.OpenedUrls.size(), 1u);
    EXPECT_EQ(QUrl(QString::fromStdString(Host.OpenedUrls[0])).toLocalFile().toStdString(),
              Dir.Dir() + "guide.html");

    TTempDir folder;
    folder.Write("a.txt", NoSolution);
    Host.DialogAnswers.push_back(folder.Dir());
    Trigger(*window, "BacktestFolderAction");
    ASSERT_EQ(Host.Dialogs.size(), 1u);
    EXPECT_EQ(Host.Dialogs[0].Title, "Select a folder to backtest");
    EXPECT_EQ(Shown(*window, "SentenceDisplayMemo"), TLines{"a.txt  Not Solved"});
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: Problem00.txt");
    EXPECT_EQ(Shown(*window, "problem"), SplitLines(SevenSolutions));

    // A drop proposed as a move is taken as a copy.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Dir.Write("b.txt", NoSolution)))});
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(400, 300), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(LabelText(*window, "ProblemLbl"), "Current problem: b.txt");
}

// The program itself: --help and --version answer without a display, and
// without one the window says so in one line.
TEST(Program, AnswersHelpAndVersionAndSaysWhenThereIsNoDisplay) {
    const std::string program = TARNWICK_PROGRAM_DIR "/tarnwick";
    const std::vector<std::string> noDisplay = {"-u", "DISPLAY",         "-u",   "WAYLAND_DISPLAY",
                                                "-u", "QT_QPA_PLATFORM", program};
    const auto run = [&](std::vector<std::string> args) {
        std::vector<std::string> all = noDisplay;
        all.insert(all.end(), args.begin(), args.end());
        return RunProcess("/usr/bin/env", all);
    };
    const TRun help = run({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out, GuiUsage());
    const TRun version = run({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out,
              "tarnwick "s + Tarnwick::Version + "\nLicence: " + Tarnwick::Licence + "\n");
    const TRun none = run({});
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(std::count(none.Err.begin(), none.Err.end(), '\n'), 1) << none.Err;
    EXPECT_TRUE(none.Err.starts_with("tarnwick: no display")) << none.Err;
    const TRun wrong = run({"--frobnicate"});
    EXPECT_EQ(wrong.Status, 2);
    EXPECT_TRUE(wrong.Err.starts_with("tarnwick: unknown option '--frobnicate'")) << wrong.Err;
    // A display that is named but cannot be opened: one line, no abort. The
    // number is one no X server on this machine holds (a server started by
    // hand for a look at the window would otherwise open it).
    int unused = 97;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(unused)) ||
           std::filesystem::exists("/tmp/.X" + std::to_string(unused) + "-lock")) {
        ++unused;
    }
    const std::string display = ":" + std::to_string(unused);
    const TRun gone = RunProcess("/usr/bin/env", {"-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                                                  "DISPLAY=" + display, program});
    EXPECT_EQ(gone.Status, 1) << gone.Err;
    EXPECT_NE(gone.Err.find("tarnwick: cannot open the display " + display), std::string::npos)
        << gone.Err;
}

TEST(ProgramArguments, ReadsAFileAndLetsQtOptionsThrough) {
    struct TCase {
        std::vector<std::string> Args;
        TProgramArguments::TAction Action;
        std::optional<std::string> File;
        std::optional<std::string> Platform;
    } cases[] = {
        {{}, TProgramArguments::TAction::Run, {}, {}},
        {{"a.txt"}, TProgramArguments::TAction::Run, "a.txt", {}},
        {{"-platform", "offscreen", "t.ini"},
         TProgramArguments::TAction::Run,
         "t.ini",
         "offscreen"},
        {{"--", "--help"}, TProgramArguments::TAction::Run, "--help", {}},
        {{"a.txt", "--version"}, TProgramArguments::TAction::Version, {}, {}},
        {{"-h"}, TProgramArguments::TAction::Help, {}, {}},
        {{"a.txt", "b.txt"}, TProgramArguments::TAction::UsageError, {}, {}},
        {{"-style"}, TProgramArguments::TAction::UsageError, {}, {}},
    };
    for (const TCase& c : cases) {
        const TProgramArguments read = ReadProgramArguments(c.Args);
        EXPECT_EQ(read.Action, c.Action) << c.Args.size();
        if (c.Action == TProgramArguments::TAction::Run) {
            EXPECT_EQ(read.File, c.File);
            EXPECT_EQ(read.Platform, c.Platform);
        }
    }
    const auto env = [](std::map<std::string, std::string> values) {
        return [values](const char* name) -> const char* {
            const auto it = values.find(name);
            return it == values.end() ? nullptr : it->second.c_str();
        };
    };
    EXPECT_FALSE(HasDisplay({}, env({})));
    EXPECT_FALSE(HasDisplay({}, env({{"DISPLAY", ""}})));
    EXPECT_TRUE(HasDisplay({}, env({{"DISPLAY", ":0"}})));
    EXPECT_TRUE(HasDisplay({}, env({{"WAYLAND_DISPLAY", "wayland-0"}})));
    EXPECT_TRUE(HasDisplay({}, env({{"QT_QPA_PLATFORM", "offscreen"}})));
    EXPECT_TRUE(HasDisplay(ReadProgramArguments({"-platform", "offscreen"}), env({})));
}

// Under a German locale Qt's own buttons speak German.
TEST(QtTranslations, LoadForTheLocaleWhereTheyAreInstalled) {
    QTranslator german;
    if (!InstallQtTranslations(german, QLocale(QLocale::German, QLocale::Germany))) {
        GTEST_SKIP() << "Qt's translations are not installed";
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QTranslator none;
    EXPECT_FALSE(InstallQtTranslations(none, QLocale(QLocale::Sindhi)));
}

int main(int argc, char** argv) {
    // Never a real screen, whatever the environment says.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "test_gui.moc"

// The introduction counts and names the samples of the program directory.
TEST(Introduction, CountsTheSampleProblemsThatShip) {
    struct TCase {
        int Count;
        const char* Sentence;
    } cases[] = {
        {0, "No sample problems come with this copy of the program. "},
        {1, "One sample problem comes with the program, in the file Problem00.txt beside it. "},
        {2, "Two sample problems come with the program, in the files Problem00.txt to "
            "Problem01.txt beside it. "},
        {15, "Fifteen sample problems come with the program, in the files Problem00.txt to "
             "Problem14.txt beside it. "},
    };
    for (const TCase& c : cases) {
        TTempDir dir;
        dir.Write("DigitProblemTables.ini", "");
        dir.Write("notes.txt", "");
        for (int i = 0; i < c.Count; ++i) {
            dir.Write((i < 10 ? "Problem0" : "Problem") + std::to_string(i) + ".txt", "");
        }
        const TLines lines = IntroductionLines(SampleProblems(dir.Dir()));
        const auto said = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with(c.Sentence);
        });
        EXPECT_NE(said, lines.end()) << c.Sentence;
    }
    // What ships beside the built program is what the page says.
    const std::vector<std::string> shipped = SampleProblems(TARNWICK_PROGRAM_DIR);
    ASSERT_FALSE(shipped.empty());
    const TLines lines = IntroductionLines(shipped);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& line) {
                               return line.find("to " + shipped.back() + " beside it") !=
                                      std::string::npos;
                           }),
              lines.end());
    EXPECT_EQ(lines.front(), "Tarnwick "s + Tarnwick::Version);
}

// The example problem of the introduction, solved with the shipped tables,
// gives exactly the number the introduction says it does.
TEST(Introduction, ItsExampleSolvesToTheNumberItStates) {
    std::string example;
    std::string answer;
    for (const std::string& line : IntroductionLines({})) {
        const std::size_t open = line.find("reads: \"");
        const std::size_t here = line.find("(here ");
        if (open != std::string::npos && here != std::string::npos) {
            const std::size_t close = line.find('"', open + 8);
            example = line.substr(open + 8, close - open - 8);
            answer = line.substr(here + 6, line.find(')', here) - here - 6);
        }
    }
    ASSERT_FALSE(example.empty());
    ASSERT_EQ(answer.size(), 6u);

    TTempDir dir;
    const std::string problemPath = dir.Write("intro.txt", example);
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    ASSERT_TRUE(form.LoadTables(std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini"));
    form.TablesLoaded = true;
    form.LoadProblem(problemPath);
    form.Stopfirst = false;
    form.SolvebtnClick();
    EXPECT_TRUE(host.Messages.empty());
    const TLines& shown = form.SentenceDisplayMemo.Lines;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Solution #1"), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Solution #2"), 0);
    const char* const names[] = {"AA", "BB", "CC", "DD", "EE", "FF"};
    TLines expected;
    for (int i = 0; i < 6; ++i) {
        expected.push_back(std::string(names[i]) + "=" + answer[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Tail(shown, 6), expected);
}

TEST_F(GuiTest, WritesAPuzzleOntoTheProblemPageAsANewProblemThatSolves) {
    Dir.Write("DigitProblemTables.ini",
              ReadFile(std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini"));
    const auto window = Open();
    window->show();
    window->WritePuzzleFor({"7", TPuzzleLevel::Easy, 1, 0});
    ASSERT_EQ(Host.Messages.size(), 1u);
    EXPECT_EQ(Host.Messages.back(),
              "No puzzle written for 7: the number must have two to nine digits, the first not 0");
    EXPECT_FALSE(window->ProblemEdited());

    window->WritePuzzleFor({"354681", TPuzzleLevel::Medium, 3, 0});
    const TLines shown = Shown(*window, "problem");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "// Answer 354681.");
    EXPECT_EQ(CurrentPage(*window), "ProblemSheet");
    EXPECT_TRUE(window->ProblemEdited());
    EXPECT_EQ(window->windowTitle().toStdString(), "New problem* - " + Version);
    Click(*window, "Solvebtn");
    EXPECT_EQ(StatusText(*window, "VerdictStatus"), "Solution: 354681; matches the stated answer");
}

// The most work the window's thread may do between two turns of its event
// loop: a quarter of a second, three times that in a build under the
// sanitizers, whose checks make all work some three times slower; there the
// long sides are a quarter as long, too (their memory is the slowest part).
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 MostWorkWithoutTurning = 750;
constexpr int LongSideWords = 8100 / 4;
#else
constexpr qint64 MostWorkWithoutTurning = 250;
constexpr int LongSideWords = 8100;
#endif

// Tables for the freezing inputs: nine digit names, "x equals" opening an
// equation, and the words the cases grow their sides from.
std::string CostlyTables(const std::string& numbers) {
    return "[FirstWords]\nFind=\n[UnNeeded]\nin which=\nthe=\ndigit=\nis=\n"
           "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nfourth=DD\nfifth=EE\nsixth=FF\n"
           "seventh=GG\neighth=HH\nninth=II\n"
           "[Numbers]\nthree=3\n" +
           numbers + "[DigitCount]\nfind a &COUNT digit number=&COUNT\n[OpWords]\n&V equals=&V =\n&V &N less than &V=&V = &V - &N\n&V &N=&V = &N\n";
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The window turns its event loop at least every quarter of a second while
// costly input is read, traced, asked about, searched and shown (its box
// quotes a side short, its trace lines are shown cut), and Stop ends a long
// search at once. A timer notes the longest time the window's thread worked
// between two of its turns, the time from the last turn to the end of the
// command included.
TEST_F(GuiTest, TheWindowKeepsAnsweringThroughCostlyInput) {
    const std::string fiveDigits = "Find a five digit number in which the first digit equals ";
    const struct {
        const char* Title;
        std::string Tables;
        std::string Problem;
        bool Stop;
        bool Asks; // a side cannot be evaluated: the question box is answered Cancel
    } cases[] = {
        {"a phrase the tables grow to megabytes",
         std::string(Tables) + "[Numbers]\nzz=" + std::string(2000, '(') + "\n",
         "Find a five digit number in which the first digit is " + Repeated("zz ", 2000) + "3.",
         false, false},
        {"a nine-digit search whose every candidate is costly",
         CostlyTables("zz=" + Repeated("AA*BB-CC*DD+EE*FF-GG*HH+II-", 40) + "\n"),
         "Find a nine digit number in which the first digit equals " + Repeated("zz ", 50) + "3.",
         true, false},
        {"many stated answers",
         CostlyTables(""),
         "Find a five digit number in which the first digit is three.\n// Answers" +
             [] {
                 std::string answers;
                 for (int n = 10000; n < 100000; ++n) {
                     answers += ' ' + std::to_string(n);
                 }
                 return answers;
             }() +
             ".\n",
         false, false},
        // Sides of 16.6 MB, near the most the tables may add to a problem; a
        // value holds at most 2047 characters.
        {"a long unbalanced side", CostlyTables("zz=" + std::string(2047, '(') + "\n"),
         fiveDigits + Repeated("zz ", LongSideWords) + "3.", false, true},
        {"a long balanced side",
         CostlyTables("zz=" + Repeated("(BB-1)+", 292) + "\n"),
         fiveDigits + Repeated("zz ", LongSideWords) + "3.", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        Dir.Write("DigitProblemTables.ini", c.Tables);
        Dir.Write("Problem00.txt", c.Problem);
        if (c.Asks) {
            Modals.Answers.push_back([](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                box->button(QMessageBox::Cancel)->click();
            });
        }
        const auto window = Open(nullptr);
        window->ProgressDelay = 0;
        window->show();
        // The time the window's thread worked, not the time on the wall: the
        // machine may be busy with other work, which takes turns with this
        // thread but is no wait of the window.
        const auto worked = [] {
            timespec now{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
        };
        const qint64 start = worked();
        qint64 last = start;
        qint64 longest = 0;
        qint64 stoppedAt = -1;
        QTimer beat;
        beat.setInterval(10);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = worked();
            longest = std::max(longest, now - last);
            last = now;
            QProgressDialog* box = ProgressBoxOf(*window);
            if (c.Stop && stoppedAt < 0 && now - start > 500 && box != nullptr &&
                box->labelText() == QStringLiteral("Searching...")) {
                stoppedAt = now;
                box->findChild<QPushButton*>()->click();
            }
        });
        beat.start();
        Click(*window, "Solvebtn");
        const qint64 ended = worked();
        beat.stop();
        longest = std::max(longest, ended - last);
        EXPECT_LT(longest, MostWorkWithoutTurning) << "the event loop waited";
        EXPECT_TRUE(Modals.Answers.empty()) << "no question asked";
        // The box shows the trace lines of megabytes cut; the command keeps them whole.
        qsizetype longestShown = 0;
        const QTextDocument* shown =
            Find<QPlainTextEdit>(*window, "SentenceDisplayMemo")->document();
        for (QTextBlock block = shown->begin(); block.isValid(); block = block.next()) {
            longestShown = std::max(longestShown, block.text().size());
        }
        EXPECT_LT(longestShown, 10100);
        if (c.Stop) {
            ASSERT_GE(stoppedAt, 0) << "no search to stop";
            EXPECT_LT(ended - stoppedAt, MostWorkWithoutTurning) << "Stop took long";
            EXPECT_TRUE(window->Form().LastResult.Problems.at(0).Stopped);
        }
        if (std::getenv("TARNWICK_SHOW_WAITS") != nullptr) {
            std::printf("%s: longest wait %lld ms, command %lld ms\n", c.Title,
                        static_cast<long long>(longest), static_cast<long long>(ended - start));
        }
    }
}
