// The parse pass over a whole problem and the trace it writes.
#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "app/UForm1.h"
#include "app/UTextFile.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(TARNWICK_TEST_DATA) + "/parsepass/" + name;
}

// A form with the fixture tables and problem loaded, as after start-up.
struct TLoadedForm {
    TScriptedHost Host;
    TTempDir Dir;
    TForm1 Form{Host, Dir.Dir()};
    TLoadedForm() {
        Form.TablesLoaded = Form.LoadTables(Fixture("tables.ini"));
        Form.LoadProblem(Fixture("problem.txt"));
    }
};

void ExpectSameRecords(const std::vector<TSentenceRec>& a, const std::vector<TSentenceRec>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].RawText, b[i].RawText) << i;
        EXPECT_EQ(a[i].WorkText, b[i].WorkText) << i;
        EXPECT_EQ(Items(a[i].Words), Items(b[i].Words)) << i;
        EXPECT_EQ(a[i].IsComment, b[i].IsComment) << i;
    }
}
} // namespace

TEST(ParseProblem, WritesTheTraceOfEveryStage) {
    TLoadedForm f;
    ASSERT_TRUE(f.Form.TablesLoaded);
    f.Form.problem.Lines.push_back(""); // an edit after loading counts
    ASSERT_TRUE(f.Form.ParseProblem());
    EXPECT_EQ(f.Form.PageControl1, TPage::ParsedResults);
    const TLines expected = SplitLines(ReadWholeFile(Fixture("expected_trace.txt")));
    const TLines& shown = f.Form.SentenceDisplayMemo.Lines;
    for (std::size_t i = 0; i < std::max(expected.size(), shown.size()); ++i) {
        EXPECT_EQ(i < shown.size() ? shown[i] : "<none>",
                  i < expected.size() ? expected[i] : "<none>")
            << "display line " << i + 1;
    }
    EXPECT_TRUE(f.Host.Messages.empty());
    EXPECT_EQ(f.Form.DigitCount, 6);
    EXPECT_EQ(Items(f.Form.ProblemNames), (TLines{"AA", "BB", "CC", "DD", "EE", "FF", "Tom"}));
    // The equations stay in WorkText for the search; skipped records keep
    // what the split or the cleaning left.
    EXPECT_EQ(f.Form.Sentences[2].WorkText, "AA = EE - 2 ");
    EXPECT_EQ(f.Form.Sentences[5].WorkText, "AA + BB + CC + DD + EE + FF = 30 ");
    EXPECT_EQ(f.Form.Sentences[1].WorkText, "Find a six number ");
    EXPECT_EQ(f.Form.Sentences[7].WorkText, "What is the number ");
}

TEST(ParseProblem, BatchModeSilencesTheTraceOnly) {
    TLoadedForm shown;
    TLoadedForm batch;
    batch.Form.BatchMode = true;
    ASSERT_TRUE(shown.Form.ParseProblem());
    ASSERT_TRUE(batch.Form.ParseProblem());
    EXPECT_TRUE(batch.Form.SentenceDisplayMemo.Lines.empty());
    EXPECT_FALSE(shown.Form.SentenceDisplayMemo.Lines.empty());
    ExpectSameRecords(batch.Form.Sentences, shown.Form.Sentences);
    EXPECT_EQ(Items(batch.Form.ProblemNames), Items(shown.Form.ProblemNames));
    EXPECT_EQ(batch.Form.PageControl1, TPage::ParsedResults);
}

TEST(ParseProblem, RefusesWithoutTablesEvenInBatchMode) {
    for (const bool batchMode : {false, true}) {
        TScriptedHost host;
        TTempDir dir;
        TForm1 form(host, dir.Dir());
        form.LoadProblem(Fixture("problem.txt"));
        form.Sentences[0].WorkText = "kept";
        form.problem.Lines = {"changed."};
        form.PageControl1 = TPage::Introduction;
        form.BatchMode = batchMode;
        EXPECT_FALSE(form.ParseProblem());
        EXPECT_EQ(host.Messages, (TLines{"No parsing tables loaded"}));
        EXPECT_EQ(form.Sentences.size(), 8u);
        EXPECT_EQ(form.Sentences[0].WorkText, "kept");
        EXPECT_EQ(form.PageControl1, TPage::Introduction);
        EXPECT_TRUE(form.SentenceDisplayMemo.Lines.empty());
    }
}

TEST(ParseProblem, AnEmptyProblemShowsThePageAndNoLines) {
    TLoadedForm f;
    f.Form.problem.Lines = {" , . "};
    EXPECT_TRUE(f.Form.ParseProblem());
    EXPECT_TRUE(f.Form.Sentences.empty());
    EXPECT_EQ(f.Form.PageControl1, TPage::ParsedResults);
    EXPECT_TRUE(f.Form.SentenceDisplayMemo.Lines.empty());
}

TEST(ParseProblem, AFaultEndsThePassAtItsPhrase) {
    TLoadedForm f;
    f.Form.problem.Lines = {"Find a six-digit number where the first digit is the sum,",
                            "the second digit is 3."};
    EXPECT_THROW(f.Form.ParseProblem(), TListIndexError);
    const TLines expected = {"",
                             "Sentence #1",
                             "After removing unneeded words, etc.",
                             "     \"where AA is sum\"",
                             "After converting numbers",
                             "     \"where AA is sum.\""};
    EXPECT_EQ(f.Form.SentenceDisplayMemo.Lines, expected);
    EXPECT_EQ(f.Form.Sentences[0].WorkText, "where AA is sum ");
    EXPECT_EQ(f.Form.Sentences[1].WorkText, "the second digit is 3 ");
}

TEST(ShowSentence, QuotesTheWordsWithTheEndMark) {
    TScriptedHost host;
    TTempDir dir;
    TForm1 form(host, dir.Dir());
    form.Sentences.resize(3);
    form.Sentences[0].RawText = "a  b?";
    for (const char* w : {"a", "", "b"}) {
        form.Sentences[0].Words.Add(w);
    }
    form.Sentences[1].RawText = "x!";
    form.Sentences[1].Words.Add("x");
    form.Sentences[2].RawText = "// c,";
    form.ShowSentence(0, "Q", true);
    form.ShowSentence(0, "", false);
    form.ShowSentence(1, "E", true);
    form.ShowSentence(2, "C", true);
    form.ShowLine("");
    EXPECT_EQ(form.SentenceDisplayMemo.Lines, (TLines{"Q", "     \"a  b?\"", "", "     \"a  b\"",
                                                      "E", "     \"x.\"", "C", "     \"\"", ""}));
    form.BatchMode = true;
    form.ShowSentence(0, "Q", true);
    form.ShowLine("line");
    EXPECT_EQ(form.SentenceDisplayMemo.Lines.size(), 9u);
}

TEST(ParseProblem, AFaultInSolveIsShownInABoxAndNoSearchFollows) {
    TLoadedForm f;
    f.Form.problem.Lines = {"Find a six-digit number where the first digit is the sum,",
                            "the second digit is 3."};
    f.Form.SolvebtnClick();
    EXPECT_EQ(f.Host.Messages, (TLines{"List index out of bounds (4)"}));
    ASSERT_EQ(f.Form.SentenceDisplayMemo.Lines.size(), 6u);
    EXPECT_EQ(f.Form.SentenceDisplayMemo.Lines.back(), "     \"where AA is sum.\"");
    EXPECT_EQ(f.Host.BusyShown, 0);
}
