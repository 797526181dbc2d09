// The progress of a long command: a box that appears only after a moment,
// with a Stop button, while the window goes on answering the user.
#include "gui/UMainWindow.h"

#include <algorithm>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressDialog>

#include "gui/UQtText.h"
#include "gui/UWindowLook.h"

namespace {
// While a long command runs, the window answers the user this often.
constexpr qint64 PumpInterval = 30; // milliseconds
} // namespace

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
