// Reading tarnwick-cli's arguments.
#include "cli/UCliOptions.h"

// Turns the words after the program's name into a TCliRequest, or throws TUsageError.
// ParseArguments sets the command from the first word, then a TArgumentReader walks the other
// arguments, writing into the same request through references and holding back its first fault.
// Only after that walk is the line judged: help or version first, then a missing or unknown
// command, then the held fault, then the operands. The command has to be in the request before the
// walk, because the reader consults it to decide which options apply. Values of the write options
// stay plain text here and are not checked as numbers.
const char* const Usage =
    "Usage: tarnwick-cli solve [-t FILE] [-a] [-q] [--json] [--] PROBLEM\n"
    "       tarnwick-cli backtest [-t FILE] [-a] [--json] [--] [DIR]\n"
    "       tarnwick-cli explain [-t FILE] [--json] [--] PROBLEM\n"
    "       tarnwick-cli write [-t FILE] [--level easy|medium|hard] [--seed S]\n"
    "                          [--clues N] NUMBER\n"
    "       tarnwick-cli write [-t FILE] [--level L] [--seed S] [--digits D]\n"
    "                          --sheet K\n"
    "       tarnwick-cli help | -h | --help | --version\n";

// Begins with an empty line because main prints it straight after Usage.
const char* const Help =
    "\n"
    "solve     loads the tables and the problem file PROBLEM and runs \"Solve it\".\n"
    "backtest  runs \"Backtest all cases\" over the *.txt files of DIR (.TXT or\n"
    "          any other letter case too), in name order, and ends with a\n"
    "          summary line on stderr.\n"
    "explain   parses PROBLEM without searching and shows, for each phrase, the\n"
    "          table entries that acted on it, its text after each stage and\n"
    "          what the search takes from it; exit status 1 when a phrase is\n"
    "          passed over or not read.\n"
    "write     writes a puzzle whose one answer is NUMBER, worded by the\n"
    "          PuzzleClues section of the tables, each clue needed, and proved\n"
    "          by reading it back and solving it; with --sheet K, K puzzles\n"
    "          (numbers of D digits, or of three to nine, chosen by the seed)\n"
    "          as one worksheet with the answers at the end. Exit status 1\n"
    "          when no puzzle could be written.\n"
    "\n"
    "  -t, --tables FILE  read the word tables from FILE (also --tables=FILE)\n"
    "                     instead of DigitProblemTables.ini of the data directory\n"
    "  -a, --all          list up to ten solutions, not only the first\n"
    "  -q, --quiet        (solve) show the solution lines only, no trace\n"
    "      --json         write the results as one JSON document instead\n"
    "  --                 end the options: a name that follows may start with -\n"
    "  -h, --help         show this help;  --version  show the version\n"
    "\n"
    "PROBLEM - reads the problem from standard input. The data directory is the\n"
    "directory of this program when DigitProblemTables.ini is there, else the\n"
    "installed one; DIR defaults to it. stdout receives the lines of the results\n"
    "display, stderr every message, each line starting with \"tarnwick-cli: \":\n"
    "the text of every message box and of every equation side that could not be\n"
    "evaluated; the last line solve writes on stderr is its verdict\n"
    "(\"tarnwick-cli: Solution: 354681\"). A problem that states its answer\n"
    "(\"// Answer 426713.\", \"// Answers 12 34.\") counts as solved only with\n"
    "exactly those numbers. Past the numbers it lists, the search looks on for\n"
    "one more, without listing it, to learn whether they are all there are.\n"
    "\n"
    "Exit status:\n"
    "  0  solved: one number meets every clause, or exactly the stated ones\n"
    "     (backtest: every file)\n"
    "  1  not solved, or not with the stated answer (backtest: some file), or no\n"
    "     problem files\n"
    "  2  a usage error, a file or directory that cannot be read, missing tables,\n"
    "     or a fault that ended the command\n"
    "  3  numbers were listed, but a phrase was left out: an equation side that\n"
    "     could not be evaluated, or a phrase not read (backtest: no file failed\n"
    "     otherwise)\n"
    "  4  several numbers meet every clause and the file states no answer\n"
    "     (backtest: no file failed otherwise, and none left a phrase out)\n";

namespace {
// Gives the words ParseArguments accepts, for use in refusals such as "unknown option '--quiet'
// for backtest".
const char* CommandName(TCommand command) {
    switch (command) {
    case TCommand::Solve:
        return "solve";
    case TCommand::Backtest:
        return "backtest";
    case TCommand::Explain:
        return "explain";
    case TCommand::Write:
        return "write";
    }
    return "";
}

// Reads the arguments after the command word. Help and version are noted,
// and the first fault is kept rather than thrown, so that a --help anywhere
// on the line is answered.
class TArgumentReader {
public:
    // Options refers to the Options inside request, so both references change one object. The
    // arguments and the request must outlive the reader.
    TArgumentReader(const std::vector<std::string>& args, TCliRequest& request)
        : Args(args), Request(request), Options(request.Options) {}

    // Starts at index from: 1 after a command word, 0 without one. For "solve -t x.ini p.txt",
    // Next is 2 when "-t" is handled, Tables takes "x.ini" and moves Next to 3, and "p.txt"
    // becomes the operand.
    void Read(std::size_t from, bool knownCommand) {
        Known = knownCommand;
        bool optionsEnded = false;
        // The loop header has no increment because an option that takes a value also moves Next.
        for (Next = from; Next < Args.size();) {
            const std::string& arg = Args[Next++];
            // A lone "-" and an empty argument count as operands, not options.
            if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
                Options.Operands.push_back(arg);
            } else if (arg == "--") {
                // Only the first "--" is swallowed; a second one is an operand.
                optionsEnded = true;
            } else if (arg.starts_with("--")) {
                LongOption(arg);
            } else {
                ShortOptions(arg);
            }
        }
    }

    // Empty when nothing was refused. Read does not throw it, so the caller has to look at it
    // afterwards.
    std::optional<TUsageError> Fault;

private:
    void Refuse(const std::string& reason) {
        if (!Fault) {
            Fault = TUsageError{reason};
        }
    }

    // A missing value means nothing was attached to the option, so the next argument is taken.
    // "--tables=" arrives as an empty string instead, and is refused rather than swallowing the
    // argument after it.
    void Tables(const std::string& option, std::optional<std::string> value) {
        if (!value) {
            if (Next == Args.size()) {
                Refuse(option + " needs a file name");
                return;
            }
            value = Args[Next++]; // a file name, even one called "--help"
        }
        if (value->empty()) {
            Refuse(option + " needs a file name");
            return;
        }
        // When the option is repeated, the last file wins.
        Options.TablesPath = *value;
    }

    // --all and --quiet belong to the commands that search; the help and
    // version belong to every one.
    void Flag(const std::string& shown, char flag) {
        // A case that returns has accepted the flag; one that breaks falls to the refusal below.
        // Without a known command every listed flag is accepted, since ParseArguments then refuses
        // the line for its command unless help or version was asked for.
        switch (flag) {
        case 'h':
            Request.Kind = TCliRequest::TKind::Help;
            return;
        case 'V':
            // Help outranks version in either order: "--version --help" and "--help --version"
            // both end as Help.
            if (Request.Kind != TCliRequest::TKind::Help) {
                Request.Kind = TCliRequest::TKind::Version;
            }
            return;
        case 'a':
            // Write also passes here, and ParseArguments refuses it afterwards with a message that
            // names the options write does take.
            if (Options.Command != TCommand::Explain || !Known) {
                Options.All = true;
                return;
            }
            break;
        case 'q':
            if (Options.Command == TCommand::Solve || !Known) {
                Options.Quiet = true;
                return;
            }
            break;
        case 'j':
            Options.Json = true;
            return;
        default:
            break;
        }
        Refuse(Known ? "unknown option '" + shown + "' for " + CommandName(Options.Command)
                     : "unknown option '" + shown + "'");
    }

    void LongOption(const std::string& arg) {
        // Splits at the first "=", so "--tables=a=b" names the file "a=b". Without one, equals is
        // npos and substr returns the whole argument as the name.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        // For the other commands these names match nothing further down and end in the refusal at
        // the bottom.
        if (Options.Command == TCommand::Write && Known &&
            (name == "--level" || name == "--seed" || name == "--clues" || name == "--sheet" ||
             name == "--digits")) {
            std::optional<std::string> value;
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (Next < Args.size()) {
                // The next argument is the value whatever it looks like: "--seed --level" stores
                // "--level" as the seed.
                value = Args[Next++];
            }
            // Catches both an option at the end of the line and an empty value, as in "--seed=".
            if (!value || value->empty()) {
                Refuse(name + " needs a value");
                return;
            }
            // The key is the name without its two dashes, "seed" for "--seed", and RunWrite looks
            // the values up by that key. A repeated option overwrites the earlier value.
            Options.WriteValues[name.substr(2)] = *value;
            return;
        }
        if (name == "--tables") {
            Tables(name, equals == std::string::npos ? std::nullopt
                                                     : std::optional(arg.substr(equals + 1)));
            return;
        }
        static const struct {
            const char* Name;
            char Flag;
        } flags[] = {
            {"--help", 'h'}, {"--version", 'V'}, {"--all", 'a'}, {"--quiet", 'q'}, {"--json", 'j'}};
        for (const auto& flag : flags) {
            // Compares the whole argument, not the name, so "--json=1" does not match and is
            // refused below as an option that takes no value.
            if (arg == flag.Name) {
                Flag(arg, flag.Flag);
                return;
            }
        }
        Refuse((equals == std::string::npos ? "unknown option '" + arg + "'"
                                            : "option '" + name + "' takes no value") +
               (Known ? std::string(" for ") + CommandName(Options.Command) : ""));
    }

    // "-aq", "-tFILE", "-t FILE".
    void ShortOptions(const std::string& arg) {
        // Starts after the dash and takes one letter at a time, so "-aq" sets both flags.
        for (std::size_t i = 1; i < arg.size(); ++i) {
            const char letter = arg[i];
            if (letter == 't') {
                // The letter t uses up the rest of the bundle: "-qtFILE" sets quiet and reads the
                // tables from "FILE", and "-ta" names a file "a". When t is the last letter,
                // Tables takes the next argument.
                Tables("-t", i + 1 < arg.size() ? std::optional(arg.substr(i + 1)) : std::nullopt);
                return;
            }
            // Flag also knows 'V' and 'j', but those stand for long options only. Turning every
            // other letter into '\0' sends "-V" and "-j" to the refusal.
            const bool known = letter == 'a' || letter == 'q' || letter == 'h';
            Flag(std::string("-") + letter, known ? letter : '\0');
        }
    }

    const std::vector<std::string>& Args;
    TCliRequest& Request;
    TCliOptions& Options;
    // Index of the first argument not yet consumed, shared by Read and the option methods that
    // take values.
    std::size_t Next = 0;
    // Whether Options.Command came from the line. When false it still holds the default Solve,
    // which must not be used to judge options.
    bool Known = false;
};
} // namespace

TCliRequest ParseArguments(const std::vector<std::string>& args) {
    TCliRequest request;
    TArgumentReader reader(args, request);
    // An empty line gives an empty command, which matches no word below and leaves known false.
    const std::string command = args.empty() ? "" : args[0];
    bool known = true;
    if (command == "solve") {
        request.Options.Command = TCommand::Solve;
    } else if (command == "backtest") {
        request.Options.Command = TCommand::Backtest;
    } else if (command == "explain") {
        request.Options.Command = TCommand::Explain;
    } else if (command == "write") {
        request.Options.Command = TCommand::Write;
    } else if (command == "help") {
        request.Kind = TCliRequest::TKind::Help;
        // Returns before the reader runs, so whatever follows the word help is neither read nor
        // refused.
        return request;
    } else {
        known = false;
    }
    // Without a command word the whole line is read for --help and
    // --version.
    reader.Read(known ? 1 : 0, known);
    // Has to come before every throw below, or "solve --bogus --help" would report the bad option
    // instead of showing the help.
    if (request.Kind != TCliRequest::TKind::Run) {
        return request;
    }
    // Tested before the unknown command, which would otherwise be reported as ''.
    if (args.empty()) {
        throw TUsageError{"no command given"};
    }
    if (!known) {
        // A line such as "-q solve" starts with an option and gets the hint about order. A lone
        // "-" is reported as an unknown command.
        throw TUsageError{command.starts_with("-") && command != "-"
                              ? "a command comes first: solve, backtest, explain or write"
                              : "unknown command '" + command + "'"};
    }
    if (reader.Fault) {
        throw *reader.Fault;
    }
    const TCliOptions& options = request.Options;
    if (options.Command == TCommand::Write) {
        const bool sheet = options.WriteValues.count("sheet") != 0;
        // With --sheet the numbers are chosen by the program, so an operand is refused; without it
        // exactly one is needed. RunWrite relies on this when it reads Operands[0].
        if (sheet ? !options.Operands.empty() : options.Operands.size() != 1) {
            throw TUsageError{sheet ? "write --sheet takes no number" : "write needs one number"};
        }
        if (options.Json || options.All || options.Quiet) {
            throw TUsageError{
                "write takes only -t, --level, --seed, --clues, --sheet and --digits"};
        }
        return request;
    }
    // RunSolve and RunExplain read Operands[0] without a check of their own, so exactly one
    // operand must be ensured here.
    if (options.Command != TCommand::Backtest && options.Operands.size() != 1) {
        throw TUsageError{options.Operands.empty() ? command + " needs a problem file"
                                                   : command + " takes one problem file"};
    }
    // No operand is allowed: RunBacktest then uses the data directory.
    if (options.Command == TCommand::Backtest && options.Operands.size() > 1) {
        throw TUsageError{"backtest takes at most one directory"};
    }
    return request;
}
