// The data directory of a program: beside it, or in the installed tree.
#include "commands/UDataDirectory.h"

#include <filesystem>
#include <system_error>

#include "commands/UForm1.h"

// The path from the installed binary directory to the installed data
// directory, set by the build.
#ifndef TARNWICK_DATA_FROM_BINDIR
#define TARNWICK_DATA_FROM_BINDIR "../share/tarnwick"
#endif

namespace {
const char* const TablesFileName = "DigitProblemTables.ini";

bool HoldsTables(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dir / TablesFileName, error);
}

std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') {
        dir.push_back('/');
    }
    return dir;
}
} // namespace

std::string FindDataDirectory(const std::string& programDir, const std::string& installedRelative) {
    if (HoldsTables(programDir) || installedRelative.empty()) {
        return WithSlash(programDir);
    }
    const std::filesystem::path installed =
        (std::filesystem::path(programDir) / installedRelative).lexically_normal();
    return WithSlash(HoldsTables(installed) ? installed.string() : programDir);
}

std::string DataDirectory() {
    return FindDataDirectory(ExecutableDirectory(), TARNWICK_DATA_FROM_BINDIR);
}
