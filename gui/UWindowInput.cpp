// What the user does besides clicking a button: the keys that press the
// buttons, Return on a button, a click on the credit line, and files
// dropped on the window.
#include "gui/UMainWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "gui/UQtText.h"

// The keys of the commands are those of their menu actions (UWindowMenus.cpp).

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
QList<QKeySequence> TMainWindow::SaveKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_S)};
}
QList<QKeySequence> TMainWindow::SaveAsKeys() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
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
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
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

// A dropped file is opened, never moved: the drop is taken as a copy,
// whatever the source proposed.
void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesDrop(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void TMainWindow::dropEvent(QDropEvent* event) {
    if (!TakesDrop(event->mimeData())) {
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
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
        OpenPath(*tables);
    }
    if (problemFile) {
        OpenPath(*problemFile);
    }
}
