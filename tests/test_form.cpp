/*
 * Drives TForm1 and the text file helpers through their public members, with no window and no real
 * dialogs. The form tests build the form from a TScriptedHost, which records messages, dialogs and
 * opened addresses, and a TTempDir that holds the data files. They then call the handlers in the
 * order a user would and read the results from the form's fields. A dialog takes its answer from
 * DialogAnswers, so a path must be queued before the click; with none queued, the dialog counts as
 * cancelled. State kept in one form between calls, such as the loaded problem, the tables and the
 * digit count, is much of what is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "commands/UTextFile.h"

namespace {
using namespace std::string_literals;
// The names are numbered from 1 in the order they stand here, so first=AA is found at
// DigitVarNames[1] and second=BB at DigitVarNames[2]. Reordering the entries breaks the tests that
// check those positions.
const char* const Tables = "[DigitNames]\nfirst=AA\nsecond=BB\n[UnNeeded]\nthe=\n";
} // namespace

TEST(FormCreate, WithoutDataFilesReportsTheTablesAndShowsTheIntroduction) {
    TTempDir dir;
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    ASSERT_EQ(host.Messages.size(), 1u);
    // The file name is joined straight to dir.Dir(), so this expectation relies on the directory
    // text ending in a slash.
    EXPECT_EQ(host.Messages[0], "Missing tables file " + dir.Dir() + "DigitProblemTables.ini");
    EXPECT_FALSE(form.TablesLoaded);
    EXPECT_EQ(form.PageControl1, TPage::Introduction);
    EXPECT_EQ(form.ProblemLbl, "Current Problem:  None loaded");
    EXPECT_TRUE(form.Sentences.empty());
    EXPECT_EQ(form.OpenDialog1.InitialDir, dir.Dir());
    EXPECT_EQ(form.OpenDialog2.InitialDir, dir.Dir());
}

TEST(FormCreate, LoadsTheTablesAndTheFirstProblem) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", Tables);
    dir.Write("Problem00.txt", "Find a six digit number.\r\nThe first digit is 3.\r\n");
    TScriptedHost host;
    // Both files are still found below, which shows that the form completes the directory name
    // itself before joining file names to it.
    TForm1 form(host, dir.Dir().substr(0, dir.Dir().size() - 1)); // no trailing slash
    form.FormCreate();
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(form.TablesLoaded);
    EXPECT_EQ(form.DigitVarNames[2], "BB");
    EXPECT_EQ(form.PageControl1, TPage::Problem);
    EXPECT_EQ(form.ProblemLbl, "Current problem: Problem00.txt");
    EXPECT_EQ(form.problem.Lines, (TLines{"Find a six digit number.", "The first digit is 3."}));
    EXPECT_TRUE(form.problem.Visible);
    // The sentences exist right after loading, before any solve: one for each of the two full
    // stops.
    EXPECT_EQ(form.Sentences.size(), 2u);
}

TEST(ProblemFiles, LineEndsOfEveryKindGiveTheSameLinesAndNoByteChanges) {
    // The s suffix keeps the zero byte: built from a plain literal, the string would end at "tw".
    // The first three inputs use CRLF, LF and CR alone; the last mixes them, so its "\r\n\n" must
    // count as two line ends, giving "one" and an empty line. The second input has no final line
    // end and the others do, yet all give four lines, because a final line end starts no further
    // line.
    const std::string bytes[] = {
        "one\r\n\r\ntw\x00o\xE9\r\nthree\r\n"s,
        "one\n\ntw\x00o\xE9\nthree"s,
        "one\r\rtw\x00o\xE9\rthree\r"s,
        "one\r\n\ntw\x00o\xE9\rthree\n"s,
    };
    for (const std::string& b : bytes) {
        const TLines lines = SplitLines(b);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "one");
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[2], "tw\x00o\xE9"s);
        EXPECT_EQ(lines[3], "three");
    }
    // Empty input gives no lines at all, not one empty line.
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(SplitLines("no line end"), (TLines{"no line end"}));
}

// Opened through the dialog and refused: the message names the file, the
// page has switched, and the problem loaded before stays.
void ExpectRefusedAndTheProblemKept(const TTempDir& dir, const std::vector<std::string>& bad) {
    const std::string good = dir.Write("good.txt", "AA is 3.");
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    // Loaded directly and without FormCreate, so no tables are present; the problem is still split
    // into its one sentence, which the loop expects to survive.
    form.LoadProblem(good);
    for (const std::string& path : bad) {
        // Moved away from the Problem page before every attempt, otherwise the check of the page
        // switch would pass even if the click switched nothing.
        form.PageControl1 = TPage::ParsedResults;
        host.DialogAnswers.push_back(path);
        const std::string fault = form.OpenBtnClick();
        // Must be an ASSERT, since back() on an empty vector is undefined. It leaves just this
        // helper, not the calling test.
        ASSERT_FALSE(host.Messages.empty()) << path;
        EXPECT_EQ(fault, host.Messages.back());
        EXPECT_NE(host.Messages.back().find(path), std::string::npos) << host.Messages.back();
        EXPECT_EQ(form.PageControl1, TPage::Problem) << "the page switch comes first";
        EXPECT_EQ(form.problem.Lines, (TLines{"AA is 3."}));
        EXPECT_EQ(form.ProblemLbl, "Current problem: good.txt");
        EXPECT_EQ(form.ProblemFileName, "good.txt");
        ASSERT_EQ(form.Sentences.size(), 1u);
    }
    // One message for each refused path, and none from loading the good file.
    EXPECT_EQ(host.Messages.size(), bad.size());
}

TEST(LoadProblem, UnreadableFilesAreReportedAndLeaveTheProblemAlone) {
    TTempDir dir;
    // A directory with a .txt name exists, so a check for existence alone would not refuse it; the
    // fault has to come from opening or reading it.
    std::filesystem::create_directory(dir.File("folder.txt"));
    ExpectRefusedAndTheProblemKept(dir, {dir.File("missing.txt"), dir.File("folder.txt")});
}

TEST(LoadProblem, AFileWithoutReadPermissionIsReportedAndLeavesTheProblemAlone) {
    TTempDir dir;
    const std::string locked = dir.Write("locked.txt", "secret");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // Root passes the permission bits, so the file would load and the helper's expectations would
    // fail for a reason unrelated to the form.
    if (::access(locked.c_str(), R_OK) == 0) {
        GTEST_SKIP() << "running as root: permissions do not stop reading";
    }
    ExpectRefusedAndTheProblemKept(dir, {locked});
}

TEST(OpenBtnClick, ClearsBatchModeEvenWhenCancelledAndShowsTheProblemOnlyOnLoad) {
    TTempDir dir;
    const std::string path = dir.Write("p.txt", "Find a five digit number.");
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.BatchMode = true;
    // LoadProblem leaves batch mode as it finds it; ending the batch belongs to OpenBtnClick,
    // which does so below even without a file chosen.
    form.LoadProblem(path);
    EXPECT_FALSE(form.problem.Visible) << "hidden while batch mode is on";

    form.OpenBtnClick(); // cancelled
    EXPECT_FALSE(form.BatchMode);
    EXPECT_FALSE(form.problem.Visible) << "stays hidden until a problem is loaded";
    ASSERT_EQ(host.Dialogs.size(), 1u);
    EXPECT_EQ(host.Dialogs[0].Title, "Select a problem");
    EXPECT_EQ(host.Dialogs[0].Filter, "Problems (*.txt)|*.txt|All files (*.*)|*.*");

    host.DialogAnswers.push_back(path);
    form.OpenBtnClick();
    EXPECT_TRUE(form.problem.Visible);
}

TEST(LoadIniBtnClick, RenamesTheDialogAndKeepsTablesAfterAFailedLoad) {
    TTempDir dir;
    const std::string tables = dir.Write("t.ini", Tables);
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    // Leaves one message about the missing tables in the host, which is why the later check looks
    // at the last message and not at the count.
    form.FormCreate(); // no tables there
    form.BatchMode = true;
    EXPECT_EQ(form.OpenDialog2.Title, "Select a \"Tables\" file to load");

    host.DialogAnswers.push_back(tables);
    form.LoadIniBtnClick();
    EXPECT_TRUE(form.TablesLoaded);
    EXPECT_EQ(host.Dialogs.back().Title, "Select a tables file");
    EXPECT_EQ(host.Dialogs.back().DefaultExt, "ini");
    EXPECT_EQ(host.Dialogs.back().Filter, "Tables files (*.ini)|*.ini|All files (*.*)|*.*");

    // The dialog may return a name that does not exist, so the load itself has to report it. The
    // names read from t.ini must outlive that failure.
    host.DialogAnswers.push_back(dir.File("typed-name-that-is-not-there.ini"));
    form.LoadIniBtnClick();
    EXPECT_TRUE(form.TablesLoaded);
    EXPECT_EQ(form.DigitVarNames[1], "AA");
    EXPECT_EQ(host.Messages.back(),
              "Missing tables file " + dir.File("typed-name-that-is-not-there.ini"));
    EXPECT_TRUE(form.BatchMode) << "loading tables leaves batch mode alone";

    form.LoadIniBtnClick(); // cancelled
    EXPECT_EQ(form.OpenDialog2.Title, "Select a tables file");
}

TEST(StaticText1Click, AsksTheShellToOpenTheHomePage) {
    TTempDir dir;
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.StaticText1Click();
    ASSERT_EQ(host.OpenedUrls.size(), 1u);
    // Compared with the form's own field because the address depends on how the program was built.
    // The next check keeps two empty strings from passing as a match.
    EXPECT_EQ(host.OpenedUrls[0], form.HomeUrl);
    EXPECT_FALSE(form.HomeUrl.empty());
}

// Files beyond the size limit are refused before they are read (this one
// is sparse, so it takes no room); a file of exactly the limit is read.
TEST(ProblemFiles, FilesLargerThanTheLimitAreRefused) {
    TTempDir dir;
    const std::string big = dir.Write("big.txt", "");
    // Grows the empty file to 1048577 bytes, one past the limit. Together with the read at exactly
    // 1048576 bytes below, this pins the comparison: the limit itself is allowed.
    std::filesystem::resize_file(big, MaxTextFileSize + 1);
    try {
        ReadWholeFile(big);
        // Reached only when the read returns normally, so a missing exception fails the test. The
        // try block is used because the text of the fault is compared too.
        ADD_FAILURE() << "no fault";
    } catch (const TFileError& fault) {
        EXPECT_EQ(std::string(fault.what()),
                  "Cannot open file \"" + big +
                      "\". It is larger than 1048576 bytes (1 MiB), the most a problem or "
                      "tables file may hold.");
    }
    std::filesystem::resize_file(big, MaxTextFileSize);
    // The bytes added by resizing read back as zeros, so a full-size string of zero characters
    // shows that nothing was cut.
    EXPECT_EQ(ReadWholeFile(big), std::string(MaxTextFileSize, '\0'));
}

// A problem that does not state its digit count is solved with the count of
// the problem parsed before it; loading it empties the names and replaces
// the records, but leaves the count alone.
TEST(LoadProblem, KeepsTheDigitCountOfTheProblemBefore) {
    TTempDir dir;
    // With "the", "digit" and "is" struck out, "So the second digit is 4" comes down to So BB 4,
    // which the first OpWords pattern turns into BB = 4. The second pattern serves clauses without
    // "So".
    dir.Write("DigitProblemTables.ini",
              "[FirstWords]\nFind=\nThe=\nSo=\n[UnNeeded]\nthe=\ndigit=\nis=\nin which=\n"
              "[Capitalize]\nBB=\nCC=\n"
              "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nfourth=DD\nfifth=EE\nsixth=FF\n"
              "[OpWords]\nSo &V &N=&V = &N\n&V &N=&V = &N\n");
    const std::string five = dir.Write("five.txt", "Find a five digit number in which the "
                                                   "first digit is 7, the fifth digit is 2.");
    const std::string noCount =
        dir.Write("nocount.txt", "So the second digit is 4, so the third digit is 5.");
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    host.DialogAnswers.push_back(five);
    form.OpenBtnClick();
    form.SolvebtnClick();
    ASSERT_EQ(form.DigitCount, 5);
    // Five names are held although the text mentions just the first and fifth digits. The next
    // load must empty this list while DigitCount stays at 5.
    ASSERT_EQ(form.ProblemNames.Count(), 5);

    host.DialogAnswers.push_back(noCount);
    form.OpenBtnClick();
    EXPECT_EQ(form.DigitCount, 5);
    EXPECT_TRUE(form.ProblemNames.Empty());
    ASSERT_EQ(form.Sentences.size(), 2u);
    // The comma ends the sentence and stays in its raw text, which is how one line yields the two
    // sentences counted above.
    EXPECT_EQ(form.Sentences[0].RawText, "So the second digit is 4,");

    // Five-digit candidates: BB and CC, the only names, take the first two
    // digits, so the first solution is 45000. (With one-digit candidates CC
    // would get no digit and nothing would be solved.)
    form.SolvebtnClick();
    EXPECT_TRUE(host.Messages.empty());
    // The last three lines are the first solution and nothing after it, so the search ended there,
    // although 45001 would also give BB=4 and CC=5.
    EXPECT_EQ(Tail(form.SentenceDisplayMemo.Lines, 3), (TLines{"Solution #1", "BB=4", "CC=5"}));
}
