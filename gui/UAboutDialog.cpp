/*
 * Puts the build's version and licence and the guide's path into one text, and that text into a
 * message box handed back unshown.
 */
#include "gui/UAboutDialog.h"

#include <QMessageBox>

#include "commands/UShownName.h"
#include "commands/UVersion.h"
#include "gui/UQtText.h"
#include "gui/UWindowLook.h"

std::string AboutText(const std::string& guidePath) {
    return std::string("Tarnwick ") + Tarnwick::Version +
           "\n\nTurns word problems about the digits of a number into equations over the "
           "digits, and searches all numbers of the stated length for those that meet every "
           "clause.\n\nLicence: " +
           Tarnwick::Licence + "\n\nUser's guide: " + ShownName(guidePath);
}

std::unique_ptr<QMessageBox> MakeAboutBox(const std::string& guidePath, QWidget* parent) {
    // The parent would delete this box too, so the returned pointer must be gone before the parent
    // is.
    auto box = std::make_unique<QMessageBox>(parent);
    box->setObjectName(QStringLiteral("AboutBox"));
    box->setWindowTitle(QStringLiteral("About Tarnwick"));
    box->setIconPixmap(ProgramIcon().pixmap(64, 64));
    // Otherwise Qt guesses the format, and text resembling markup would lose its line breaks.
    box->setTextFormat(Qt::PlainText);
    box->setText(ToQt(AboutText(guidePath)));
    box->setStandardButtons(QMessageBox::Ok);
    box->setFont(WindowFont());
    return box;
}
