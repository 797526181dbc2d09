// The user's guide, docs/guide.md, checked against the program: every
// example that carries a check mark is run and must show exactly what the
// program prints, and every file or tables entry it quotes must be there.
//
// A check mark is an HTML comment on a line of its own, directly followed
// (blank lines aside) by a fenced block that holds what is checked:
//
//   <!-- check: run [any-order] -->   "$ COMMAND" lines, each followed by its
//                                     exact stdout. The commands run through
//                                     /bin/sh with tarnwick-cli on the PATH, in
//                                     a scratch directory that shows data/,
//                                     docs/ and tests/ of the source tree and
//                                     keeps what the commands write for the
//                                     later blocks. "$ echo $?" is followed by
//                                     the exit status of the command before.
//                                     any-order: lines and backtest groups
//                                     compared in any order (a directory lists
//                                     its files in no fixed order).
//   <!-- check: trace PROBLEM N [TABLES] -->
//                                     the trace lines of phrase N as
//                                     "tarnwick-cli solve PROBLEM" shows them
//   <!-- check: canonical PROBLEM N [TABLES] -->
//                                     the canonical text of phrase N: with an
//                                     OpWords section holding that text alone,
//                                     the phrase must turn into the entry's value
//   <!-- check: window PROBLEM TABLES [MORE TABLES...] -->
//                                     the "Parsed results" page after start-up
//                                     with TABLES, "Load a tables file" for each
//                                     further file, "Open a case" and "Solve it"
//   <!-- check: file PATH -->         the whole content of PATH
//   <!-- check: entries PATH -->      "[Section]" lines and entry lines, each
//                                     entry a line of that section of PATH, in
//                                     the same order
//   <!-- check: eval [NAME=VALUE...] --> lines "EXPRESSION gives VALUE",
//                                     "EXPRESSION is rejected: TEXT" or
//                                     "EXPRESSION faults: TEXT": what the
//                                     evaluator does with EXPRESSION, given
//                                     those variables
//
// The other paths are relative to the top of the source tree.
// TABLES defaults to the shipped data/DigitProblemTables.ini.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "URunProcess.h"
#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "eval/UTEval.h"

namespace {
namespace fs = std::filesystem;

const std::string Cli = TARNWICK_CLI;
const std::string SourceDir = std::string(TARNWICK_SOURCE_DIR) + "/";
const std::string GuidePath = SourceDir + "docs/guide.md";
const std::string ShippedTables = "data/DigitProblemTables.ini";
// The value the canonical check gives its one OpWords entry.
const std::string CanonicalMark = "CANONICAL-TEXT-MATCHED";

struct TCheck {
    int Line = 0; // line of the guide that holds the mark
    std::string Kind;
    std::vector<std::string> Args;
    TLines Block; // the lines between the fences
};

TLines SplitIntoLines(const std::string& text) {
    TLines lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string Trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) {
        return "";
    }
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Words separated by blanks; '...' and "..." keep blanks inside one word.
std::vector<std::string> ShellWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : text) {
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else {
                word += c;
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

// Every check mark of a guide with its block. A mark that is not followed
// by a block, or a block left open, is an error of the guide.
std::vector<TCheck> ReadChecks(const TLines& guide, std::string& error) {
    std::vector<TCheck> checks;
    const std::string open = "<!-- check:";
    for (std::size_t i = 0; i < guide.size(); ++i) {
        const std::string line = Trimmed(guide[i]);
        if (line.rfind(open, 0) != 0) {
            continue;
        }
        const std::size_t close = line.find("-->");
        if (close == std::string::npos) {
            error = "line " + std::to_string(i + 1) + ": check mark not closed on its line";
            return {};
        }
        TCheck check;
        check.Line = static_cast<int>(i + 1);
        std::vector<std::string> words = ShellWords(line.substr(open.size(), close - open.size()));
        if (words.empty()) {
            error = "line " + std::to_string(i + 1) + ": check mark without a kind";
            return {};
        }
        check.Kind = words.front();
        check.Args.assign(words.begin() + 1, words.end());
        std::size_t j = i + 1;
        while (j < guide.size() && Trimmed(guide[j]).empty()) {
            ++j;
        }
        if (j == guide.size() || Trimmed(guide[j]).rfind("```", 0) != 0) {
            error = "line " + std::to_string(i + 1) + ": check mark not followed by a fenced block";
            return {};
        }
        for (++j; j < guide.size() && Trimmed(guide[j]) != "```"; ++j) {
            check.Block.push_back(guide[j]);
        }
        if (j == guide.size()) {
            error = "line " + std::to_string(i + 1) + ": fenced block not closed";
            return {};
        }
        checks.push_back(std::move(check));
        i = j;
    }
    return checks;
}

// Runs a program with the given arguments in the given directory. The
// guide's commands find tarnwick-cli on the PATH, as a reader who built it
// does.
TRun RunProgram(const std::string& exe, const std::vector<std::string>& args,
                const std::string& workDir) {
    return RunProcess(exe, args,
                      {workDir, "", fs::path(Cli).parent_path().string() + ":/usr/bin:/bin", ""});
}

// tarnwick-cli at the top of the source tree.
TRun RunCli(const std::vector<std::string>& args) {
    return RunProgram(Cli, args, SourceDir);
}

// A directory that looks like the top of the source tree to the guide's
// commands (data/ and docs/ are there) but takes the files they write.
class TSession {
public:
    TSession() {
        for (const char* dir : {"data", "docs", "tests"}) {
            fs::create_directory_symlink(SourceDir + dir, Scratch.File(dir));
        }
    }
    TRun Shell(const std::string& command) const {
        return RunProgram("/bin/sh", {"-c", command}, Scratch.Dir());
    }

private:
    TTempDir Scratch;
};

std::string Numbered(const TLines& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += "  " + std::to_string(i + 1) + "| " + lines[i] + "\n";
    }
    return text;
}

// Empty when the lines agree; otherwise where they part and what the
// program printed.
std::string Compare(const TLines& expected, const TLines& actual, const std::string& what) {
    if (expected == actual) {
        return "";
    }
    std::size_t k = 0;
    while (k < expected.size() && k < actual.size() && expected[k] == actual[k]) {
        ++k;
    }
    std::string report = what + ": first difference at line " + std::to_string(k + 1) + "\n";
    report += "  guide:   " + (k < expected.size() ? "\"" + expected[k] + "\"" : "(end)") + "\n";
    report += "  program: " + (k < actual.size() ? "\"" + actual[k] + "\"" : "(end)") + "\n";
    report += "the program printed:\n" + Numbered(actual);
    return report;
}

// Backtest output in groups, each ending with a file's result line (or a
// line of its own when it is no backtest output), sorted.
std::vector<TLines> Groups(const TLines& lines) {
    std::vector<TLines> groups;
    TLines group;
    for (const std::string& line : lines) {
        group.push_back(line);
        if (IsBacktestResultLine(line)) {
            groups.push_back(group);
            group.clear();
        }
    }
    if (!group.empty()) {
        groups.push_back(group);
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

TLines Flattened(const std::vector<TLines>& groups) {
    TLines lines;
    for (const TLines& g : groups) {
        lines.insert(lines.end(), g.begin(), g.end());
    }
    return lines;
}

// The commands of a block run one after another in the session; the
// output of each is compared with the lines that follow it.
std::string CheckRun(const TCheck& check, const TSession& session) {
    bool anyOrder = false;
    for (const std::string& arg : check.Args) {
        if (arg == "any-order") {
            anyOrder = true;
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    std::string report;
    int lastStatus = -1;
    bool ranOne = false;
    std::size_t i = 0;
    while (i < check.Block.size()) {
        const std::string command = check.Block[i];
        ++i;
        if (!command.starts_with("$ ")) {
            return "a run block begins with a \"$ \" command line, not \"" + command + "\"";
        }
        TLines expected;
        while (i < check.Block.size() && !check.Block[i].starts_with("$ ")) {
            expected.push_back(check.Block[i]);
            ++i;
        }
        if (command == "$ echo $?") {
            // Each command runs in a shell of its own, so the status is
            // carried over here.
            if (!ranOne) {
                return "\"$ echo $?\" before any command";
            }
            report += Compare(expected, {std::to_string(lastStatus)}, "exit status");
            continue;
        }
        const TRun run = session.Shell(command.substr(2));
        ranOne = true;
        lastStatus = run.Status;
        const TLines actual = SplitIntoLines(run.Out);
        const std::string errors = Compare(anyOrder ? Flattened(Groups(expected)) : expected,
                                           anyOrder ? Flattened(Groups(actual)) : actual,
                                           command + (anyOrder ? " (in any order)" : ""));
        report += errors;
        if (!errors.empty() && !run.Err.empty()) {
            report += "stderr:\n" + run.Err;
        }
    }
    if (!ranOne) {
        return "a run block without a command";
    }
    return report;
}

// The stdout of solving a problem, for the checks that look at one phrase.
std::string SolveOutput(const std::string& problem, const std::string& tables, TLines& out) {
    const TRun run = RunCli({"solve", problem, "--tables", tables});
    out = SplitIntoLines(run.Out);
    if (run.Status != 0 && run.Status != 1 && run.Status != 3 && run.Status != 4) {
        return "tarnwick-cli solve " + problem + " --tables " + tables + " ended with status " +
               std::to_string(run.Status) + ":\n" + run.Err;
    }
    return "";
}

// The trace lines of phrase n, from its "Sentence #" line to the empty line
// that opens the next phrase or the solutions.
TLines PhraseTrace(const TLines& out, const std::string& n) {
    TLines lines;
    const auto start = std::find(out.begin(), out.end(), "Sentence #" + n);
    for (auto it = start; it != out.end() && !it->empty(); ++it) {
        lines.push_back(*it);
    }
    return lines;
}

bool ParsePhraseArgs(const TCheck& check, std::string& problem, std::string& n,
                     std::string& tables) {
    if (check.Args.size() < 2 || check.Args.size() > 3) {
        return false;
    }
    problem = check.Args[0];
    n = check.Args[1];
    tables = check.Args.size() == 3 ? check.Args[2] : ShippedTables;
    return true;
}

std::string CheckTrace(const TCheck& check) {
    std::string problem, n, tables;
    if (!ParsePhraseArgs(check, problem, n, tables)) {
        return "trace takes PROBLEM N [TABLES]";
    }
    TLines out;
    if (std::string error = SolveOutput(problem, tables, out); !error.empty()) {
        return error;
    }
    return Compare(check.Block, PhraseTrace(out, n), "trace of phrase " + n + " of " + problem);
}

// The tables file without its OpWords section, and one OpWords entry whose
// name is the given canonical text: the phrase turns into the entry's value
// exactly when its whole canonical text is that name.
std::string CheckCanonical(const TCheck& check) {
    std::string problem, n, tables;
    if (!ParsePhraseArgs(check, problem, n, tables)) {
        return "canonical takes PROBLEM N [TABLES]";
    }
    if (check.Block.size() != 1) {
        return "a canonical block holds one line";
    }
    const std::string canonical = check.Block[0];
    if (canonical.find('=') != std::string::npos || canonical != Trimmed(canonical) ||
        canonical.empty() || canonical[0] == ';' || canonical[0] == '[') {
        return "\"" + canonical + "\" cannot be written as the name of an OpWords entry";
    }
    std::string content;
    bool inOpWords = false;
    for (const std::string& line : SplitIntoLines(ReadFile(SourceDir + tables))) {
        const std::string t = Trimmed(line);
        if (t.starts_with("[") && t.find(']') != std::string::npos) {
            std::string section = Trimmed(t.substr(1, t.find(']') - 1));
            std::transform(section.begin(), section.end(), section.begin(), ::tolower);
            inOpWords = section == "opwords";
        }
        if (!inOpWords) {
            content += line + "\n";
        }
    }
    content += "[OpWords]\n" + canonical + "=" + CanonicalMark + "\n";
    TTempDir dir;
    const std::string probe = dir.Write("probe.ini", content);
    TLines out;
    if (std::string error = SolveOutput(problem, probe, out); !error.empty()) {
        return error;
    }
    const TLines trace = PhraseTrace(out, n);
    const std::string caption = "After operations inserted, (hopefully an equation!)";
    const auto at = std::find(trace.begin(), trace.end(), caption);
    const TLines expected{caption, "     \"" + CanonicalMark + "\""};
    const TLines actual(at, trace.end());
    return Compare(expected, actual,
                   "phrase " + n + " of " + problem + " with the one entry \"" + canonical + "=" +
                       CanonicalMark + "\" (so its canonical text is not \"" + canonical + "\")");
}

std::string CheckWindow(const TCheck& check) {
    if (check.Args.size() < 2) {
        return "window takes PROBLEM TABLES [MORE TABLES...]";
    }
    TScriptedHost host;
    TTempDir programDir;
    TForm1 form(host, programDir.Dir());
    form.TablesLoaded = form.LoadTables(SourceDir + check.Args[1]);
    for (std::size_t k = 2; k < check.Args.size(); ++k) {
        host.DialogAnswers.push_back(SourceDir + check.Args[k]);
        form.LoadIniBtnClick();
    }
    host.DialogAnswers.push_back(SourceDir + check.Args[0]);
    form.OpenBtnClick();
    form.SolvebtnClick();
    std::string report;
    for (const std::string& message : host.Messages) {
        report += "message box: " + message + "\n";
    }
    return report + Compare(check.Block, form.SentenceDisplayMemo.Lines, "\"Parsed results\"");
}

std::string CheckFile(const TCheck& check) {
    if (check.Args.size() != 1) {
        return "file takes PATH";
    }
    const std::string path = SourceDir + check.Args[0];
    if (!fs::exists(path)) {
        return check.Args[0] + " does not exist";
    }
    return Compare(check.Block, SplitIntoLines(ReadFile(path)), check.Args[0]);
}

// The entries must stand in their sections in the order the block shows
// them (other lines may come between), since the guide quotes them to show
// the order in which they act.
std::string CheckEntries(const TCheck& check) {
    if (check.Args.size() != 1) {
        return "entries takes PATH";
    }
    const std::string path = SourceDir + check.Args[0];
    if (!fs::exists(path)) {
        return check.Args[0] + " does not exist";
    }
    const auto isSection = [](const std::string& t) {
        return t.starts_with("[") && t.find(']') != std::string::npos;
    };
    const auto sectionOf = [](const std::string& t) {
        std::string name = Trimmed(t.substr(1, t.find(']') - 1));
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        return name;
    };
    // The lines of each section, trimmed, in file order.
    std::map<std::string, TLines> sections;
    std::string current;
    for (const std::string& line : SplitIntoLines(ReadFile(path))) {
        const std::string t = Trimmed(line);
        if (isSection(t)) {
            current = sectionOf(t);
            sections[current];
        } else if (!t.empty()) {
            sections[current].push_back(t);
        }
    }
    std::string report;
    std::string section;
    std::size_t next = 0; // where the search for the next entry goes on
    bool any = false;
    for (const std::string& line : check.Block) {
        const std::string t = Trimmed(line);
        if (t.empty()) {
            continue;
        }
        if (isSection(t)) {
            section = sectionOf(t);
            next = 0;
            if (sections.count(section) == 0) {
                report += check.Args[0] + " has no section " + t + "\n";
            }
            continue;
        }
        any = true;
        if (section.empty()) {
            report += "\"" + t + "\" stands before any section\n";
            continue;
        }
        const TLines& lines = sections[section];
        const auto at =
            std::find(lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end(), t);
        if (at != lines.end()) {
            next = static_cast<std::size_t>(at - lines.begin()) + 1;
        } else if (std::find(lines.begin(), lines.end(), t) != lines.end()) {
            report += check.Args[0] + " [" + section + "] has \"" + t +
                      "\" before the entry the guide shows above it\n";
        } else {
            report += check.Args[0] + " [" + section + "] has no line \"" + t + "\"\n";
        }
    }
    if (!any) {
        report += "an entries block without entries\n";
    }
    return report;
}

std::string CheckEval(const TCheck& check) {
    TEval eval;
    for (const std::string& arg : check.Args) {
        const std::size_t equals = arg.find('=');
        char* end = nullptr;
        const float value =
            equals == std::string::npos ? 0.0f : std::strtof(arg.c_str() + equals + 1, &end);
        if (equals == std::string::npos || end == nullptr || *end != '\0') {
            return "a variable that is not NAME=VALUE: '" + arg + "'";
        }
        eval.SetVariable(arg.substr(0, equals), value);
    }
    std::string report;
    for (const std::string& line : check.Block) {
        if (Trimmed(line).empty()) {
            continue;
        }
        std::string joint;
        std::size_t at = std::string::npos;
        for (const char* candidate : {" gives ", " is rejected: ", " faults: "}) {
            at = line.rfind(candidate);
            if (at != std::string::npos) {
                joint = candidate;
                break;
            }
        }
        if (at == std::string::npos) {
            report += "a line that is no evaluation: \"" + line + "\"\n";
            continue;
        }
        const std::string expression = Trimmed(line.substr(0, at));
        const std::string expected = line.substr(at + joint.size());
        float value = 0.0f;
        std::string outcome;
        bool agrees = false;
        try {
            if (eval.Evaluate(expression, value)) {
                std::ostringstream shown;
                shown << " gives " << value;
                outcome = shown.str();
                char* end = nullptr;
                const float stated = std::strtof(expected.c_str(), &end);
                agrees = joint == " gives " && !expected.empty() && *end == '\0' && stated == value;
            } else {
                outcome = " is rejected: " + eval.GetErrorMessage();
                agrees = joint + expected == outcome;
            }
        } catch (const TEvalMathError& fault) {
            outcome = std::string(" faults: ") + fault.what();
            agrees = joint + expected == outcome;
        }
        if (!agrees) {
            report += "\"" + line + "\": the program says \"" + expression + outcome + "\"\n";
        }
    }
    return report;
}

std::string RunCheck(const TCheck& check, const TSession& session) {
    if (check.Kind == "run") {
        return CheckRun(check, session);
    }
    if (check.Kind == "trace") {
        return CheckTrace(check);
    }
    if (check.Kind == "canonical") {
        return CheckCanonical(check);
    }
    if (check.Kind == "window") {
        return CheckWindow(check);
    }
    if (check.Kind == "file") {
        return CheckFile(check);
    }
    if (check.Kind == "entries") {
        return CheckEntries(check);
    }
    if (check.Kind == "eval") {
        return CheckEval(check);
    }
    return "unknown check kind '" + check.Kind + "'";
}

std::vector<TCheck> GuideChecks() {
    std::string error;
    std::vector<TCheck> checks = ReadChecks(SplitIntoLines(ReadFile(GuidePath)), error);
    EXPECT_EQ(error, "");
    return checks;
}

const std::vector<std::string> Kinds = {"run",  "trace",   "canonical", "window",
                                        "file", "entries", "eval"};

TEST(Guide, EveryMarkIsOfAKnownKind) {
    for (const TCheck& check : GuideChecks()) {
        EXPECT_NE(std::find(Kinds.begin(), Kinds.end(), check.Kind), Kinds.end())
            << "docs/guide.md line " << check.Line << ": unknown check kind '" << check.Kind << "'";
    }
}

class GuideExamples : public testing::TestWithParam<std::string> {};

TEST_P(GuideExamples, ShowWhatTheProgramDoes) {
    const std::vector<TCheck> checks = GuideChecks();
    const TSession session; // the run blocks follow on from one another
    int found = 0;
    for (const TCheck& check : checks) {
        if (check.Kind == GetParam()) {
            ++found;
            if (const std::string report = RunCheck(check, session); !report.empty()) {
                ADD_FAILURE() << "docs/guide.md line " << check.Line << ": " << report;
            }
        }
    }
    // A mark the reader missed would pass unnoticed.
    EXPECT_GT(found, 0) << "no '" << GetParam() << "' check found in " << GuidePath;
}

INSTANTIATE_TEST_SUITE_P(Kind, GuideExamples, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// The last character of the block that says something, changed.
TCheck WithOneCharacterChanged(TCheck check) {
    for (auto line = check.Block.rbegin(); line != check.Block.rend(); ++line) {
        if (line->starts_with("$ ") || Trimmed(*line).empty() || line->starts_with("[")) {
            continue;
        }
        const std::size_t at = line->find_last_not_of(" \t\"");
        if (at != std::string::npos) {
            (*line)[at] = (*line)[at] == '#' ? '%' : '#';
            return check;
        }
    }
    return check;
}

// Each kind of check fails on a guide that differs from the program by one
// character, so that a passing guide means something.
TEST(Guide, AChangedCharacterFailsEachKindOfCheck) {
    const std::vector<TCheck> checks = GuideChecks();
    for (const std::string& kind : Kinds) {
        const auto first = std::find_if(checks.begin(), checks.end(),
                                        [&](const TCheck& c) { return c.Kind == kind; });
        if (first == checks.end()) {
            continue; // reported by the test above
        }
        const TSession session;
        EXPECT_NE(RunCheck(WithOneCharacterChanged(*first), session), "")
            << "docs/guide.md line " << first->Line << ": " << kind;
    }
}

TEST(Guide, MarksWithoutABlockAreErrors) {
    const struct {
        TLines Guide;
        std::string Error;
    } cases[] = {
        {{"<!-- check: file x.txt -->", "text"},
         "line 1: check mark not followed by a fenced block"},
        {{"<!-- check: file x.txt -->", "```text", "a"}, "line 1: fenced block not closed"},
        {{"<!-- check: file x.txt"}, "line 1: check mark not closed on its line"},
        {{"<!-- check: -->", "```", "```"}, "line 1: check mark without a kind"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(ReadChecks(c.Guide, error).empty());
        EXPECT_EQ(error, c.Error);
    }
}
} // namespace
