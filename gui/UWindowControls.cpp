// The controls and pages of the window, made with their names and set at
// their places; the pages grow with the window.
#include "gui/UMainWindow.h"

#include <algorithm>
#include <string>

#include <QCheckBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "commands/UIntroText.h"
#include "commands/UVersion.h"
#include "gui/UQtText.h"
#include "gui/UWindowLook.h"

namespace {
constexpr int CreditLineHeight = 20;
const char* const CreditLine = "Tarnwick - digit problems turned into equations and solved. "
                               "Visit the home page";
// Without a home page set when it was built, the line opens the guide.
const char* const GuideCreditLine = "Tarnwick - digit problems turned into equations and solved. "
                                    "Read the user's guide";

// The labels that name the problem and give the credit were drawn in
// MS Sans Serif. Where it is missing, Arial keeps their widths close (a
// font-matching fallback would pick a wider face).
QFont SansSerifFont() {
    const QString drawnWith = QStringLiteral("MS Sans Serif");
    QFont font(QFontDatabase::hasFamily(drawnWith) ? drawnWith : QStringLiteral("Arial"));
    font.setPixelSize(13);
    return font;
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

void TMainWindow::createControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarnwick ") + QLatin1String(Tarnwick::Version));
    setWindowIcon(ProgramIcon());
    setFont(WindowFont());
    setAutoFillBackground(true);
    setAcceptDrops(true);
    // The drawn layout, its places unchanged, between the menu bar and the
    // status bar.
    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("ClientArea"));

    OpenBtn = MakeButton(Client, "OpenBtn", "Open a case", {8, 56, 89, 25}, OpenKeys());
    Stopfirst = new QCheckBox(QStringLiteral("Stop search at first solution"), Client);
    Stopfirst->setObjectName(QStringLiteral("Stopfirst"));
    Stopfirst->setGeometry(16, 104, 185, 17);
    Stopfirst->setFocusPolicy(Qt::StrongFocus);
    Stopfirst->setChecked(true);
    Solvebtn = MakeButton(Client, "Solvebtn", "Solve it", {16, 136, 89, 25}, SolveKeys());

    Label1 =
        MakeLabel(Client, "Label1", "Variables (AA=First, BB=Second, etc.)", {16, 184, 169, 41});
    Label1->setWordWrap(true);
    NameDisplay = MakeTextBox(Client, "NameDisplay", Qt::ScrollBarAlwaysOn);
    NameDisplay->setGeometry(16, 224, 169, 89);
    NameDisplay->setPlainText(QString());
    NameDisplay->viewport()->installEventFilter(this);

    Label2 = MakeLabel(Client, "Label2", "For debugging", {40, 384, 82, 16});
    FitToText(*Label2, 82);
    LoadIniBtn = MakeButton(Client, "LoadIniBtn", "Load a tables file", {32, 416, 161, 25},
                            LoadTablesKeys());
    LoadIniBtn->setFont(WindowFont());
    BacktestBtn =
        MakeButton(Client, "BacktestBtn", "Backtest all cases", {32, 456, 161, 25}, BacktestKeys());

    ProblemLbl = MakeLabel(Client, "ProblemLbl", "", {216, 32, ProblemLblWidth, 16});
    QFont bold = SansSerifFont();
    bold.setBold(true);
    ProblemLbl->setFont(bold);

    const bool opensGuide = Form1.HomeUrl.starts_with("file:");
    StaticText1 = MakeLabel(Client, "StaticText1", opensGuide ? GuideCreditLine : CreditLine, {});
    QFont credit = bold;
    credit.setUnderline(true);
    StaticText1->setFont(credit);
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
    PageControl1 = new QTabWidget(Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFont(WindowFont());

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    Memo1 = MakeTextBox(TabSheet1, "Memo1", Qt::ScrollBarAlwaysOn);
    // Its paper and the credit line's colour follow the desktop's palette
    // (ApplyColours).
    Memo1->setFont(WindowFont());
    std::string intro;
    for (const std::string& line : IntroductionLines(SampleProblems(Form1.ProgramDir()))) {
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
    connect(problem, &QPlainTextEdit::textChanged, this, [this] {
        ExplainStale = true;
        if (!WritingProblem && !Edited) {
            Edited = true;
            UpdateTitle();
        }
    });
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
    const int outerHeight = OuterHeight + MenuBarHeight() + StatusBarHeight();
    move(area.x() + (area.width() - OuterWidth) / 2, area.y() + (area.height() - outerHeight) / 2);
}

QSize TMainWindow::DrawnSize() const {
    return {ClientSize.width(), ClientSize.height() + MenuBarHeight() + StatusBarHeight()};
}

void TMainWindow::LayOut() {
    // The menu bar grows the window by its height, and so does the status
    // bar: the drawn layout keeps its size between them.
    if (minimumSize() != DrawnSize()) {
        // Smaller than drawn, controls would be cut off; larger, the pages
        // grow.
        setMinimumSize(DrawnSize());
        resize(size().expandedTo(DrawnSize()));
    }
    const int menuHeight = MenuBarHeight();
    const int statusHeight = StatusBarHeight();
    MenuBar->setGeometry(0, 0, width(), menuHeight);
    StatusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    Client->setGeometry(0, menuHeight, width(), height() - menuHeight - statusHeight);
    // The left column and the label keep their places; the pages and the
    // boxes on them take up what the window has grown by.
    const int wider = std::max(0, Client->width() - ClientSize.width());
    const int taller = std::max(0, Client->height() - ClientSize.height());
    PageControl1->setGeometry(208, 64, 577 + wider, 481 + taller);
    problem->setGeometry(56, 48, 473 + wider, 273 + taller);
    SentenceDisplayMemo->setGeometry(16, 16, 537 + wider, 369 + taller);
    ExplainMemo->setGeometry(16, 16, 537 + wider, 369 + taller);
    // The credit line keeps to the bottom edge at the window's full width.
    StaticText1->setGeometry(0, Client->height() - CreditLineHeight, Client->width(),
                             CreditLineHeight);
}

void TMainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}
