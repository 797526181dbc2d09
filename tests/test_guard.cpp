// The guard after the stages: a condition cut from the clause it governs,
// an equation with two numbers side by side, and a place name across a
// struck word are not read (explain says why, the search leaves them out),
// where before they read as facts that are not what the phrase says.
// Tables without the Conditions section and the Sides entry read as
// before.
#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"

namespace {
const std::string Sections = "[DigitCount]\nthree digit=3\n"
                             "[PlaceNames]\ndigit &NUM=left &NUM digit\n"
                             "[ClauseJoins]\n&N.&N=\n"
                             "[Requests]\nfind a number=question\n"
                             "[UnNeeded]\nif=\nwhen=\nthe=\nof=\nand=\n"
                             "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\ntimes=*\n"
                             "[OpWords]\n&V digit=&V\n&V is odd=#mod(&V, 2) = 1\n"
                             "sum &V &N=( &V + &N )\n) is=) =\n&V is=&V =\n";
const std::string Plain = "[Matching]\nUnNeeded=whole words, blanks kept\n" + Sections;
const std::string Guarded =
    "[Matching]\nUnNeeded=whole words, blanks kept\nSides=numbers apart not read\n" + Sections +
    "[Conditions]\nif=\nwhen=\n";

struct TGuardCase {
    const char* Name;
    const char* Problem;
    // The explain heading of each phrase after the opening, with the
    // guard's tables and with the plain ones.
    TLines Guarded;
    TLines Plain;
};

const std::string CountPhrase = "Find a three digit number.\n";
const std::string Condition = "not read: a condition (\"if\"), not a fact";
const std::string Governed = "not read: holds only on the condition of sentence #2";
const std::string Read = "became an equation";

const TGuardCase Cases[] = {
    {"ConditionThenWhatItGoverns", "If the first digit is odd, the third digit is 3.",
     {Condition, Governed}, {Read, Read}},
    {"WhatItGovernsThenTheCondition", "The third digit is 3, if the first digit is odd.",
     {"not read: holds only on the condition of sentence #3",
      "not read: a condition (\"if\"), not a fact"},
     {Read, Read}},
    {"AConditionOfAnotherWord", "When the first digit is odd, the third digit is 3.",
     {"not read: a condition (\"when\"), not a fact", Governed}, {Read, Read}},
    // No relation after it: a premise, read as a fact.
    {"APremiseOfAQuestion", "If the first digit is 3, what is the number?",
     {Read, "comment or question, skipped"}, {Read, "comment or question, skipped"}},
    {"ConditionsInSentencesOfTheirOwn", "If the first digit is odd. The third digit is 3.",
     {Read, Read}, {Read, Read}},
    {"TwoNumbersWithNothingToTellWhatStoodBetween", "The second digit is 1 5 times the first digit.",
     {"not read: two numbers side by side (\"1 5\"): a point or an operator was lost between "
      "them"},
     {Read}},
    // Mended to fifteen tenths (below).
    {"ADecimalWhosePointTheScannerTook", "The second digit is 1.5 times the first digit.", {Read},
     {Read}},
};

class Guard : public ::testing::TestWithParam<TGuardCase> {};

TLines Headings(const std::string& tables, const std::string& problem) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", tables);
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    form.problem.Lines = SplitLines(CountPhrase + problem);
    TLines headings;
    for (const std::string& line : form.ExplainProblem().Lines) {
        if (line.starts_with("Sentence #") && !line.starts_with("Sentence #1:")) {
            headings.push_back(line.substr(line.find(": ") + 2));
        }
    }
    return headings;
}
} // namespace

TEST_P(Guard, SetsAsideWhatItCannotTrust) {
    const TGuardCase& c = GetParam();
    EXPECT_EQ(Headings(Guarded, c.Problem), c.Guarded);
    EXPECT_EQ(Headings(Plain, c.Problem), c.Plain);
}

INSTANTIATE_TEST_SUITE_P(Cases, Guard, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The search takes nothing from a phrase set aside: the numbers are those
// of the clauses read, and the verdict names the phrases left out.
TEST(Guard, TheSearchLeavesOutWhatWasSetAside) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", Guarded);
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    form.Stopfirst = false;
    form.problem.Lines = SplitLines(CountPhrase + "If the first digit is odd, the third digit is 3.\n"
                                                  "The first digit is 1. The second digit is 1.\n");
    const TCommandResult run = form.SolvebtnClick();
    ASSERT_EQ(run.Problems.size(), 1u);
    const TProblemResult& result = run.Problems[0];
    EXPECT_EQ(result.Solutions.size(), 10u); // 110 to 119: the third digit is free
    EXPECT_EQ(result.Solutions.front(), "110");
    EXPECT_EQ(LeftOutSentences(result.Phrases), (std::vector<int>{2, 3}));
    EXPECT_NE(result.Verdict, TVerdict::Solved);
}

// A decimal the word scanner cut at its point reads as the decimal, where
// the evaluator would join its parts: "1 5" would be fifteen.
TEST(Guard, ADecimalReadsAsItsTenths) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", Guarded);
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    form.Stopfirst = false;
    form.problem.Lines = SplitLines(CountPhrase + "The second digit is 1.5 times the first digit. "
                                                  "The third digit is 0.5 times the second digit.\n");
    const TCommandResult run = form.SolvebtnClick();
    EXPECT_EQ(Trim(form.Sentences.at(1).WorkText), "BB = ( 15 / 10 ) * AA");
    EXPECT_EQ(Trim(form.Sentences.at(2).WorkText), "CC = ( 5 / 10 ) * BB");
    ASSERT_EQ(run.Problems.size(), 1u);
    EXPECT_EQ(run.Problems[0].Solutions, (std::vector<std::string>{"463"}));
}

// "The sum of the first digit and 3" is no sum with the third digit: the
// place name "digit &NUM" does not reach across the struck "and".
TEST(Guard, APlaceNameDoesNotReachAcrossAStruckWord) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", Plain);
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    form.problem.Lines = SplitLines(CountPhrase + "The sum of the first digit and 3 is the second "
                                                  "digit. Digit 3 is the first digit.\n");
    const TExplainReport report = form.ExplainProblem();
    EXPECT_EQ(Trim(form.Sentences.at(1).WorkText), "( AA + 3 ) = BB");
    EXPECT_EQ(Trim(form.Sentences.at(2).WorkText), "CC = AA");
    EXPECT_EQ(report.Summary, "2 of 2 phrases became equations");
}
