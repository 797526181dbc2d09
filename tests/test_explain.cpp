// The explain report, through the form's operation and the command line:
// what acted on each phrase, its text after each stage, whether it became
// an equation, and the summary.
#include <gtest/gtest.h>

#include <algorithm>

#include "URunProcess.h"
#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"

namespace {

// The entries work as a chain, so changing one shifts the expected text below. UnNeeded and
// DigitNames reduce "in which the first digit is three" to "AA is three", Numbers makes that "AA
// is 3.", and the "&V is" entry gives "AA = 3". The OpWords order matters too: "&V is &N more than
// &V" stands before the shorter "&V is", which would otherwise take the "is" first. OpWords has to
// stay the last section, because a command line test appends further entries to this text.
const std::string Tables = "[FirstWords]\ngood=\n"
                           "[UnNeeded]\nin which=\nthe=\ndigit=\nand=\n"
                           "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nfourth=DD\nfifth=EE\n"
                           "[Numbers]\nthree=3\n"
                           "[ClauseBreaks]\nand=\n"
                           "[ClauseVerbs]\nis=\n"
                           "[OpWords]\n&V is &N more than &V=&V = &V + &N\n&V is=&V =\n"
                           "&V exceeds=&V >\n";

// A comment, a phrase cut in two by the clause table, a phrase whose words
// build no equation, one that names nothing, and a question.
const std::string Problem = "// Explained.\n"
                            "Find a five digit number in which the first digit is three and the "
                            "second digit is 4.\n"
                            "The third digit seems odd.\nGood luck.\nWhich is it?\n";

// The comment and the question keep their numbers but are left out of the total: six sentences
// less two gives "of 4", while the unread ones are still #4 and #5. The quoted text is the cleaned
// one, so #4 reads 'CC seems odd' and not 'The third digit seems odd.'
const std::string Summary = "2 of 4 phrases became equations; not read: #4 'CC seems odd', "
                            "#5 'Good luck'";

// The lines every report of Problem holds, in this order; the stages may
// list more entries between them.
const TLines ExpectedLines = {
    "Sentence #1: comment or question, skipped",
    "  phrase:       \"// Explained.\"",
    "Sentence #2: became an equation",
    "  phrase:       \"Find a five digit number in which the first digit is three\"",
    "  cleaned:      \"AA is three\"",
    "  numbers:      \"AA is 3.\"",
    "  equation:     \"AA = 3\"",
    "Sentence #3: became an equation",
    "  phrase:       \"and the second digit is 4.\"",
    "  clause:       cut before \"and\"",
    "  cleaned:      \"BB is 4\"",
    "  numbers:      \"BB is 4.\"",
    "  equation:     \"BB = 4\"",
    "Sentence #4: not read: no equation",
    "  phrase:       \"The third digit seems odd.\"",
    "  cleaned:      \"CC seems odd\"",
    "  numbers:      \"CC seems odd.\"",
    "  equation:     \"CC seems odd\"",
    "Sentence #5: not read: no names",
    "  phrase:       \"Good luck.\"",
    "  cleaned:      \"Good luck\"",
    "Sentence #6: comment or question, skipped",
    "  phrase:       \"Which is it?\"",
};

// The expected lines appear in the report in their order, and each phrase's
// heading is where it belongs.
void ExpectReportLines(const TLines& report) {
    // The search position carries over from one expected line to the next, which is what checks
    // the order.
    auto at = report.begin();
    for (const std::string& line : ExpectedLines) {
        at = std::find(at, report.end(), line);
        // ASSERT returns from this helper alone, so the calling test goes on after a failure here.
        // It has to come before the increment, since stepping past end() is undefined.
        ASSERT_NE(at, report.end()) << "missing or out of order: " << line;
        // Steps past the match so that one report line cannot satisfy two expected lines.
        ++at;
    }
    // The ordered search tolerates extra lines, so by itself it would accept a report with
    // additional phrases. Counting the headings rules that out.
    const auto headings = std::count_if(report.begin(), report.end(), [](const std::string& l) {
        return l.starts_with("Sentence #");
    });
    EXPECT_EQ(headings, 6);
}

// A form with Tables and Problem already loaded. Dir and Host are declared before Form because
// Form is built from both, and members are constructed in declaration order and destroyed in
// reverse.
struct TExplainForm {
    TTempDir Dir;
    TScriptedHost Host;
    TForm1 Form{Host, Dir.Dir()};
    TExplainForm() {
        Dir.Write("DigitProblemTables.ini", Tables);
        Dir.Write("Problem00.txt", Problem);
        // Both files must be written by now: FormCreate picks them up from the directory, and the
        // tests explain Problem without loading anything themselves.
        Form.FormCreate();
    }
};

TEST(Explain, ReportsEachPhraseAndLeavesTheWindowAsItWas) {
    TExplainForm f;
    // A marker text, so that clearing the memo or adding to it would both show up in the
    // comparison after the report.
    f.Form.SentenceDisplayMemo.Lines = {"left over"};
    const TPage page = f.Form.PageControl1;
    const TExplainReport report = f.Form.ExplainProblem();
    ExpectReportLines(report.Lines);
    EXPECT_EQ(report.Summary, Summary);
    EXPECT_TRUE(report.Fault.empty());
    EXPECT_TRUE(f.Host.Messages.empty());
    EXPECT_EQ(f.Form.SentenceDisplayMemo.Lines, TLines{"left over"});
    EXPECT_EQ(f.Form.PageControl1, page);
    EXPECT_FALSE(f.Form.BatchMode);

    // After a Solve the report is the same, and the trace stays.
    f.Form.SolvebtnClick();
    // Copied before the second report, so the comparison is with what Solve left in the memo.
    const TLines trace = f.Form.SentenceDisplayMemo.Lines;
    EXPECT_EQ(f.Form.ExplainProblem().Lines, report.Lines);
    EXPECT_EQ(f.Form.SentenceDisplayMemo.Lines, trace);
    EXPECT_EQ(f.Form.PageControl1, TPage::ParsedResults);
}

TEST(Explain, OfAProblemReadWholeNamesNothingUnread) {
    TExplainForm f;
    // The first phrase becomes "AA = 3", the second goes through the "&V exceeds" entry to "BB >
    // 3". With both counted, the summary ends without a "not read" part.
    f.Form.problem.Lines = {"Find a five digit number in which the first digit is 3,",
                            "the second digit exceeds 3."}; // a relation counts too
    EXPECT_EQ(f.Form.ExplainProblem().Summary, "2 of 2 phrases became equations");
    // With no text there are no phrases: the report is empty and the summary still gives its
    // counts, as "0 of 0".
    f.Form.problem.Lines.clear();
    const TExplainReport empty = f.Form.ExplainProblem();
    EXPECT_TRUE(empty.Lines.empty());
    EXPECT_EQ(empty.Summary, "0 of 0 phrases became equations");
}

TEST(Explain, WithoutTablesIsRefused) {
    TTempDir dir;
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    // Drops whatever FormCreate reported about the empty directory, so the exact comparison below
    // covers the message from ExplainProblem alone.
    host.Messages.clear();
    // There must be a readable problem here, so that the refusal can be put down to the tables.
    form.problem.Lines = {"Find a five digit number in which the first digit is 3."};
    const TExplainReport report = form.ExplainProblem();
    EXPECT_EQ(host.Messages, TLines{"No parsing tables loaded"});
    EXPECT_TRUE(report.Lines.empty());
    EXPECT_EQ(report.Summary, "No parsing tables loaded");
}

// A mark the clause tables passed over is listed with the split, before
// what cleaning did.
TEST(Explain, AJoinComesBeforeTheCleanedText) {
    TExplainForm f;
    f.Dir.Write("join.ini", "[ClauseJoins]\nfirst digit,=\n");
    // The scripted answer has to be queued before the click that asks for a file name. The loaded
    // file adds to the tables already present: the expected "AA is three" still needs the
    // DigitNames of the fixture.
    f.Host.DialogAnswers.push_back(f.Dir.File("join.ini"));
    f.Form.LoadIniBtnClick();
    f.Form.problem.Lines = {"Find a five digit number in which the first digit, is three."};
    const TLines lines = f.Form.ExplainProblem().Lines;
    const auto join =
        std::find(lines.begin(), lines.end(), "  join:         first digit, -> first digit, is");
    const auto cleaned = std::find(lines.begin(), lines.end(), "  cleaned:      \"AA is three\"");
    // Both entries must exist before their positions are compared; a missing "cleaned" line would
    // be end(), and any join found would count as coming before it.
    ASSERT_NE(join, lines.end());
    ASSERT_NE(cleaned, lines.end());
    EXPECT_LT(join, cleaned);
}

// A fault of the parse ends the report at the phrase it came up in.
TEST(Explain, AFaultEndsTheReportAtItsPhrase) {
    TExplainForm f;
    // The output of each entry is made of the key of the next. Replaced letter by letter, one x
    // would become 2047 characters, then 2047 * 2047 = 4,190,209, then over eight billion, so the
    // parse has to stop with a fault.
    f.Dir.Write("grow.ini", "[OpWords]\nx=" + std::string(2047, 'y') + "\ny=" +
                                std::string(2047, 'z') + "\nz=" + std::string(2047, 'w') + "\n");
    f.Host.DialogAnswers.push_back(f.Dir.File("grow.ini"));
    f.Form.LoadIniBtnClick();
    // The faulting phrase sits between two harmless ones: the first shows that earlier results are
    // kept, the third that nothing after the fault is reported.
    f.Form.problem.Lines = {"Good luck.", "Find a five digit number in which the first digit is x.",
                            "Good luck."};
    const TExplainReport report = f.Form.ExplainProblem();
    ASSERT_EQ(f.Host.Messages.size(), 1u);
    EXPECT_EQ(report.Fault, f.Host.Messages[0]);
    EXPECT_NE(report.Fault.find("Sentence #2: the OpWords table grows"), std::string::npos)
        << report.Fault;
    ASSERT_FALSE(report.Lines.empty());
    EXPECT_EQ(report.Lines[0], "Sentence #1: not read: no names");
    // Searches from the back, as stage lines may follow the last heading.
    const auto last =
        std::find_if(report.Lines.rbegin(), report.Lines.rend(),
                     [](const std::string& l) { return l.starts_with("Sentence #"); });
    EXPECT_EQ(*last, "Sentence #2: not read: the parse ended here");
    // The faulting phrase counts towards the total and the one after it does not, hence "of 2". It
    // is quoted as 'AA is x', the text it had before OpWords was applied.
    EXPECT_EQ(report.Summary, "0 of 2 phrases became equations; not read: #1 'Good luck', #2 "
                              "'AA is x'");
}

// --- tarnwick-cli explain

TEST(CliExplain, PrintsTheReportAndTheSummaryAndExitsOneWhenAPhraseIsNotRead) {
    TTempDir dir;
    const std::string tables = dir.Write("t.ini", Tables);
    const TRun run =
        RunProcess(TARNWICK_CLI, {"explain", dir.Write("p.txt", Problem), "--tables", tables});
    const TLines lines = SplitLines(run.Out);
    // Guards the index and the iterator arithmetic below, which reach two lines back from the end.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), Summary);
    EXPECT_EQ(lines[lines.size() - 2], "");
    // Leaves out the blank line and the summary, so that the same check serves the form's report
    // and the printed one.
    ExpectReportLines(TLines(lines.begin(), lines.end() - 2));
    EXPECT_EQ(run.Err, "");
    // An unread phrase is a result and not an error: stderr stays empty and the status is 1,
    // against 2 for faults and bad arguments.
    EXPECT_EQ(run.Status, 1);

    const std::string whole =
        dir.Write("whole.txt", "Find a five digit number in which the first digit is 3.\n");
    const TRun read = RunProcess(TARNWICK_CLI, {"explain", whole, "--tables", tables});
    EXPECT_TRUE(read.Out.ends_with("\n\n1 of 1 phrases became equations\n")) << read.Out;
    EXPECT_EQ(read.Status, 0);
}

TEST(CliExplain, WrongArgumentsUnreadableFilesAndFaultsExitTwo) {
    TTempDir dir;
    const std::string tables = dir.Write("t.ini", Tables);
    // No file, two files, and two options that explain does not take. The named files are not
    // created, yet the message is the usage one and not "Cannot open file", so the arguments are
    // checked before anything is opened.
    for (const TLines& args :
         {TLines{"explain"}, TLines{"explain", "a.txt", "b.txt"},
          TLines{"explain", "a.txt", "--all"}, TLines{"explain", "a.txt", "--quiet"}}) {
        const TRun run = RunProcess(TARNWICK_CLI, args);
        EXPECT_EQ(run.Status, 2) << args.back();
        EXPECT_TRUE(run.Err.starts_with("tarnwick-cli: ")) << run.Err;
        EXPECT_TRUE(run.Err.ends_with(" (see tarnwick-cli --help)\n")) << run.Err;
    }
    // A fault of the parse: the report up to its phrase, the fault on stderr.
    const std::string grow = dir.Write("grow.ini", Tables + "x=" + std::string(2047, 'y') +
                                                       "\ny=" + std::string(2047, 'z') +
                                                       "\nz=" + std::string(2047, 'w') + "\n");
    const TRun fault = RunProcess(
        TARNWICK_CLI,
        {"explain", dir.Write("x.txt", "Find a five digit number in which the first digit is x."),
         "--tables", grow});
    EXPECT_TRUE(fault.Out.starts_with("Sentence #1: not read: the parse ended here\n"))
        << fault.Out;
    EXPECT_NE(fault.Err.find("Sentence #1: the OpWords table grows"), std::string::npos)
        << fault.Err;
    // The fault decides the status, although the phrase is also reported as not read, which alone
    // would give 1.
    EXPECT_EQ(fault.Status, 2);

    const TRun missing =
        RunProcess(TARNWICK_CLI, {"explain", dir.File("none.txt"), "--tables", tables});
    EXPECT_EQ(missing.Err, "tarnwick-cli: Cannot open file \"" + dir.File("none.txt") +
                               "\". No such file or directory\n");
    EXPECT_EQ(missing.Out, "");
    EXPECT_EQ(missing.Status, 2);
}

} // namespace

namespace {
TEST(Explain, ShowsALongerOpWordsEntryGoingFirst) {
    const std::string tables = "[UnNeeded]\nin which=\nthe=\ndigit=\n"
                               "[DigitNames]\nfirst=AA\nsecond=BB\n"
                               "[OpWords]\n&V is=&V =\n&V is &N more than &V=&V = &V + &N\n";
    const std::string problem = "Find a five digit number in which the first digit is 3 more "
                                "than the second digit.\n";
    TTempDir dir;
    const std::string path = dir.Write("problem.txt", problem);
    // Runs the command with the given tables, writing them to the same t.ini each time, and keeps
    // the lines that tell which OpWords entry acted and what came of it, in report order.
    const auto explain = [&](const std::string& tablesText) {
        const TRun run =
            RunProcess(TARNWICK_CLI, {"explain", path, "--tables", dir.Write("t.ini", tablesText)});
        TLines opwords;
        for (const std::string& line : SplitLines(run.Out)) {
            if (line.starts_with("  opwords:") || line.starts_with("  longer first:") ||
                line.starts_with("  equation:")) {
                opwords.push_back(line);
            }
        }
        return opwords;
    };
    // In table order "&V is" comes first and uses up the "is", so the longer entry no longer
    // matches and "3 more than BB" is left as words.
    EXPECT_EQ(explain(tables),
              (TLines{"  opwords:      &V is -> &V =", "  equation:     \"AA = 3 more than BB\""}));
    // With longest first, the longer entry takes AA, 3 and BB together, and its replacement "&V =
    // &V + &N" puts them in place as "AA = BB + 3". The report names the entry that was passed
    // over as well.
    EXPECT_EQ(explain(tables + "[Matching]\nOpWords=longest first\n"),
              (TLines{"  longer first: &V is &N more than &V before &V is",
                      "  opwords:      &V is &N more than &V -> &V = &V + &N",
                      "  equation:     \"AA = BB + 3\""}));
}
} // namespace
