// The command line of the window program, read before Qt starts, so that
// --help and --version answer, and a missing display is said in one line,
// without a window and without a display.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TProgramArguments {
    enum class TAction { Run, Help, Version, UsageError };
    TAction Action = TAction::Run;
    // The problem or tables file to open at start.
    std::optional<std::string> File;
    // The platform named by -platform, if any.
    std::optional<std::string> Platform;
    std::string Error; // for UsageError
};

// The arguments after the program name. Qt's own options (-platform,
// -style, -reverse and the like) are let through for QApplication.
TProgramArguments ReadProgramArguments(const std::vector<std::string>& args);

// "Usage: tarnwick [FILE]" and what the options do.
std::string GuiUsage();
// "tarnwick 2.0.0".
std::string GuiVersionLine();

// Whether the window has somewhere to appear: a platform named on the
// command line or in QT_QPA_PLATFORM, or an X or Wayland display.
// getenv stands for the environment.
bool HasDisplay(const TProgramArguments& arguments,
                const std::function<const char*(const char*)>& getenv);
