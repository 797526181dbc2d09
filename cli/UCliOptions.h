// The command line of tarnwick-cli: the command, its options and operands,
// read by the usual conventions (short options that may be bundled, long
// options with "=VALUE", "--" to end the options, "-" for standard input),
// and the usage and help texts.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

enum class TCommand { Solve, Backtest, Explain, Write };

struct TCliOptions {
    TCommand Command = TCommand::Solve;
    // The problem file (solve, explain; "-" for standard input) or the
    // directory (backtest); at most one.
    std::vector<std::string> Operands;
    std::optional<std::string> TablesPath;
    bool All = false;
    bool Quiet = false;
    bool Json = false;
    // write: the options that take a value, as given.
    std::map<std::string, std::string> WriteValues;
};

// What the command line asks for: a command to run, or the help or the
// version, which win over anything else on the line.
struct TCliRequest {
    enum class TKind { Run, Help, Version };
    TKind Kind = TKind::Run;
    TCliOptions Options;
};

// A command line that asks for nothing that can be run; Reason is one line
// without the program's name.
struct TUsageError {
    std::string Reason;
};

// Throws TUsageError.
TCliRequest ParseArguments(const std::vector<std::string>& args);

// The synopsis lines, and the help that follows them.
extern const char* const Usage;
extern const char* const Help;
