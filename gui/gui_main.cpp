// Starts the window program: the Qt application and the main window, whose
// program directory is the directory of this executable.
#include <QApplication>

#include "commands/UForm1.h"
#include "gui/UMainWindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QApplication::setDesktopFileName(QStringLiteral("tarnwick"));
    // One font for the window and for every box and dialog it opens.
    QApplication::setFont(WindowFont());
    QApplication::setWindowIcon(ProgramIcon());
    TMainWindow window(ExecutableDirectory());
    window.show();
    return QApplication::exec();
}
