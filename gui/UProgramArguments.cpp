/*
 * Turns the command-line words into one record: an action, a file and a Qt platform, or an error
 * text. Words are read left to right, and the first help, version or fault ends the reading. Qt's
 * own options are recognised and stepped over, so that their values are not taken for the file.
 * HasDisplay later combines the platform found here with the environment.
 */
#include "gui/UProgramArguments.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "commands/UVersion.h"

namespace {
// Qt options that take a value, and those that stand alone.
constexpr std::array<std::string_view, 14> QtValueOptions = {
    "-platform",        "-platformpluginpath",
    "-platformtheme",   "-plugin",
    "-qwindowgeometry", "-qwindowtitle",
    "-qwindowicon",     "-style",
    "-stylesheet",      "-display",
    "-geometry",        "-name",
    "-title",           "-session"};
constexpr std::array<std::string_view, 5> QtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                     "-dograb", "-sync"};

template <std::size_t N>
bool IsOneOf(std::string_view arg, const std::array<std::string_view, N>& set) {
    return std::find(set.begin(), set.end(), arg) != set.end();
}

// "--style=fusion" as well as "-style fusion".
std::string_view OptionName(std::string_view arg) {
    // Dropping one dash makes "--style=fusion" match the table's "-style"; without an '=' the
    // whole word is kept. The result points into the caller's text and must not outlive it.
    if (arg.starts_with("--")) {
        arg.remove_prefix(1);
    }
    return arg.substr(0, arg.find('='));
}

// Starts from a fresh record, so a file or platform read before the fault is dropped.
TProgramArguments Fail(std::string error) {
    TProgramArguments arguments;
    arguments.Action = TProgramArguments::TAction::UsageError;
    arguments.Error = std::move(error);
    return arguments;
}
} // namespace

TProgramArguments ReadProgramArguments(const std::vector<std::string>& args) {
    TProgramArguments arguments;
    bool optionsEnded = false;
    // Starts at 0, so the program's own name must not be among the words.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" counts as a file, and so does "-a.txt" once "--" has been read.
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "--help" || arg == "-h") {
                arguments.Action = TProgramArguments::TAction::Help;
                return arguments;
            } else if (arg == "--version" || arg == "-v") {
                arguments.Action = TProgramArguments::TAction::Version;
                return arguments;
            } else if (const std::string_view name = OptionName(arg);
                       IsOneOf(name, QtValueOptions)) {
                std::string value;
                if (arg.find('=') != std::string::npos) {
                    // Cut at the first '=', so "-title=a=b" gives "a=b".
                    value = arg.substr(arg.find('=') + 1);
                } else if (i + 1 < args.size()) {
                    // The next word is taken whatever it looks like: in "-style --help" the value
                    // is "--help" and no help is shown.
                    value = args[++i];
                } else {
                    return Fail("option '" + arg + "' needs a value");
                }
                // Other values are read only to step over them; a later -platform replaces an
                // earlier one.
                if (name == "-platform") {
                    arguments.Platform = value;
                }
            } else if (!IsOneOf(OptionName(arg), QtFlags)) {
                return Fail("unknown option '" + arg + "'");
            }
            continue;
        }
        if (arguments.File) {
            return Fail("one file at a time");
        }
        arguments.File = arg;
    }
    return arguments;
}

std::string GuiUsage() {
    return "Usage: tarnwick [FILE]\n"
           "       tarnwick --help | --version\n"
           "\n"
           "Opens the window that turns word problems about the digits of a number into\n"
           "equations and solves them. FILE, when given, is opened as with \"Open a case\";\n"
           "a file ending in .ini is loaded as a tables file instead.\n"
           "\n"
           "  -h, --help     show this text and exit\n"
           "  -v, --version  show the version and exit\n"
           "\n"
           "Qt's own options (-platform, -style, -reverse, ...) are understood as well.\n"
           "Without a display, tarnwick-cli solves and backtests from a terminal.\n";
}

std::string GuiVersionLine() {
    return std::string("tarnwick ") + Tarnwick::Version;
}

bool HasDisplay(const TProgramArguments& arguments,
                const std::function<const char*(const char*)>& getenv) {
    const auto set = [getenv](const char* name) {
        const char* value = getenv(name);
        // A variable set to the empty text counts as not set.
        return value != nullptr && *value != '\0';
    };
    // Tells only that a platform or display is named, not that it can be reached.
    return arguments.Platform || set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}
