// The boxes and dialogs of the window, and the window's answers to the
// form's requests for them: a box, a confirmation, the busy cursor, an open
// dialog, the shell's open action, a repaint.
#include "gui/UWindowDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "gui/UMainWindow.h"
#include "gui/UQtText.h"
#include "gui/UWindowLook.h"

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
