// The font, the icon and the colours of the window.
#include "gui/UWindowLook.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>

#include "commands/UKeep.h"
#include "gui/UMainWindow.h"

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

void FitToText(QLabel& label, int drawnWidth) {
    label.resize(std::max(drawnWidth, label.sizeHint().width()), label.height());
}

namespace {
constexpr int Memo1Color = 14548991; // pale yellow
} // namespace

bool IsLightPalette(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() >= palette.color(QPalette::Text).lightness();
}

QColor IntroductionPaper(const QPalette& palette) {
    const QColor pale = ColorFromValue(Memo1Color);
    if (IsLightPalette(palette)) {
        return pale;
    }
    // A fifth of the yellow into the dark ground: still the Introduction's
    // paper, and the light text stays readable on it.
    const QColor base = palette.color(QPalette::Base);
    const auto mix = [](int dark, int light) { return (dark * 4 + light) / 5; };
    return QColor(mix(base.red(), pale.red()), mix(base.green(), pale.green()),
                  mix(base.blue(), pale.blue()));
}

void TMainWindow::ApplyColours() {
    if (ApplyingColours) {
        return;
    }
    const TKeep applying(ApplyingColours, true);
    const QPalette desktop = QApplication::palette();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, desktop.color(QPalette::Button));
    setPalette(colours);
    QPalette paper = Memo1->palette();
    paper.setColor(QPalette::Base, IntroductionPaper(desktop));
    paper.setColor(QPalette::Text, desktop.color(QPalette::Text));
    Memo1->setPalette(paper);
    // The credit line is a link, in the colour the desktop gives links.
    QPalette link = StaticText1->palette();
    link.setColor(QPalette::WindowText, desktop.color(QPalette::Link));
    StaticText1->setPalette(link);
}

void TMainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange ||
        event->type() == QEvent::PaletteChange) {
        ApplyColours();
    }
}
