// Saving a problem: the form of its file kept byte for byte, the atomic
// write, a change on disk never written over unasked; and the commands
// around the open problem (the shipped tables again, a chosen folder
// backtested, the boxes cleared on Open).
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "commands/UProblemFile.h"
#include "commands/UTextFile.h"

namespace {
using namespace std::string_literals;

std::string Fixture(const std::string& name) {
    return ReadWholeFile(std::string(TARNWICK_TEST_DATA) + "/search/" + name);
}

// Every entry of a directory, so that a test sees a temporary file left.
TLines Entries(const std::string& dir) {
    TLines names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct TSaveForm {
    TTempDir Dir;
    TScriptedHost Host;
    TForm1 Form{Host, Dir.Dir()};
    TSaveForm() {
        Dir.Write("DigitProblemTables.ini", Fixture("tables.ini"));
        Form.FormCreate();
    }
    std::string Open(const std::string& name, const std::string& bytes) {
        const std::string path = Dir.Write(name, bytes);
        Host.DialogAnswers.push_back(path);
        EXPECT_EQ(Form.OpenBtnClick(), "");
        return path;
    }
};
} // namespace

// Every layout a file can have, written back as it was read.
TEST(TextLayout, LinesComeBackInTheFormOfTheirFile) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        const char* LineEnd;
        bool Final;
    } cases[] = {
        {"utf8 crlf", "caf\xC3\xA9 one\r\n\r\ntwo \xE2\x82\xAC\r\n", "\r\n", true},
        {"latin1 crlf", "caf\xE9 one\r\n\r\n\xFFtwo\r\n", "\r\n", true},
        {"lf without a final end", "one\ntwo", "\n", false},
        {"cr", "one\rtwo\r", "\r", true},
        {"byte-order mark", "\xEF\xBB\xBFone\r\ntwo\r\n", "\r\n", true},
        {"one line, no end", "one", "\n", false},
        {"empty", "", "\n", true},
        {"a line end alone", "\r\n", "\r\n", true},
    };
    for (const TCase& c : cases) {
        const TTextLayout layout = LayoutOf(c.Bytes);
        EXPECT_EQ(layout.LineEnd, c.LineEnd) << c.Name;
        EXPECT_EQ(layout.FinalLineEnd, c.Final) << c.Name;
        EXPECT_EQ(ComposeText(LinesOfFile(c.Bytes), layout), c.Bytes) << c.Name;
    }
    // Mixed line ends are written with the first kind throughout.
    EXPECT_EQ(ComposeText(LinesOfFile("a\r\nb\nc"), LayoutOf("a\r\nb\nc")), "a\r\nb\r\nc");
}

TEST(SaveProblem, KeepsTheBytesOfUtf8AndLatin1FilesWithCrlfLineEnds) {
    const std::string files[] = {"caf\xC3\xA9 \xE2\x82\xAC one\r\n\r\nthe first digit\r\n",
                                 "caf\xE9 na\xEFve\xA0one\r\n\r\n\xFF\r\n",
                                 "\xEF\xBB\xBFwith a mark\r\nand no final end"};
    for (const std::string& bytes : files) {
        TSaveForm f;
        const std::string path = f.Open("p.txt", bytes);
        EXPECT_TRUE(f.Form.SaveProblem(path));
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_TRUE(f.Host.Confirmations.empty());
        EXPECT_EQ(Entries(f.Dir.Dir()), (TLines{"DigitProblemTables.ini", "p.txt"}));
    }
}

TEST(SaveProblem, WritesEditsWithTheLineEndsOfTheFileAndUnderANewName) {
    TSaveForm f;
    const std::string path = f.Open("p.txt", "caf\xE9\r\nb\r\n");
    f.Form.problem.Lines = {"caf\xE9 au lait", "b", "c"};
    ASSERT_TRUE(f.Form.SaveProblem(path));
    EXPECT_EQ(ReadFile(path), "caf\xE9 au lait\r\nb\r\nc\r\n");

    // Save As: the new file in the same form; the problem is now that one.
    const std::string other = f.Dir.File("other.txt");
    ASSERT_TRUE(f.Form.SaveProblem(other));
    EXPECT_EQ(ReadFile(other), "caf\xE9 au lait\r\nb\r\nc\r\n");
    EXPECT_EQ(f.Form.ProblemFileName, "other.txt");
    EXPECT_EQ(f.Form.ProblemLbl, "Current problem: other.txt");
    EXPECT_EQ(f.Form.ProblemFile.Path, other);

    // Typed from nothing, a problem is written with LF.
    TSaveForm fresh;
    fresh.Form.problem.Lines = {"one", "two"};
    ASSERT_TRUE(fresh.Form.SaveProblem(fresh.Dir.File("new.txt")));
    EXPECT_EQ(ReadFile(fresh.Dir.File("new.txt")), "one\ntwo\n");
}

TEST(SaveProblem, AFileChangedOnDiskIsWrittenOverOnlyWhenTheUserSaysSo) {
    TSaveForm f;
    const std::string path = f.Open("p.txt", "mine\n");
    f.Form.problem.Lines = {"mine, edited"};
    f.Dir.Write("p.txt", "someone else's\n");

    f.Host.ConfirmAnswers.push_back(false);
    EXPECT_FALSE(f.Form.SaveProblem(path));
    ASSERT_EQ(f.Host.Confirmations.size(), 1u);
    EXPECT_EQ(f.Host.Confirmations[0], "The file p.txt has changed on disk since it was read.\n\n"
                                       "OK: save over it.\nCancel: keep the file as it is.");
    EXPECT_EQ(ReadFile(path), "someone else's\n");
    EXPECT_EQ(f.Form.problem.Lines, TLines{"mine, edited"});

    f.Host.ConfirmAnswers.push_back(true);
    EXPECT_TRUE(f.Form.SaveProblem(path));
    EXPECT_EQ(ReadFile(path), "mine, edited\n");
    // Saved, the file is ours again: the next save asks nothing.
    EXPECT_TRUE(f.Form.SaveProblem(path));
    EXPECT_EQ(f.Host.Confirmations.size(), 2u);

    // A file removed meanwhile is simply written again.
    std::filesystem::remove(path);
    EXPECT_TRUE(f.Form.SaveProblem(path));
    EXPECT_EQ(ReadFile(path), "mine, edited\n");
    EXPECT_EQ(f.Host.Confirmations.size(), 2u);
}

TEST(SaveProblem, KeepsPermissionsFollowsLinksAndRefusesADirectory) {
    TSaveForm f;
    const std::string path = f.Open("p.txt", "a\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string link = f.Dir.File("link.txt");
    std::filesystem::create_symlink(path, link);
    ASSERT_TRUE(f.Form.SaveProblem(link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(path), "a\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // A folder that is not there, whatever the rights.
    EXPECT_FALSE(f.Form.SaveProblem(f.Dir.File("missing/p.txt")));
    ASSERT_EQ(f.Host.Messages.size(), 1u);
    EXPECT_EQ(f.Host.Messages[0], "Cannot save file \"" + f.Dir.File("missing/p.txt") +
                                      "\". No such file or directory");
    EXPECT_EQ(f.Form.ProblemFile.Path, link);
    f.Host.Messages.clear();

    // A directory in the file's place is refused, not replaced.
    const std::string folder = f.Dir.File("folder");
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(f.Form.SaveProblem(folder));
    ASSERT_EQ(f.Host.Messages.size(), 1u);
    EXPECT_EQ(f.Host.Messages[0], "Cannot save file \"" + folder + "\". Is a directory");
}

// A folder that cannot be written: the box names the file and why, and
// nothing is left behind.
TEST(SaveProblem, ReportsAFolderThatCannotBeWritten) {
    TSaveForm f;
    const std::string path = f.Open("p.txt", "a\n");
    const std::string sealed = f.Dir.File("sealed");
    std::filesystem::create_directory(sealed);
    ASSERT_EQ(::chmod(sealed.c_str(), 0500), 0);
    if (::access(sealed.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "running with rights that ignore permissions";
    }
    EXPECT_FALSE(f.Form.SaveProblem(sealed + "/p.txt"));
    ASSERT_EQ(f.Host.Messages.size(), 1u);
    EXPECT_EQ(f.Host.Messages[0], "Cannot save file \"" + sealed + "/p.txt\". Permission denied");
    EXPECT_TRUE(Entries(sealed).empty());
    EXPECT_EQ(f.Form.ProblemFile.Path, path);
}

TEST(RevertProblem, TakesBackTheLinesOfTheFile) {
    TSaveForm f;
    f.Open("p.txt", "\xEF\xBB\xBFOne.\r\nTwo.\r\n");
    f.Form.problem.Lines = {"edited"};
    f.Form.RevertProblem();
    EXPECT_EQ(f.Form.problem.Lines, (TLines{"One.", "Two."}));
    EXPECT_EQ(f.Form.Sentences.size(), 2u);
}

TEST(OpenBtnClick, ClearsTheDisplayAndTheResultsOfTheLastProblem) {
    TSaveForm f;
    f.Open("solved.txt", Fixture("solved.txt"));
    f.Form.SolvebtnClick();
    ASSERT_FALSE(f.Form.SentenceDisplayMemo.Lines.empty());
    ASSERT_FALSE(f.Form.LastResult.Problems.empty());
    f.Open("unsolved.txt", Fixture("unsolved.txt"));
    EXPECT_TRUE(f.Form.SentenceDisplayMemo.Lines.empty());
    EXPECT_TRUE(f.Form.LastResult.Problems.empty());
    // A cancelled dialog leaves everything as it was.
    f.Form.SolvebtnClick();
    const TLines shown = f.Form.SentenceDisplayMemo.Lines;
    f.Form.OpenBtnClick();
    EXPECT_EQ(f.Form.SentenceDisplayMemo.Lines, shown);
}

TEST(UseShippedTables, ReadsTheShippedFileAloneAgain) {
    TSaveForm f;
    const std::string extra = f.Dir.Write("extra.ini", "[Numbers]\nseventeen=17\n");
    f.Host.DialogAnswers.push_back(extra);
    f.Form.LoadIniBtnClick();
    EXPECT_EQ(f.Form.TablesFiles, (TLines{f.Dir.File("DigitProblemTables.ini"), extra}));
    EXPECT_GE(f.Form.Numbers.IndexOfName("seventeen"), 0);
    f.Open("solved.txt", Fixture("solved.txt"));

    f.Form.UseShippedTables();
    EXPECT_EQ(f.Form.TablesFiles, TLines{f.Dir.File("DigitProblemTables.ini")});
    EXPECT_LT(f.Form.Numbers.IndexOfName("seventeen"), 0);
    EXPECT_GE(f.Form.Numbers.IndexOfName("three"), 0);
    EXPECT_TRUE(f.Form.TablesLoaded);
    // The open problem stays, and solves with them.
    const TCommandResult result = f.Form.SolvebtnClick();
    EXPECT_EQ(result.Problems.at(0).Solutions, TLines{"10003"});

    // Without the shipped file, no tables are left, and the box says why.
    std::filesystem::remove(f.Dir.File("DigitProblemTables.ini"));
    f.Form.UseShippedTables();
    EXPECT_FALSE(f.Form.TablesLoaded);
    EXPECT_TRUE(f.Form.TablesFiles.empty());
    EXPECT_EQ(f.Host.Messages.back(),
              "Missing tables file " + f.Dir.File("DigitProblemTables.ini"));
}

TEST(BacktestFolder, RunsTheChosenFolderAndLeavesTheOpenProblem) {
    TSaveForm f;
    f.Open("mine.txt", Fixture("unsolved.txt"));
    TTempDir folder;
    folder.Write("a.txt", Fixture("solved.txt"));
    const TCommandResult result =
        f.Form.BacktestFolder(folder.Dir().substr(0, folder.Dir().size() - 1));
    EXPECT_EQ(f.Form.SentenceDisplayMemo.Lines,
              Concat({SolutionLines(1, "10003"), {"a.txt  Solved"}}));
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_EQ(f.Form.ProblemFileName, "mine.txt");
    EXPECT_EQ(f.Form.problem.Lines, SplitLines(Fixture("unsolved.txt")));
    EXPECT_TRUE(f.Form.problem.Visible);
    EXPECT_EQ(f.Form.ProblemFile.Path, f.Dir.File("mine.txt"));
}
