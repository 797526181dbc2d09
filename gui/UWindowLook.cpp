// The font, the icon and the colours of the window.
#include "gui/UWindowLook.h"

#include <algorithm>

#include <QLabel>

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
