// The window elements carried between the widgets and TForm1: copied in
// before a command, out after it and at each change, and the Explain page
// filled when it is looked at.
#include "gui/UMainWindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>

#include "commands/UKeep.h"
#include "gui/UQtText.h"
#include "gui/UTextBoxes.h"
#include "gui/UWindowLook.h"

namespace {
// Text larger than this (in bytes) goes into the problem box only once
// the window is on the screen.
constexpr std::size_t LaidOutAtShow = 256 * 1024;

// A display line longer than this is shown cut: the tables may grow one
// phrase to megabytes, and a box laying out three such lines of its trace
// took seconds. The command's lines, and the command line, keep it whole.
constexpr std::size_t ShownLineLimit = 10000;

// The display lines as the box shows them, the same list when none is long.
const std::vector<std::string>& ShownDisplayLines(const std::vector<std::string>& lines,
                                                  std::vector<std::string>& cut) {
    const auto isLong = [](const std::string& line) { return line.size() > ShownLineLimit; };
    if (std::none_of(lines.begin(), lines.end(), isLong)) {
        return lines;
    }
    cut.reserve(lines.size());
    for (const std::string& line : lines) {
        if (!isLong(line)) {
            cut.push_back(line);
            continue;
        }
        // Never inside a character of UTF-8.
        std::size_t end = ShownLineLimit;
        while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) {
            --end;
        }
        cut.push_back(line.substr(0, end) + "... (" + std::to_string(line.size() - end) +
                      " more characters)");
    }
    return cut;
}

// What the Variables box shows: the problem's names, each with its digit
// in the first solution when there is one.
std::vector<std::string> VariableLines(const TCommandResult& result) {
    std::vector<std::string> lines;
    if (result.Problems.empty()) {
        return lines;
    }
    const TProblemResult& last = result.Problems.back();
    const std::string first = last.Solutions.empty() ? std::string() : last.Solutions.front();
    for (std::size_t i = 0; i < last.Names.size(); ++i) {
        lines.push_back(i < first.size() ? last.Names[i] + "=" + first[i] : last.Names[i]);
    }
    return lines;
}
} // namespace

void TMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const TKeep writing(WritingProblem, true);
    WriteLines(*problem, Form1.problem.Lines, ShownProblem);
}

void TMainWindow::RefreshExplain() {
    if (!ExplainStale || Running || PageControl1->currentWidget() != ExplainSheet) {
        return;
    }
    ExplainStale = false;
    TExplainReport report;
    {
        const TKeep explaining(Explaining, true);
        RunHandler([this, &report] {
            // A fault of the parse goes on the page; the command that met
            // it has already shown it in a box.
            const TKeep quiet(QuietBoxes, true);
            report = Form1.ExplainProblem();
        });
    }
    WriteLines(*ExplainMemo, ExplainPageLines(report), ShownExplain);
}

void TMainWindow::CopyElementsIn() {
    if (problem->document()->isModified()) {
        Form1.problem.Lines = LinesOf(*problem, ShownProblem);
        ShownProblem.Lines = Form1.problem.Lines;
        problem->document()->setModified(false);
    }
    Form1.Stopfirst = Stopfirst->isChecked();
    // The user may have chosen another tab since the last command. The
    // Explain page goes with the results it explains.
    const QWidget* page = PageControl1->currentWidget();
    if (page == ProblemSheet) {
        Form1.PageControl1 = TPage::Problem;
    } else if (page == ParseSheet || page == ExplainSheet) {
        Form1.PageControl1 = TPage::ParsedResults;
    } else {
        Form1.PageControl1 = TPage::Introduction;
    }
}

void TMainWindow::CopyElementsOut() {
    // A box lays its text out when written and again when it first gets
    // its size on the screen; a large problem loaded at start-up waits for
    // that, so that it is laid out once.
    if (isVisible() || TextSize(Form1.problem.Lines) <= LaidOutAtShow) {
        const TKeep writing(WritingProblem, true);
        WriteLines(*problem, Form1.problem.Lines, ShownProblem);
    }
    WriteLines(*NameDisplay, VariableLines(Form1.LastResult), ShownNames);
    problem->setVisible(Form1.problem.Visible);
    std::vector<std::string> cut;
    if (WriteLines(*SentenceDisplayMemo, ShownDisplayLines(Form1.SentenceDisplayMemo.Lines, cut),
                   ShownDisplay)) {
        // Lines are added at the end, and the end is what stays in view.
        SentenceDisplayMemo->moveCursor(QTextCursor::End);
        SentenceDisplayMemo->ensureCursorVisible();
    }
    ProblemLbl->setText(ToQt(Form1.ProblemLbl));
    FitToText(*ProblemLbl, ProblemLblWidth);
    switch (Form1.PageControl1) {
    case TPage::Introduction:
        PageControl1->setCurrentWidget(TabSheet1);
        break;
    case TPage::Problem:
        PageControl1->setCurrentWidget(ProblemSheet);
        break;
    case TPage::ParsedResults:
        if (PageControl1->currentWidget() != ExplainSheet) {
            PageControl1->setCurrentWidget(ParseSheet);
        }
        break;
    }
}
