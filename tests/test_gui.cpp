// The window on the offscreen platform: every button clicked with QTest,
// boxes and dialogs answered by a script, and what the window then shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "app/UIntroText.h"
#include "app/UMainWindow.h"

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

TEST_F(GuiTest, BacktestsThenACancelledOpenKeepsTheProblemHidden) {
    WriteData(SevenSolutions);
    Dir.Write("Problem01.txt", NoSolution);
    const auto window = Open();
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
    EXPECT_TRUE(Find<QPlainTextEdit>(*window, "problem")->isHidden());
    EXPECT_TRUE(Host.Messages.empty());

    Click(*window, "OpenBtn"); // the scripted dialog is cancelled
    EXPECT_EQ(Host.Dialogs.size(), 1u);
    EXPECT_FALSE(window->Form().BatchMode);
    EXPECT_TRUE(Find<QPlainTextEdit>(*window, "problem")->isHidden());
    EXPECT_EQ(Shown(*window, "SentenceDisplayMemo"), shown);

    Host.DialogAnswers.push_back(Dir.File("Problem00.txt"));
    Click(*window, "OpenBtn");
    EXPECT_FALSE(Find<QPlainTextEdit>(*window, "problem")->isHidden());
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
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarnwick Version 2"));
    EXPECT_EQ(window->size(), QSize(810, 586));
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
    ASSERT_EQ(pages->count(), 3);
    const char* tabs[][2] = {{"TabSheet1", "Introduction"},
                             {"ProblemSheet", "Problem"},
                             {"ParseSheet", "Parsed results"}};
    for (int i = 0; i < 3; ++i) {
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
    EXPECT_EQ(TLines(intro.begin(), intro.begin() + static_cast<long>(IntroductionLines().size())),
              IntroductionLines());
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
    window->resize(900, 700);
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

int main(int argc, char** argv) {
    // Never a real screen, whatever the environment says.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "test_gui.moc"

// The example problem of the introduction, solved with the shipped tables,
// gives exactly the number the introduction says it does.
TEST(Introduction, ItsExampleSolvesToTheNumberItStates) {
    std::string example;
    std::string answer;
    for (const std::string& line : IntroductionLines()) {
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
