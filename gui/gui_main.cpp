// Starts the window program: reads its command line, then the Qt
// application and the main window, whose program directory is the
// directory of this executable, or the installed data directory when the
// tables file is not beside it.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "commands/UDataDirectory.h"
#include "commands/UForm1.h"
#include "commands/UVersion.h"
#include "gui/UMainWindow.h"
#include "gui/UProgramArguments.h"
#include "gui/UQtTranslations.h"

namespace {
constexpr int ExitUsage = 2;
constexpr int ExitNoDisplay = 1;

QtMessageHandler QtHandler = nullptr;

// Qt ends the program with an abort when its platform cannot start (a
// display that is set but cannot be opened); this says so in one line and
// exits instead.
void NoPlatformHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "tarnwick: cannot open the display%s%s; tarnwick-cli works without one\n",
                     display != nullptr ? " " : "", display != nullptr ? display : "");
        std::fflush(stderr);
        std::_Exit(ExitNoDisplay);
    }
    if (QtHandler != nullptr) {
        QtHandler(type, context, text);
    }
}
} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : argc), argv + argc);
    const TProgramArguments arguments = ReadProgramArguments(args);
    switch (arguments.Action) {
    case TProgramArguments::TAction::Help:
        std::cout << GuiUsage();
        return 0;
    case TProgramArguments::TAction::Version:
        std::cout << GuiVersionLine() << '\n' << "Licence: " << Tarnwick::Licence << '\n';
        return 0;
    case TProgramArguments::TAction::UsageError:
        std::cerr << "tarnwick: " << arguments.Error << '\n' << GuiUsage();
        return ExitUsage;
    case TProgramArguments::TAction::Run:
        break;
    }
    if (!HasDisplay(arguments, [](const char* name) -> const char* { return std::getenv(name); })) {
        std::cerr << "tarnwick: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are "
                     "not set); tarnwick-cli works without one\n";
        return ExitNoDisplay;
    }

    QtHandler = qInstallMessageHandler(NoPlatformHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(QtHandler);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationVersion(QString::fromLatin1(Tarnwick::Version));
    QApplication::setDesktopFileName(QStringLiteral("tarnwick"));
    // Qt's own dialogs and buttons in the language of the desktop.
    QTranslator qtTexts;
    InstallQtTranslations(qtTexts, QLocale::system());
    // One font for the window and for every box and dialog it opens.
    QApplication::setFont(WindowFont());
    QApplication::setWindowIcon(ProgramIcon());
    QSettings settings;
    TMainWindow window(DataDirectory(), nullptr, &settings);
    window.show();
    if (arguments.File) {
        window.OpenPath(*arguments.File);
    }
    return QApplication::exec();
}
