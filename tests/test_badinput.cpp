// Bad input through the real commands of TForm1: tables and problem files
// that are binary, empty, huge, made of NUL bytes or of one long line, or
// that hold very many phrases, keys or sections; problems that name hundreds
// of variables or nest an equation a thousand parentheses deep; tables whose
// values hold their own names and placeholders or keep enlarging a phrase;
// and a backtest directory with entries that cannot be read. Each must end
// without a crash or a hang, say what the user has to know, and leave every
// file on disk as it was. Big inputs are made here at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "commands/UShownName.h"
#include "commands/UTextFile.h"
#include "parse/UTextOps.h"
#include "parse/UIniFile.h"
#include "parse/UParseErrors.h"

namespace {
namespace fs = std::filesystem;

constexpr std::size_t MiB = std::size_t{1} << 20;

const std::string GoodTables = "[FirstWords]\n"
                               "the=\nif=\nis=\nand=\nnames=\n"
                               "[UnNeeded]\n"
                               "in which=\nthe=\ndigit=\n"
                               "[DigitNames]\n"
                               "first=AA\nsecond=BB\nthird=CC\nfourth=DD\nfifth=EE\nsixth=FF\n"
                               "[Numbers]\n"
                               "one=1\ntwo=2\nthree=3\n"
                               "[OpWords]\n"
                               "&V is &N less than &V=&V = &V - &N\n"
                               "&V is=&V =\n";

const std::string GoodProblem = "Find a five-digit number in which the first digit is 2 less "
                                "than the fifth.\nThe second digit is 3.\n"
                                "The third digit is the fourth.\n";

// What "Solve it" finds for GoodProblem: 13003 (AA = EE - 2, BB = 3, CC = DD).
const TLines GoodSolution = {"13003"};

// Bytes of every value, from a fixed seed, so that a failure can be replayed.
std::string Binary(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (char& c : bytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        c = static_cast<char>(state >> 56);
    }
    return bytes;
}

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// "prefix00000suffix" to "prefix99999suffix", joined.
std::string Numbered(const std::string& prefix, const std::string& suffix, int count) {
    std::string out;
    char number[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(number, sizeof number, "%05d", i);
        out += prefix + number + suffix;
    }
    return out;
}

// The text followed by as many whole fillers as keep it within the size.
std::string UpTo(std::string text, const std::string& filler, std::size_t size) {
    if (text.size() < size) {
        text += Repeat(filler, (size - text.size()) / filler.size());
    }
    return text;
}

// Everything on disk below a directory: type, size, change time and bytes.
using TDiskState = std::map<std::string, std::string>;

TDiskState Snapshot(const fs::path& root) {
    TDiskState state;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Links, FIFOs and the like are there or not; they have no bytes.
        if (entry.is_symlink() || (!entry.is_directory() && !entry.is_regular_file())) {
            state[entry.path().string()] = "special";
            continue;
        }
        std::string facts = entry.is_directory() ? "dir" : std::to_string(entry.file_size());
        facts += " " + std::to_string(entry.last_write_time().time_since_epoch().count());
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            facts += in || in.eof() ? " " + std::to_string(std::hash<std::string>{}(bytes))
                                    : " unreadable";
        }
        state[entry.path().string()] = facts;
    }
    return state;
}

bool Has(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// A program directory holding the good tables and Problem00.txt, with the
// window started on it; every test checks at its end that no file changed.
class BadInput : public ::testing::Test {
protected:
    void Start(const std::string& tables = GoodTables) {
        Dir.Write("DigitProblemTables.ini", tables);
        Dir.Write("Problem00.txt", GoodProblem);
        Form = std::make_unique<TForm1>(Host, Dir.Dir());
        Form->FormCreate();
    }
    // Takes the picture of the disk that TearDown compares against.
    void Seal() { Before = Snapshot(Dir.Dir()); }
    void TearDown() override {
        if (!Before.empty()) {
            EXPECT_EQ(Snapshot(Dir.Dir()), Before) << "a command changed a file";
        }
        EXPECT_EQ(Host.BusyDepth, 0) << "the busy cursor was left on";
    }

    void Solve() {
        Host.Messages.clear();
        Result = Form->SolvebtnClick();
    }
    // "Load a tables file" with the dialog answered.
    void LoadTables(const std::string& path) {
        Host.DialogAnswers.push_back(path);
        Form->LoadIniBtnClick();
    }
    // "Open a case" with the dialog answered.
    void Open(const std::string& path) {
        Host.DialogAnswers.push_back(path);
        Form->OpenBtnClick();
    }
    // The numbers the last Solve listed.
    TLines Solutions() const {
        return Result.Problems.empty() ? TLines{} : Result.Problems.back().Solutions;
    }

    TTempDir Dir;
    TScriptedHost Host;
    std::unique_ptr<TForm1> Form;
    TCommandResult Result;
    TDiskState Before;
};

// --- tables files -------------------------------------------------------

// A file that is refused leaves the tables that were loaded before.
void ExpectTooLarge(const TScriptedHost& host, const std::string& path) {
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0], "Cannot open file \"" + path + "\". It is larger than 1048576 " +
                                    "bytes (1 MiB), the most a problem or tables file may hold.");
}

struct TTablesCase {
    const char* Name;
    std::function<std::string()> Make;
    bool Refused; // too large: a message, and the earlier tables stay
};
void PrintTo(const TTablesCase& c, std::ostream* os) {
    *os << c.Name;
}

class BadTables : public BadInput, public ::testing::WithParamInterface<TTablesCase> {};

// Loaded over the good tables through "Load a tables file": a file that is
// read changes no list it has no section for, and "Solve it" runs on
// whatever it left; a refused one changes nothing at all.
TEST_P(BadTables, LoadThenSolveEndsCleanlyAndKeepsWhatMustStay) {
    Start();
    const std::string path = Dir.Write("bad.ini", GetParam().Make());
    Seal();
    const TLines opWordsBefore = Items(Form->OpWords);
    LoadTables(path);
    EXPECT_TRUE(Form->TablesLoaded);
    if (GetParam().Refused) {
        ExpectTooLarge(Host, path);
        EXPECT_EQ(Items(Form->OpWords), opWordsBefore);
        Solve();
        EXPECT_EQ(Solutions(), GoodSolution);
    } else {
        // None of these holds a section of the tables beyond the good ones.
        EXPECT_TRUE(Host.Messages.empty()) << Host.Messages[0];
        Solve();
        EXPECT_TRUE(Host.Messages.empty()) << Host.Messages[0];
        EXPECT_EQ(Solutions(), GoodSolution);
    }
}

// At start-up: a file that is read loads what sections it has (none, but
// for the good tables in JustUnderTheLimit); one that leaves no digit name
// says so at once, and "Solve it" then reads nothing and searches nothing;
// a refused one is reported, and "Solve it" is then refused.
TEST_P(BadTables, AtStartUpAFileWithoutDigitNamesSaysSoAndSolvesNothing) {
    Dir.Write("DigitProblemTables.ini", GetParam().Make());
    Dir.Write("Problem00.txt", GoodProblem);
    Seal();
    Form = std::make_unique<TForm1>(Host, Dir.Dir());
    Form->FormCreate();
    if (GetParam().Refused) {
        ExpectTooLarge(Host, Dir.File("DigitProblemTables.ini"));
        EXPECT_FALSE(Form->TablesLoaded);
        Solve();
        EXPECT_EQ(Host.Messages, TLines{"No parsing tables loaded"});
    } else if (std::string(GetParam().Name) == "JustUnderTheLimit") {
        EXPECT_TRUE(Host.Messages.empty());
        Solve();
        EXPECT_TRUE(Host.Messages.empty()) << Host.Messages[0];
        EXPECT_EQ(Solutions(), GoodSolution);
    } else {
        EXPECT_EQ(Host.Messages, TLines{"Tables file \"" + Dir.File("DigitProblemTables.ini") +
                                        "\": no DigitNames section: no phrase can name a digit"});
        EXPECT_TRUE(Form->TablesLoaded);
        Solve();
        EXPECT_TRUE(Host.Messages.empty()) << Host.Messages[0];
        EXPECT_TRUE(Solutions().empty());
        EXPECT_EQ(Result.Problems.at(0).Verdict, TVerdict::NotSolved);
        EXPECT_EQ(Form->SentenceDisplayMemo.Lines.back(),
                  "Not searched: no DigitNames section: no phrase can name a digit");
    }
    EXPECT_EQ(Form->ProblemLbl, "Current problem: Problem00.txt");
}

const TTablesCase TablesCases[] = {
    {"Binary", [] { return Binary(256 * 1024); }, false},
    {"Empty", [] { return std::string(); }, false},
    {"CommentsOnly", [] { return std::string("; tables\n# nothing here\n"); }, false},
    {"Utf16", [] { return std::string("\xFF\xFE[\0D\0i\0g\0i\0t\0N\0a\0m\0e\0s\0]\0\n\0", 24); },
     false},
    {"Huge50MB", [] { return UpTo(GoodTables, "[Filler]\nword=value\n", 50 * MiB); }, true},
    {"JustUnderTheLimit", [] { return UpTo(GoodTables, "[Filler]\nword=value\n", MiB); }, false},
    {"NulBytes", [] { return std::string(MiB, '\0'); }, false},
    {"NulBytes50MB", [] { return std::string(50 * MiB, '\0'); }, true},
    {"OneLine10MB", [] { return "key=" + std::string(10 * MiB, 'v'); }, true},
    {"OneLineJustUnderTheLimit", [] { return "key=" + std::string(MiB - 4, 'v'); }, false},
};

INSTANTIATE_TEST_SUITE_P(Files, BadTables, ::testing::ValuesIn(TablesCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Only the keys that fit the 16,384-byte key buffer are read: 2,047 keys of
// seven characters and their zero bytes take 16,376 bytes, and the last key
// is cut to the six characters that leave room for the closing zeros.
// The same holds for a section of a hundred thousand two-word phrases.
TEST_F(BadInput, HundredThousandKeysInASectionKeepWhatFitsTheKeyBuffer) {
    Start();
    const std::string words =
        Dir.Write("words.ini", "[FirstWords]\n" + Numbered("w0", "=\n", 100000));
    const std::string phrases =
        Dir.Write("phrases.ini", "[UnNeeded]\n" + Numbered("a ", "=\n", 100000));
    const std::string numbers =
        Dir.Write("numbers.ini", "[Numbers]\n" + Numbered("k", "=1\n", 100000));
    Seal();
    LoadTables(words);
    LoadTables(phrases);
    LoadTables(numbers);
    EXPECT_TRUE(Host.Messages.empty());
    ASSERT_EQ(Form->FirstWords.Count(), 2048);
    EXPECT_EQ(Form->FirstWords.IndexOf("w002046"), 2047) << "sorted behind the cut key";
    EXPECT_GE(Form->FirstWords.IndexOf("w00204"), 0);
    EXPECT_LT(Form->FirstWords.IndexOf("w002047"), 0);
    ASSERT_EQ(Form->UnNeeded.Count(), 2048);
    EXPECT_EQ(Form->UnNeeded[2046], "a 02046");
    EXPECT_EQ(Form->UnNeeded[2047], "a 0204") << "file order";
    // Six-character keys: 2,340 fit whole; the cut one, "k0", names no
    // entry, so its empty value adds nothing. Merged with one, two, three.
    EXPECT_EQ(Form->Numbers.Count(), 2343);
    EXPECT_EQ(Form->Numbers.Value("k02339"), "1");
    EXPECT_EQ(Form->Numbers.IndexOfName("k02340"), -1);
    Solve();
    EXPECT_TRUE(Host.Messages.empty());
}

// A file of a hundred thousand sections reads in linear time (a lookup of
// every header among all the sections before it took half a minute), and
// sections after them still count.
TEST_F(BadInput, HundredThousandSectionsReadAndTheLastOneCounts) {
    Start();
    const std::string path = Dir.Write("sections.ini", Numbered("[S", "]\n", 100000) +
                                                           "[OpWords]\n&V is twice=&V = 2 *\n");
    Seal();
    LoadTables(path);
    EXPECT_TRUE(Host.Messages.empty());
    EXPECT_EQ(Form->OpWords.Value("&V is twice"), "&V = 2 *");
}

// OpWords values longer than the 2,048-character value buffer are cut to
// 2,047 characters; the phrase that the pattern fits still gets its equation.
TEST_F(BadInput, AValueOfAMegabyteIsCutToTheValueBuffer) {
    Start();
    const std::string path = Dir.Write("long.ini", "[OpWords]\n&N more than &V=&V + &N " +
                                                       std::string(MiB - 100, ' ') + "+ 0\n");
    Seal();
    LoadTables(path);
    EXPECT_EQ(Form->OpWords.Value("&N more than &V").size(), TIniFile::ValueBufferSize - 1);
    Form->problem.Lines = {
        "Find a five digit number in which the first digit is 2 more than the fifth."};
    Solve();
    EXPECT_TRUE(Host.Messages.empty());
    ASSERT_EQ(Form->Sentences.size(), 1u);
    EXPECT_EQ(Form->Sentences[0].WorkText, "AA = EE + 2 ");
}

// Values that hold their own names or placeholders are replaced once and
// never searched again, and surplus placeholders vanish: the phrases still
// end, with these equations.
TEST_F(BadInput, ValuesHoldingTheirOwnPlaceholdersEndWithTheseEquations) {
    // This OpWords entry comes before those of the good tables.
    Start("[OpWords]\n&V is &N more than &V=&V is &N more than &V = &V + &N &N &N\n"
          "[Numbers]\nfour=4&N&N\n" +
          GoodTables);
    Seal();
    Form->problem.Lines = {
        "Find a five digit number in which the first digit is 2 more than the fifth.",
        "The second digit is four."};
    Solve();
    EXPECT_TRUE(Host.Messages.empty());
    ASSERT_EQ(Form->Sentences.size(), 2u);
    // The value brings its own name back, which "&V is" then rewrites; the
    // placeholders are bound in turn (AA, EE; 2) and the surplus vanish.
    EXPECT_EQ(Form->Sentences[0].WorkText, "AA = 2 more than EE = + ");
    // "four" became "4&N&N": the "&N" it brings in are placeholders past
    // the one value recorded, so they vanish too.
    EXPECT_EQ(Form->Sentences[1].WorkText, "BB = 4 ");
}

// Entries that each replace a letter by two thousand letters, one after the
// other, would grow one phrase to gigabytes, and one such value in each of
// thousands of phrases would too; the problem is given up at the phrase that
// passes the limit, with a message that names it and the table, and nothing
// else suffers.
struct TGrowthCase {
    const char* Name;
    std::string Tables;
    TLines Problem;
    std::string Message;
};
void PrintTo(const TGrowthCase& c, std::ostream* os) {
    *os << c.Name;
}

class RunawayGrowth : public BadInput, public ::testing::WithParamInterface<TGrowthCase> {};

TEST_P(RunawayGrowth, EndsTheCommandWithAMessageNamingThePhrase) {
    Start(GoodTables + GetParam().Tables);
    Seal();
    Form->problem.Lines = GetParam().Problem;
    Solve();
    EXPECT_EQ(Host.Messages, TLines{GetParam().Message});
    EXPECT_TRUE(Solutions().empty()) << "no search follows";
    // The next Solve of a good problem works as before.
    Form->problem.Lines = SplitLines(GoodProblem);
    Solve();
    EXPECT_EQ(Solutions(), GoodSolution);
}

const TGrowthCase GrowthCases[] = {
    {"OpWords",
     "x=" + std::string(2047, 'y') + "\ny=" + std::string(2047, 'z') +
         "\nz=" + std::string(2047, 'w') + "\n",
     {"Find a five digit number with AA.", "The first digit is x."},
     "Sentence #2: the OpWords table grows the phrases of the problem by more than 16777216 "
     "characters"},
    // Sorted, so j, k and x in this order.
    {"DigitNames",
     "[DigitNames]\nj=" + std::string(2047, 'k') + "\nk=" + std::string(2047, 'x') +
         "\nx=" + std::string(2047, 'y') + "\n",
     {"Find a five digit number with AA.", "The first digit is j."},
     "Sentence #2: the DigitNames table grows the phrases of the problem by more than 16777216 "
     "characters"},
    {"Numbers",
     "[Numbers]\nx=" + std::string(2047, '1') + "\n",
     {"Find a five digit number with AA.", "The first digit is " + Repeat("x ", 400000)},
     "Sentence #2: the Numbers table grows the phrases of the problem by more than 16777216 "
     "characters"},
    // One value met in every phrase adds up over the problem.
    {"NumbersInEveryPhrase",
     "[Numbers]\nx=" + std::string(2047, '1') + "\n",
     {"Find a five digit number with AA.", Repeat("AA x. ", 9000)},
     "Sentence #8202: the Numbers table grows the phrases of the problem by more than 16777216 "
     "characters"},
};

INSTANTIATE_TEST_SUITE_P(Tables, RunawayGrowth, ::testing::ValuesIn(GrowthCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- problem files ------------------------------------------------------

struct TProblemCase {
    const char* Name;
    std::function<std::string()> Make;
    bool Refused;
    TLines Solution; // what "Solve it" lists after the load, when known
};
void PrintTo(const TProblemCase& c, std::ostream* os) {
    *os << c.Name;
}

class BadProblems : public BadInput, public ::testing::WithParamInterface<TProblemCase> {};

// Opened through "Open a case", then solved. A refused file leaves the
// current problem as it was, so "Solve it" still solves the good one.
TEST_P(BadProblems, OpenThenSolveEndsCleanly) {
    Start();
    const std::string path = Dir.Write("bad.txt", GetParam().Make());
    Seal();
    Open(path);
    if (GetParam().Refused) {
        ExpectTooLarge(Host, path);
        EXPECT_EQ(Form->ProblemLbl, "Current problem: Problem00.txt");
        EXPECT_EQ(Form->problem.Lines, SplitLines(GoodProblem));
    } else {
        EXPECT_TRUE(Host.Messages.empty());
        EXPECT_EQ(Form->ProblemLbl, "Current problem: bad.txt");
    }
    Host.ConfirmAnswers = {false}; // Cancel at the first evaluation error
    Solve();
    EXPECT_LE(Host.Confirmations.size(), 1u);
    EXPECT_TRUE(Host.Messages.empty()) << Host.Messages[0];
    if (!GetParam().Solution.empty()) {
        EXPECT_EQ(Solutions(), GetParam().Solution);
    }
}

const TProblemCase ProblemCases[] = {
    // Binary text makes phrases of odd words; whatever they give, the
    // command ends (a fault it raises would be a message).
    {"Binary", [] { return Binary(256 * 1024); }, false, {}},
    // No phrases: no equations and no digit count, so no candidate is tried.
    {"Empty", [] { return std::string(); }, false, {}},
    {"Huge50MB", [] { return UpTo(GoodProblem, "The second digit is 3.\n", 50 * MiB); }, true, {}},
    {"JustUnderTheLimit", [] { return UpTo(GoodProblem, "The second digit is 3.\n", MiB - 1); },
     false, GoodSolution},
    {"NulBytes", [] { return std::string(MiB, '\0'); }, false, {}},
    {"NulBytes50MB", [] { return std::string(50 * MiB, '\0'); }, true, {}},
    {"OneLine10MB",
     [] { return UpTo(GoodProblem, " The second digit is 3.", 10 * MiB); },
     true,
     {}},
    {"OneLineJustUnderTheLimit",
     [] {
         std::string line = GoodProblem;
         std::replace(line.begin(), line.end(), '\n', ' ');
         return UpTo(line, "The second digit is 3. ", MiB - 1);
     },
     false, GoodSolution},
    // One phrase of a megabyte that never ends: no pattern turns it into an
    // equation, so the good phrases decide.
    {"OnePhraseOfAMegabyte",
     [] { return UpTo(GoodProblem, "and the second digit seems 3 ", MiB - 1); }, false,
     GoodSolution},
    {"HundredThousandPhrases", [] { return GoodProblem + Repeat("BB is 3. ", 100000); }, false,
     GoodSolution},
};

INSTANTIATE_TEST_SUITE_P(Files, BadProblems, ::testing::ValuesIn(ProblemCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Five hundred names (Capitalize words) besides the five digit names: the
// search gives digits to the first five and lists the others without one.
TEST_F(BadInput, FiveHundredVariablesAreListedWithoutDigitsPastTheFifth) {
    Start(GoodTables + "[Capitalize]\n" + Numbered("N", "=\n", 500));
    Form->problem.Lines = SplitLines(GoodProblem);
    Form->problem.Lines.push_back("The names " + Numbered("N", " ", 500) + ".");
    Seal();
    Solve();
    EXPECT_TRUE(Host.Messages.empty());
    ASSERT_EQ(Form->ProblemNames.Count(), 505);
    EXPECT_EQ(Solutions(), GoodSolution);
    const TLines lines = Tail(Form->SentenceDisplayMemo.Lines, 3 + 505);
    EXPECT_EQ(TLines(lines.begin() + 3, lines.begin() + 8),
              (TLines{"AA=1", "BB=3", "CC=0", "DD=0", "EE=3"}));
    EXPECT_EQ(lines[8], "N00000=");
    EXPECT_EQ(lines.back(), "N00499=");
}

// An equation nested a thousand parentheses deep is more than the
// evaluator's stacks hold: each side is an evaluation error, asked about in
// a box (Cancel ends the search), and passed over silently in a backtest.
TEST_F(BadInput, AThousandParenthesesDeepIsAnEvaluationError) {
    Start();
    const std::string deep = std::string(1000, '(') + "3" + std::string(1000, ')');
    Dir.Write("deep.txt", "Find a five digit number in which the first digit is " + deep + ".");
    Seal();
    Open(Dir.File("deep.txt"));
    ASSERT_EQ(Form->Sentences.size(), 1u);
    Host.ConfirmAnswers = {false};
    Solve();
    EXPECT_EQ(Form->Sentences[0].WorkText, "AA = " + deep + " ");
    EXPECT_EQ(
        Host.Confirmations,
        TLines{"Sentence #1: Expression nested too deeply, more than 10 operators and parentheses "
               "waiting\n\nOK: search on, passing over this side.\nCancel: do not search."});
    EXPECT_TRUE(Host.Messages.empty());
    EXPECT_TRUE(Solutions().empty());

    Host.Confirmations.clear();
    const TCommandResult backtest = Form->BacktestBtnClick();
    EXPECT_TRUE(Host.Confirmations.empty()) << "a backtest asks nothing";
    EXPECT_TRUE(Host.Messages.empty());
    EXPECT_EQ(backtest.Problems.size(), 2u);
    EXPECT_TRUE(backtest.Fault.empty());
}

// --- the backtest directory ---------------------------------------------

// Odd files run like any problem; the batch stops with a message at the
// first entry that cannot be read (a directory, a file too large) and keeps
// the result lines of the entries before it.
TEST_F(BadInput, BacktestRunsOddFilesAndStopsAtTheFirstUnreadableEntry) {
    Start();
    Dir.Write("binary.txt", Binary(64 * 1024));
    Dir.Write("empty.txt", "");
    Dir.Write("nul.txt", std::string(64 * 1024, '\0'));
    Dir.Write("huge.txt", std::string(50 * MiB, 'x'));
    fs::create_directory(Dir.File("x.txt"));
    Seal();
    const TCommandResult backtest = Form->BacktestBtnClick();
    ASSERT_EQ(Host.Messages.size(), 1u);
    const TLines listing = ProblemListing(Dir.Dir());
    const auto stop = std::find_if(listing.begin(), listing.end(), [](const std::string& n) {
        return n == "x.txt" || n == "huge.txt";
    });
    ASSERT_NE(stop, listing.end());
    EXPECT_TRUE(Has(Host.Messages[0], Dir.File(*stop))) << Host.Messages[0];
    // A record for each file taken up, the last one ended by the fault.
    TLines taken;
    for (const TProblemResult& problem : backtest.Problems) {
        taken.push_back(problem.Name);
    }
    EXPECT_EQ(taken, TLines(listing.begin(), stop + 1));
    EXPECT_EQ(backtest.Problems.back().Fault, Host.Messages[0]);
    EXPECT_TRUE(Form->BatchMode);
}

// A "*.txt" file without read permission stops the batch like a directory
// does. Root reads it anyway, so there (as in CI) the case cannot be made.
TEST_F(BadInput, BacktestStopsAtAFileWithoutReadPermission) {
    Start();
    const std::string locked = Dir.Write("locked.txt", GoodProblem);
    fs::permissions(locked, fs::perms::none);
    if (::access(locked.c_str(), R_OK) == 0) {
        GTEST_SKIP() << "running as root: permissions do not stop reading";
    }
    Seal();
    Form->BacktestBtnClick();
    ASSERT_EQ(Host.Messages.size(), 1u);
    EXPECT_TRUE(Has(Host.Messages[0], locked)) << Host.Messages[0];
    EXPECT_TRUE(Has(Host.Messages[0], "Permission denied")) << Host.Messages[0];
}

// A backtest directory that cannot be listed (it went away, or it may not
// be read) is reported in a sentence of ours, not the library's.
TEST_F(BadInput, ABacktestDirectoryThatCannotBeListedIsReported) {
    const std::string gone = Dir.File("gone");
    TForm1 form(Host, gone);
    const TCommandResult result = form.BacktestBtnClick();
    EXPECT_EQ(Host.Messages,
              TLines{"Cannot open directory \"" + gone + "\". No such file or directory"});
    EXPECT_EQ(result.Fault, Host.Messages[0]);
    EXPECT_TRUE(form.SentenceDisplayMemo.Lines.empty());

    const std::string locked = Dir.File("locked");
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::none);
    if (::access(locked.c_str(), R_OK) == 0) {
        GTEST_SKIP() << "running as root: permissions do not stop listing";
    }
    TForm1 lockedForm(Host, locked);
    Host.Messages.clear();
    lockedForm.BacktestBtnClick();
    EXPECT_EQ(Host.Messages, TLines{"Cannot open directory \"" + locked + "\". Permission denied"});
}

// A newline in a file name would start a line of its own: a name made to
// look like another file's result line is shown with "\n" in its place.
TEST_F(BadInput, AFileNameCannotForgeABacktestLine) {
    Dir.Write("DigitProblemTables.ini", GoodTables);
    const std::string name = "a\nother.txt  Solved\n.txt";
    Dir.Write(name,
              "Find a five-digit number in which the first digit is 2 less than the first.\n");
    Seal();
    Form = std::make_unique<TForm1>(Host, Dir.Dir());
    Form->FormCreate();
    const TCommandResult result = Form->BacktestBtnClick();
    EXPECT_EQ(Form->SentenceDisplayMemo.Lines, TLines{"a\\nother.txt  Solved\\n.txt  Not Solved"});
    // The record keeps the name as it is, for a caller that opens the file.
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_EQ(result.Problems[0].Name, name);
    EXPECT_TRUE(Host.Messages.empty());
}

// --- byte-order marks and what the messages say ------------------------

const std::string Bom = "\xEF\xBB\xBF";

// A byte-order mark at the very start of a file is dropped when it is read:
// the first section of the tables counts, and the first word of the
// problem is no invisible unknown. Anywhere else it stays a byte of the text.
TEST_F(BadInput, AByteOrderMarkIsDroppedAtTheStartOfAFileOnly) {
    Start();
    // The good tables start with [FirstWords]; without "the" there, no
    // phrase of the good problem would name a digit.
    const std::string tables = Dir.Write("bom.ini", Bom + GoodTables);
    const std::string problem = Dir.Write("bom.txt", Bom + GoodProblem);
    const std::string inner = Dir.Write("inner.txt", GoodProblem + Bom + "AA is 3.\n");
    Seal();
    Form = std::make_unique<TForm1>(Host, Dir.Dir());
    LoadTables(tables);
    EXPECT_TRUE(Host.Messages.empty());
    EXPECT_EQ(Form->FirstWords.IndexOf("the"), Form->FirstWords.IndexOf("THE"));
    EXPECT_GE(Form->FirstWords.IndexOf("the"), 0);
    Open(problem);
    ASSERT_FALSE(Form->problem.Lines.empty());
    EXPECT_EQ(Form->problem.Lines[0], SplitLines(GoodProblem)[0]);
    Solve();
    EXPECT_EQ(Solutions(), GoodSolution);
    EXPECT_EQ(Result.Problems.at(0).Names, (TLines{"AA", "BB", "CC", "DD", "EE"}));

    // Within the text the mark is kept, byte for byte.
    Open(inner);
    EXPECT_EQ(Form->problem.Lines.back(), Bom + "AA is 3.");
}

struct TMessageCase {
    const char* Name;
    // Makes the path in the scratch directory; empty when it cannot be made.
    std::function<std::string(const TTempDir&)> Make;
    std::string Reason; // after "Cannot open file \"PATH\". "
};
void PrintTo(const TMessageCase& c, std::ostream* os) {
    *os << c.Name;
}

class Messages : public BadInput, public ::testing::WithParamInterface<TMessageCase> {};

// Opened as a problem and loaded as tables, a path that cannot be read is
// reported with what is wrong with it, and what was loaded stays.
TEST_P(Messages, SayWhatIsWrongWithTheFile) {
    Start();
    const std::string path = GetParam().Make(Dir);
    if (path.empty()) {
        GTEST_SKIP() << "cannot make the case here";
    }
    Seal();
    const std::string message =
        "Cannot open file \"" + ShownName(path) + "\". " + GetParam().Reason;
    Open(path);
    EXPECT_EQ(Host.Messages, TLines{message});
    EXPECT_EQ(Form->ProblemLbl, "Current problem: Problem00.txt");
    Host.Messages.clear();
    LoadTables(path);
    EXPECT_EQ(Host.Messages, TLines{message});
    Solve();
    EXPECT_EQ(Solutions(), GoodSolution);
}

const TMessageCase MessageCases[] = {
    {"Fifo",
     [](const TTempDir& dir) {
         const std::string path = dir.File("fifo.txt");
         return ::mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
     },
     "It is not a regular file"},
    {"Device", [](const TTempDir&) { return std::string("/dev/null"); },
     "It is not a regular file"},
    {"Socket",
     [](const TTempDir& dir) {
         const std::string path = dir.File("socket.txt");
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (path.size() >= sizeof address.sun_path) {
             return std::string();
         }
         std::copy(path.begin(), path.end(), address.sun_path);
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address),
                                             sizeof address) == 0;
         if (fd >= 0) {
             ::close(fd); // the socket file stays
         }
         return made ? path : std::string();
     },
     "It is not a regular file"},
    {"LinkLoop",
     [](const TTempDir& dir) {
         const std::string path = dir.File("loop.ini");
         fs::create_symlink(path, path);
         return path;
     },
     "Too many levels of symbolic links"},
    // A newline in the name is shown as "\n", so the message stays one line.
    {"NewlineInTheName",
     [](const TTempDir& dir) {
         const std::string path = dir.File("two\nlines.txt");
         fs::create_directory(path);
         return path;
     },
     "Is a directory"},
};

INSTANTIATE_TEST_SUITE_P(Paths, Messages, ::testing::ValuesIn(MessageCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A tables path that names nothing is the one case of "Missing tables file".
TEST_F(BadInput, OnlyAPathThatNamesNothingIsAMissingTablesFile) {
    Start();
    const std::string dangling = Dir.File("dangling.ini");
    fs::create_symlink(Dir.File("nowhere.ini"), dangling);
    Seal();
    LoadTables(dangling);
    LoadTables(Dir.File("no\rsuch.ini"));
    EXPECT_EQ(Host.Messages, (TLines{"Missing tables file " + dangling,
                                     "Missing tables file " + Dir.File("no\\rsuch.ini")}));
    EXPECT_TRUE(Form->TablesLoaded);
}

} // namespace

// --- messages a person can read, and work that keeps reporting ----------

// A side of hundreds of thousands of characters is quoted in its box to 200
// of them, after what failed and not after a carriage return.
TEST_F(BadInput, AMessageQuotesAtMostTwoHundredCharactersOfASide) {
    Start();
    Dir.Write("long.txt", "Find a five digit number in which the first digit is " +
                              std::string(300000, '(') + "3.");
    Seal();
    Open(Dir.File("long.txt"));
    Host.ConfirmAnswers = {false};
    Solve();
    ASSERT_EQ(Host.Confirmations.size(), 1u);
    const std::string& box = Host.Confirmations[0];
    EXPECT_EQ(box, "Sentence #1: Unbalanced parentheses in  expression: \"" +
                       std::string(200, '(') + "... (299801 more characters)\"" +
                       "\n\nOK: search on, passing over this side.\nCancel: do not search.");
    // The verdict on the phrase, which explain and the Explain page head it
    // with, quotes it as short.
    ASSERT_EQ(Form->PhraseVerdicts.size(), 1u);
    EXPECT_EQ(Form->PhraseVerdicts[0].Heading(),
              "passed over: Unbalanced parentheses in  expression: \"" + std::string(200, '(') +
                  "... (299801 more characters)\"");
}

// A fault of the equation builder says which phrase met it and which
// table entry was acting, and quotes the word it could not read.
TEST_F(BadInput, AFaultOfTheBuilderNamesItsSentenceAndTableEntry) {
    Start(GoodTables + "[Numbers]\ntwice=2*\n"
                       "[OpWords]\nfinal &N=#num(&LASTDIGITS(&N)) =\n&V is=&V =\n");
    const std::string first = "Find a six digit number in which the first digit is 3.";
    Form->problem.Lines = {first, "The first digit is the final twice."};
    Seal();
    Solve();
    EXPECT_EQ(
        Host.Messages,
        TLines{"Sentence #2: '2*' is not a valid integer value (OpWords entry \"final &N\")"});
    // A word of a megabyte is quoted to 200 characters.
    Form->problem.Lines = {first, "The first digit is the final 1" + std::string(MiB, 'x') + "."};
    Solve();
    ASSERT_EQ(Host.Messages.size(), 1u);
    EXPECT_EQ(Host.Messages[0], "Sentence #2: '1" + std::string(199, 'x') +
                                    "... (1048377 more characters)' is not a valid integer "
                                    "value (OpWords entry \"final &N\")");
}

// A file that states very many answers is judged at once, and the verdict
// quotes the first of them.
TEST_F(BadInput, AHundredAndSixtyThousandStatedAnswersAreJudgedAndQuotedShort) {
    Start();
    std::string answers = "// Answers";
    for (int i = 0; i < 160000; ++i) {
        answers += " " + std::to_string(10000 + i % 90000);
    }
    Form->problem.Lines = SplitLines(GoodProblem);
    Form->problem.Lines.push_back(answers + ".");
    Seal();
    Solve();
    ASSERT_EQ(Result.Problems.size(), 1u);
    const TProblemResult& problem = Result.Problems[0];
    EXPECT_EQ(problem.StatedAnswers.size(), 90000u);
    EXPECT_EQ(problem.Verdict, TVerdict::WrongAnswer);
    const std::string text = problem.VerdictText();
    EXPECT_TRUE(text.starts_with("Wrong answer, expected 10000, 10001, ")) << text;
    EXPECT_TRUE(text.ends_with(" more characters)")) << text;
    EXPECT_LT(text.size(), 260u);
}

// One phrase that the tables grow to megabytes is read in long steps; the
// pass reports between them, not only every so many phrases.
TEST_F(BadInput, ALongPhraseReportsItsProgressWhileItIsRead) {
    // Thirty entries that do not occur: each is looked for in the whole phrase.
    Start(GoodTables + "[Numbers]\nzz=" + std::string(2000, '(') + "\n[OpWords]\n" +
          Numbered("qq", "=x\n", 30) + "&V is=&V =\n");
    Form->problem.Lines = {"Find a five digit number in which the first digit is " +
                           Repeat("zz ", 4000) + "3."};
    Form->ProgressEvery = std::chrono::steady_clock::duration::zero();
    Seal();
    Solve();
    const auto reading =
        std::count(Host.ProgressTasks.begin(), Host.ProgressTasks.end(), "Reading the phrases");
    EXPECT_GE(reading, 30) << "one phrase, read with reports between its long steps";
    ASSERT_EQ(Host.Confirmations.size(), 1u);
    EXPECT_LT(Host.Confirmations[0].size(), 400u);
}

// A builder token typed into a problem is text, with the test tables as
// with the shipped ones: it reaches the equation as typed, and the search
// passes the side over as a name it does not know, instead of expanding it.
TEST_F(BadInput, ATypedBuilderTokenIsTextNotAToken) {
    const std::string shipped =
        ReadTextFile(std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini");
    // (A token holding a word the cleaning reads, such as the "first" of
    // "&FIRSTDIGITS", loses that word as any text would.)
    const char* const tokens[] = {"&SUMALL", "&PRODUCTALL", "&SUM",     "&V",
                                  "&N",      "&D",          "&LAST",    "&THEY",
                                  "&SUBJECT", "&EACH{&V}",  "&SWAP(&V", "&NUM"};
    for (const std::string* tables : {&GoodTables, &shipped}) {
        SCOPED_TRACE(tables == &shipped ? "shipped tables" : "test tables");
        Start(*tables);
        Seal();
        for (const std::string token : tokens) {
            SCOPED_TRACE(token);
            Form->problem.Lines = {"Find a five-digit number in which the first digit is " +
                                       token + ".",
                                   "The second digit is 3."};
            Host.Confirmations.clear();
            Host.ConfirmAnswers = {true};
            Solve();
            ASSERT_GE(Form->Sentences.size(), 2u);
            EXPECT_EQ(Trim(Form->Sentences[0].WorkText), "AA = " + token);
            // The trace shows it as typed too.
            EXPECT_NE(std::find(Form->SentenceDisplayMemo.Lines.begin(),
                                Form->SentenceDisplayMemo.Lines.end(),
                                "     \"AA = " + token + "\""),
                      Form->SentenceDisplayMemo.Lines.end());
            ASSERT_EQ(Host.Confirmations.size(), 1u);
            EXPECT_TRUE(Has(Host.Confirmations[0], token)) << Host.Confirmations[0];
            EXPECT_EQ(Solutions(), TLines{"13000"}) << "the first digit is left free";
        }
        // A DEL typed as such is no "&": it reads as a blank.
        Form->problem.Lines = {"Find a five-digit number in which the first digit is \x7fV."};
        Solve();
        EXPECT_EQ(Trim(Form->Sentences[0].WorkText), "AA = V");
    }
}

// Thousands of names the problem does not define ask one question, which
// lists five and counts the rest: OK searches past all of them and Cancel
// does not search, alike on both evaluation paths.
TEST_F(BadInput, ThousandsOfUnknownNamesAskOnce) {
    Start();
    std::vector<std::string> lines = {"Find a five-digit number in which the first digit is 2 "
                                      "less than the fifth."};
    for (int i = 0; i < 3000; ++i) {
        lines.push_back("The second digit is q" + std::to_string(i) + ".");
    }
    Seal();
    for (const TSearchMode mode : {TSearchMode::Compiled, TSearchMode::Interpreted}) {
        SCOPED_TRACE(mode == TSearchMode::Compiled ? "compiled" : "interpreted");
        Form->SearchMode = mode;
        for (const bool ok : {true, false}) {
            Form->problem.Lines = lines;
            Host.Confirmations.clear();
            Host.ConfirmAnswers = {ok};
            Solve();
            ASSERT_EQ(Host.Confirmations.size(), 1u);
            const std::string& box = Host.Confirmations[0];
            EXPECT_TRUE(box.starts_with("Sentence #2: Variable q0 not defined\n"
                                        "Sentence #3: Variable q1 not defined\n"))
                << box;
            EXPECT_TRUE(Has(box, "Sentence #6: Variable q4 not defined\n... and 2995 more\n"))
                << box;
            EXPECT_FALSE(Has(box, "q5 "));
            ASSERT_EQ(Result.Problems.size(), 1u);
            EXPECT_EQ(Result.Problems[0].SideErrors.size(), 3000u);
            EXPECT_EQ(Solutions(), ok ? TLines{"10003"} : TLines{});
        }
    }
}

// A side of megabytes reports while it is converted, in the review after
// the parse as in the search, and a stop in the middle of the conversion
// ends the search without taking the side given up for a bad one.
TEST_F(BadInput, ASideOfMegabytesReportsWhileItIsConvertedAndStops) {
    // The first digit is 0 * AA, 290,000 times over, and 3.
    Start(GoodTables + "[Numbers]\nzz=" + Repeat("(AA*0)+", 290) + "\n");
    Form->problem.Lines = {"Find a five digit number in which the first digit is " +
                           Repeat("zz ", 1000) + "3."};
    Form->ProgressEvery = std::chrono::steady_clock::duration::zero();
    Seal();
    Form->Stopfirst = true;
    Solve();
    EXPECT_EQ(Solutions(), TLines{"30000"});
    const auto searching =
        std::count(Host.ProgressTasks.begin(), Host.ProgressTasks.end(), "Searching");
    EXPECT_GE(searching, 100) << "reports while the side of 2 MB converts";

    // A host that says Stop at the first report of the search, and again
    // whenever it is asked after that, as the window does.
    class TStopSearching : public TScriptedHost {
    public:
        bool Progress(const std::string& task, std::int64_t done, std::int64_t total) override {
            TScriptedHost::Progress(task, done, total);
            Stopped = Stopped || task == "Searching";
            return !Stopped;
        }
        bool Stopped = false;
    } stopping;
    TForm1 form(stopping, Dir.Dir());
    form.FormCreate();
    form.problem.Lines = Form->problem.Lines;
    form.ProgressEvery = std::chrono::steady_clock::duration::zero();
    const TCommandResult stopped = form.SolvebtnClick();
    ASSERT_EQ(stopped.Problems.size(), 1u);
    EXPECT_TRUE(stopped.Problems[0].Stopped);
    EXPECT_TRUE(stopped.Problems[0].SideErrors.empty());
    EXPECT_TRUE(stopping.Confirmations.empty());
    EXPECT_EQ(std::count(form.SentenceDisplayMemo.Lines.begin(),
                         form.SentenceDisplayMemo.Lines.end(), "Search stopped"),
              1);
    EXPECT_LE(std::count(stopping.ProgressTasks.begin(), stopping.ProgressTasks.end(),
                         "Searching"),
              2);
}
