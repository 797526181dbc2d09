// The main window: builds the controls with their names and places, and
// carries the window elements between the widgets and TForm1.
#include "gui/UMainWindow.h"

#include <algorithm>
#include <exception>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "commands/UIntroText.h"
#include "commands/UKeep.h"
#include "gui/UQtText.h"

namespace {
constexpr int Memo1Color = 14548991; // pale yellow
constexpr int ProblemLblWidth = 214;
constexpr int CreditLineHeight = 20;
const char* const CreditLine = "Tarnwick - digit problems turned into equations and solved. "
                               "Visit the home page";
// Without a home page set when it was built, the line opens the guide.
const char* const GuideCreditLine = "Tarnwick - digit problems turned into equations and solved. "
                                    "Read the user's guide";
const char* const UnknownFault = "An unexpected fault ended the command";

// A run of characters without a blank longer than this makes its box wrap
// anywhere rather than at word boundaries (see LongestRunWithoutBlank).
constexpr qsizetype LongRun = 1000;
// While a long command runs, the window answers the user this often.
constexpr qint64 PumpInterval = 30; // milliseconds

// The labels that name the problem and give the credit were drawn in
// MS Sans Serif. Where it is missing, Arial keeps their widths close (a
// font-matching fallback would pick a wider face).
QFont SansSerifFont() {
    const QString drawnWith = QStringLiteral("MS Sans Serif");
    QFont font(QFontDatabase::hasFamily(drawnWith) ? drawnWith : QStringLiteral("Arial"));
    font.setPixelSize(13);
    return font;
}

// Text larger than this (in bytes) goes into the problem box only once
// the window is on the screen.
constexpr std::size_t LaidOutAtShow = 256 * 1024;

std::size_t TextSize(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 1;
    }
    return size;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    joined.reserve(TextSize(lines));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            joined.push_back('\n');
        }
        joined += lines[i];
    }
    return joined;
}

// A document of half a million blocks takes seconds to fill, one of a few
// thousand a moment. So a box of many lines holds them in groups, one
// block each, its lines kept apart by line separators; reading it back
// splits them again. Text that holds a line separator of its own is
// written line by line, so that it comes back as it was.
constexpr std::size_t GroupAbove = 4096; // lines
constexpr qsizetype LinesPerBlock = 64;

bool GroupInto(QString& text) {
    if (text.contains(QChar::LineSeparator)) {
        return false;
    }
    qsizetype line = 0;
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') && ++line % LinesPerBlock != 0) {
            c = QChar::LineSeparator;
        }
    }
    return true;
}

// The lines of a text box as the user left them, in the form the box was
// written in. The blocks' own text is taken, not toPlainText(), which would
// turn a no-break space into a space.
std::vector<std::string> LinesOf(const QPlainTextEdit& box, const TBoxState& state) {
    std::vector<std::string> lines;
    const QTextDocument* document = box.document();
    if (document->isEmpty()) {
        return lines;
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!state.Grouped) {
            lines.push_back(FromQt(block.text(), state.Form));
            continue;
        }
        for (const QString& line : block.text().split(QChar::LineSeparator)) {
            lines.push_back(FromQt(line, state.Form));
        }
    }
    return lines;
}

// Writes lines to a box, in one piece, unless it already shows them
// untouched.
bool WriteLines(QPlainTextEdit& box, const std::vector<std::string>& lines, TBoxState& state) {
    if (lines == state.Lines && !box.document()->isModified()) {
        return false;
    }
    const std::string joined = JoinLines(lines);
    state.Form = TextFormOf(joined);
    QString text = ToQt(joined, state.Form);
    box.setWordWrapMode(LongestRunWithoutBlank(text) > LongRun
                            ? QTextOption::WrapAnywhere
                            : QTextOption::WrapAtWordBoundaryOrAnywhere);
    state.Grouped = lines.size() > GroupAbove && GroupInto(text);
    box.setPlainText(text);
    state.Lines = lines;
    return true;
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

std::string PathOf(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// A label without a fixed size is as wide as its text, and never narrower
// than the layout drew it, so a font a little wider than the one of the
// layout, or a long file name, is not cut off.
void FitToText(QLabel& label, int drawnWidth) {
    label.resize(std::max(drawnWidth, label.sizeHint().width()), label.height());
}

QPlainTextEdit* MakeTextBox(QWidget* parent, const char* name, Qt::ScrollBarPolicy vertical) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(vertical);
    // Tab moves on to the next control, as in the other boxes of a form.
    box->setTabChangesFocus(true);
    return box;
}

// A button whose tooltip names its keyboard shortcuts.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, QRect place,
                        const QList<QKeySequence>& keys = {}) {
    auto* button = new QPushButton(QLatin1String(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    if (!keys.isEmpty()) {
        QStringList names;
        for (const QKeySequence& key : keys) {
            names << key.toString(QKeySequence::NativeText);
        }
        button->setToolTip(QLatin1String(text) + QStringLiteral(" (") +
                           names.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect place) {
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}
} // namespace

QFont WindowFont() {
    // Arial where it is installed or aliased (Liberation Sans has the same
    // metrics), at the 13-pixel height the layout was drawn with.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    return font;
}

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/tarnwick.svg"));
}

QColor ColorFromValue(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QStringList NameFiltersOf(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string::npos ? filter.size() : bar;
        parts.push_back(filter.substr(start, end - start));
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    QStringList filters;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const bool hasPattern = i + 1 < parts.size();
        if (parts[i].empty() && !hasPattern) {
            break; // nothing after a trailing "|"
        }
        QString patterns = hasPattern ? ToQt(parts[i + 1]) : QString();
        // Patterns are separated by ";" in the stored form and by blanks
        // here, and "*.*" means every file, also those without a dot.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QStringList each = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString& pattern : each) {
            if (pattern == QLatin1String("*.*")) {
                pattern = QStringLiteral("*");
            }
        }
        if (each.isEmpty()) {
            each << QStringLiteral("*");
        }
        filters << ToQt(parts[i]) + QStringLiteral(" (") + each.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

std::unique_ptr<QFileDialog> MakeOpenDialog(const TOpenDialogSettings& settings, QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, ToQt(settings.Title),
                                                QFile::decodeName(settings.InitialDir.c_str()));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The loaders report a missing file themselves.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(NameFiltersOf(settings.Filter));
    dialog->setDefaultSuffix(ToQt(settings.DefaultExt));
    // A dialog is a window of its own and takes no font from its parent.
    dialog->setFont(WindowFont());
    return dialog;
}

std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, bool confirm,
                                            QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setFont(WindowFont());
    box->setTextFormat(Qt::PlainText);
    box->setText(ToQt(text));
    if (confirm) {
        box->setWindowTitle(QStringLiteral("Confirm"));
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Cancel);
    } else {
        box->setWindowTitle(QStringLiteral("Tarnwick"));
        box->setStandardButtons(QMessageBox::Ok);
    }
    return box;
}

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

void TMainWindow::createControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarnwick Version 2"));
    setWindowIcon(ProgramIcon());
    setFont(WindowFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    resize(ClientSize);
    // Smaller than drawn, controls would be cut off; larger, the pages grow.
    setMinimumSize(ClientSize);
    setAcceptDrops(true);

    OpenBtn = MakeButton(this, "OpenBtn", "Open a case", {8, 56, 89, 25}, OpenKeys());
    Stopfirst = new QCheckBox(QStringLiteral("Stop search at first solution"), this);
    Stopfirst->setObjectName(QStringLiteral("Stopfirst"));
    Stopfirst->setGeometry(16, 104, 185, 17);
    Stopfirst->setFocusPolicy(Qt::StrongFocus);
    Stopfirst->setChecked(true);
    Solvebtn = MakeButton(this, "Solvebtn", "Solve it", {16, 136, 89, 25}, SolveKeys());

    Label1 = MakeLabel(this, "Label1", "Variables (AA=First, BB=Second, etc.)", {16, 184, 169, 41});
    Label1->setWordWrap(true);
    NameDisplay = MakeTextBox(this, "NameDisplay", Qt::ScrollBarAlwaysOn);
    NameDisplay->setGeometry(16, 224, 169, 89);
    NameDisplay->setPlainText(QString());
    NameDisplay->viewport()->installEventFilter(this);

    Label2 = MakeLabel(this, "Label2", "For debugging", {40, 384, 82, 16});
    FitToText(*Label2, 82);
    LoadIniBtn =
        MakeButton(this, "LoadIniBtn", "Load a tables file", {32, 416, 161, 25}, LoadTablesKeys());
    LoadIniBtn->setFont(WindowFont());
    BacktestBtn =
        MakeButton(this, "BacktestBtn", "Backtest all cases", {32, 456, 161, 25}, BacktestKeys());

    ProblemLbl = MakeLabel(this, "ProblemLbl", "", {216, 32, ProblemLblWidth, 16});
    QFont bold = SansSerifFont();
    bold.setBold(true);
    ProblemLbl->setFont(bold);

    const bool opensGuide = Form1.HomeUrl.starts_with("file:");
    StaticText1 = MakeLabel(this, "StaticText1", opensGuide ? GuideCreditLine : CreditLine, {});
    QFont credit = bold;
    credit.setUnderline(true);
    StaticText1->setFont(credit);
    QPalette link = StaticText1->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    StaticText1->setPalette(link);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setCursor(Qt::PointingHandCursor);
    StaticText1->setFocusPolicy(Qt::NoFocus);
    StaticText1->installEventFilter(this);

    for (QPushButton* button : {OpenBtn, Solvebtn, LoadIniBtn, BacktestBtn}) {
        button->installEventFilter(this); // Return and Enter press it
    }
    connect(OpenBtn, &QPushButton::clicked, this, &TMainWindow::OpenCase);
    connect(Solvebtn, &QPushButton::clicked, this, &TMainWindow::Solve);
    connect(LoadIniBtn, &QPushButton::clicked, this, &TMainWindow::LoadTablesFile);
    connect(BacktestBtn, &QPushButton::clicked, this, &TMainWindow::BacktestAllCases);
}

void TMainWindow::createPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFont(WindowFont());

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    Memo1 = MakeTextBox(TabSheet1, "Memo1", Qt::ScrollBarAlwaysOn);
    QPalette paper = Memo1->palette();
    paper.setColor(QPalette::Base, ColorFromValue(Memo1Color));
    Memo1->setPalette(paper);
    Memo1->setFont(WindowFont());
    std::string intro;
    for (const std::string& line : IntroductionLines()) {
        intro += line;
        intro.push_back('\n');
    }
    Memo1->setPlainText(ToQt(intro));
    auto* fill = new QVBoxLayout(TabSheet1);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Memo1);

    ProblemSheet = new QWidget;
    ProblemSheet->setObjectName(QStringLiteral("ProblemSheet"));
    problem = MakeTextBox(ProblemSheet, "problem", Qt::ScrollBarAlwaysOff);

    ParseSheet = new QWidget;
    ParseSheet->setObjectName(QStringLiteral("ParseSheet"));
    SentenceDisplayMemo = MakeTextBox(ParseSheet, "SentenceDisplayMemo", Qt::ScrollBarAlwaysOn);

    ExplainSheet = new QWidget;
    ExplainSheet->setObjectName(QStringLiteral("ExplainSheet"));
    ExplainMemo = MakeTextBox(ExplainSheet, "ExplainMemo", Qt::ScrollBarAlwaysOn);
    ExplainMemo->setReadOnly(true);

    PageControl1->addTab(TabSheet1, QStringLiteral("Introduction"));
    PageControl1->addTab(ProblemSheet, QStringLiteral("Problem"));
    PageControl1->addTab(ParseSheet, QStringLiteral("Parsed results"));
    PageControl1->addTab(ExplainSheet, QStringLiteral("Explain"));
    // The explanation costs a parse pass of its own, so it is made when
    // the page is looked at, and again only after something changed.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { RefreshExplain(); });
    for (QPlainTextEdit* box : {Memo1, problem, SentenceDisplayMemo, ExplainMemo}) {
        box->viewport()->installEventFilter(this);
    }
    connect(problem, &QPlainTextEdit::textChanged, this, [this] { ExplainStale = true; });
}

void TMainWindow::createShortcuts() {
    const auto bind = [this](const QList<QKeySequence>& keys, void (TMainWindow::*slot)()) {
        for (const QKeySequence& key : keys) {
            connect(new QShortcut(key, this), &QShortcut::activated, this, slot);
        }
    };
    bind(OpenKeys(), &TMainWindow::OpenCase);
    bind(SolveKeys(), &TMainWindow::Solve);
    bind(LoadTablesKeys(), &TMainWindow::LoadTablesFile);
    bind(BacktestKeys(), &TMainWindow::BacktestAllCases);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this,
            &QWidget::close);
}

QList<QKeySequence> TMainWindow::OpenKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_O)};
}
QList<QKeySequence> TMainWindow::SolveKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_F5)};
}
QList<QKeySequence> TMainWindow::LoadTablesKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_L)};
}
QList<QKeySequence> TMainWindow::BacktestKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_B)};
}

void TMainWindow::setTabOrders() {
    // The boxes of the pages come right after the pages' tabs, and only the
    // one on the page shown can take the focus.
    QWidget* const chain[] = {OpenBtn,    Solvebtn,    PageControl1, NameDisplay,
                              LoadIniBtn, BacktestBtn, Stopfirst};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
        setTabOrder(chain[i], chain[i + 1]);
    }
}

void TMainWindow::CentreOnScreen() {
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr) {
        return;
    }
    const QRect area = shown->availableGeometry();
    move(area.x() + (area.width() - OuterWidth) / 2, area.y() + (area.height() - OuterHeight) / 2);
}

void TMainWindow::LayOut() {
    // The left column and the label keep their places; the pages and the
    // boxes on them take up what the window has grown by.
    const int wider = std::max(0, width() - ClientSize.width());
    const int taller = std::max(0, height() - ClientSize.height());
    PageControl1->setGeometry(208, 64, 577 + wider, 481 + taller);
    problem->setGeometry(56, 48, 473 + wider, 273 + taller);
    SentenceDisplayMemo->setGeometry(16, 16, 537 + wider, 369 + taller);
    ExplainMemo->setGeometry(16, 16, 537 + wider, 369 + taller);
    // The credit line keeps to the bottom edge at the window's full width.
    StaticText1->setGeometry(0, height() - CreditLineHeight, width(), CreditLineHeight);
}

void TMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    WriteLines(*problem, Form1.problem.Lines, ShownProblem);
}

void TMainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StaticText1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            StaticText1->rect().contains(mouse->position().toPoint())) {
            VisitHomePage();
            return true;
        }
    }
    // A text box would take a dropped file as its name in text; a problem
    // or tables file dropped anywhere on the window opens instead.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (TakesDrop(drag->mimeData())) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (TakesDrop(drop->mimeData())) {
            dropEvent(drop);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (button != nullptr && !key->isAutoRepeat() &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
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

// A problem file dropped on the window opens as through "Open a case", a
// tables file loads as through "Load a tables file".
namespace {
enum class TDropKind { None, Problem, Tables };

TDropKind DropKindOf(const QUrl& url) {
    if (!url.isLocalFile()) {
        return TDropKind::None;
    }
    const QString suffix = QFileInfo(url.toLocalFile()).suffix();
    if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        return TDropKind::Problem;
    }
    if (suffix.compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0) {
        return TDropKind::Tables;
    }
    return TDropKind::None;
}
} // namespace

bool TMainWindow::TakesDrop(const QMimeData* data) const {
    if (Running || data == nullptr || !data->hasUrls()) {
        return false;
    }
    for (const QUrl& url : data->urls()) {
        if (DropKindOf(url) != TDropKind::None) {
            return true;
        }
    }
    return false;
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesDrop(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TMainWindow::dropEvent(QDropEvent* event) {
    if (!TakesDrop(event->mimeData())) {
        return;
    }
    event->acceptProposedAction();
    std::optional<std::string> tables;
    std::optional<std::string> problemFile;
    for (const QUrl& url : event->mimeData()->urls()) {
        const TDropKind kind = DropKindOf(url);
        if (kind == TDropKind::Tables && !tables) {
            tables = PathOf(url.toLocalFile());
        } else if (kind == TDropKind::Problem && !problemFile) {
            problemFile = PathOf(url.toLocalFile());
        }
    }
    // Tables first, so that a problem dropped with them is read by them.
    if (tables) {
        RunWithChosenFile([this] { Form1.LoadIniBtnClick(); }, *tables);
    }
    if (problemFile) {
        RunWithChosenFile([this] { Form1.OpenBtnClick(); }, *problemFile);
    }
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
    std::vector<std::string> lines{report.Summary};
    if (!report.Fault.empty()) {
        lines.push_back("The parse ended at a fault: " + report.Fault);
    }
    if (!report.Lines.empty()) {
        lines.emplace_back();
        lines.insert(lines.end(), report.Lines.begin(), report.Lines.end());
    }
    WriteLines(*ExplainMemo, lines, ShownExplain);
}

void TMainWindow::ReportFault(const std::string& text) {
    try {
        CopyElementsOut();
        ShowMessage(text);
    } catch (...) {
        // A slot must not let anything escape into the event loop.
    }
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
        WriteLines(*problem, Form1.problem.Lines, ShownProblem);
    }
    WriteLines(*NameDisplay, VariableLines(Form1.LastResult), ShownNames);
    problem->setVisible(Form1.problem.Visible);
    if (WriteLines(*SentenceDisplayMemo, Form1.SentenceDisplayMemo.Lines, ShownDisplay)) {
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

void TMainWindow::ShowMessage(const std::string& text) {
    if (QuietBoxes) {
        return;
    }
    if (Prompter != nullptr) {
        Prompter->ShowMessage(text);
        return;
    }
    MakeMessageBox(text, false, this)->exec();
}

bool TMainWindow::Confirm(const std::string& text) {
    if (Prompter != nullptr) {
        return Prompter->Confirm(text);
    }
    return MakeMessageBox(text, true, this)->exec() == QMessageBox::Ok;
}

void TMainWindow::SetBusyCursor(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++BusyDepth;
    } else if (BusyDepth > 0) {
        QApplication::restoreOverrideCursor();
        --BusyDepth;
    }
}

std::optional<std::string> TMainWindow::RunOpenDialog(const TOpenDialogSettings& dialog) {
    if (ChosenFile) {
        // A dropped file stands for what the user would choose.
        std::optional<std::string> chosen = std::move(ChosenFile);
        ChosenFile.reset();
        return chosen;
    }
    if (Prompter != nullptr) {
        return Prompter->RunOpenDialog(dialog);
    }
    const std::unique_ptr<QFileDialog> chooser = MakeOpenDialog(dialog, this);
    if (chooser->exec() != QDialog::Accepted || chooser->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return PathOf(chooser->selectedFiles().first());
}

void TMainWindow::OpenUrl(const std::string& url) {
    // Without a browser the request fails quietly, which is all it should do.
    QDesktopServices::openUrl(QUrl(ToQt(url)));
}

void TMainWindow::ElementsChanged() {
    CopyElementsOut();
}

bool TMainWindow::Progress(const std::string& task, std::int64_t done, std::int64_t total) {
    if (!CommandClock.isValid()) {
        CommandClock.start(); // a report from outside any command
    }
    const qint64 now = CommandClock.elapsed();
    // A short command never flashes a box.
    bool shownNow = false;
    if (ProgressBox == nullptr && now >= ProgressDelay && !StopRequested) {
        shownNow = true;
        ProgressBox = std::make_unique<QProgressDialog>(this);
        ProgressBox->setObjectName(QStringLiteral("ProgressBox"));
        ProgressBox->setWindowTitle(QStringLiteral("Tarnwick"));
        ProgressBox->setFont(WindowFont());
        ProgressBox->setCancelButtonText(QStringLiteral("Stop"));
        // Not modal: the window stays usable to read and scroll while the
        // command runs, and RunHandler turns away a second command.
        ProgressBox->setWindowModality(Qt::NonModal);
        ProgressBox->setAutoClose(false);
        ProgressBox->setAutoReset(false);
        ProgressBox->setMinimumDuration(0);
        ProgressBox->setMinimumWidth(300);
        connect(ProgressBox.get(), &QProgressDialog::canceled, this,
                [this] { StopRequested = true; });
        ProgressBox->show();
        // The command writes the problem box back when it ends, so what
        // was typed meanwhile would be lost.
        problem->setReadOnly(true);
    }
    if (ProgressBox != nullptr && !StopRequested) {
        ProgressBox->setLabelText(ToQt(task) + QStringLiteral("..."));
        if (total > 0) {
            const std::int64_t part = std::clamp<std::int64_t>(done, 0, total);
            ProgressBox->setRange(0, 1000);
            ProgressBox->setValue(static_cast<int>(part * 1000 / total));
        } else {
            ProgressBox->setRange(0, 0); // how much is left is not known
        }
    }
    if (shownNow || now - LastPump >= PumpInterval || LastPump == 0) {
        LastPump = std::max<qint64>(now, 1);
        QApplication::processEvents();
    }
    return !StopRequested;
}
