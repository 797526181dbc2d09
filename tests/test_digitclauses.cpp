// Clauses about the digits as real puzzles word them: a run of clauses that
// goes on to the last digit ("and so on"), clues one to a line that begin
// with a position numeral or end with a question on a line of its own. The
// mechanisms are tested with small tables (a tables file without their
// entries reads as before), and the shipped tables on short problems that
// are read whole and solved with exactly their number.
#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "parse/UTextOps.h"

namespace {
const std::string ShippedTables = std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini";

// Tables with the few words the runs below need; the ContinueWords section
// is added by each case.
const std::string RunTables = "[Matching]\nUnNeeded=whole words\n"
                              "[DigitCount]\n&COUNT digit=&COUNT\n"
                              "[UnNeeded]\nthe=\ndigit=\nand=\n"
                              "[FirstWords]\nfind=\nand=\nthe=\n"
                              "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nfourth=DD\nfifth=EE\n"
                              "[PlaceNames]\n&ORD=left &ORD\n"
                              "[Numbers]\none=1\ntwo=2\nones=1\nzeros=0\n"
                              "[OpWords]\n&V is number of 0=&V = #count(&EACH{#eq(&I, 0)})\n"
                              "&V is number of &N=&V = #count(&EACH{#eq(&I, &N1)})\n"
                              "&V is &N more than &V=&V = &N + &V\n&V is=&V =\n";

struct TRunCase {
    const char* Title;
    const char* ContinueWords;
    const char* Problem;
    std::vector<std::string> Equations; // of the phrases that became equations
};

const TRunCase RunCases[] = {
    {"positions and plural number words step to the last digit",
     "and so on=to the last digit\n",
     "Find a 4 digit number. The first digit is the number of zeros, the second digit is the "
     "number of ones, and so on.",
     {"AA = #count(#eq(AA,0),#eq(BB,0),#eq(CC,0),#eq(DD,0))",
      "BB = #count(#eq(AA,1),#eq(BB,1),#eq(CC,1),#eq(DD,1))",
      "CC = #count(#eq(AA,2),#eq(BB,2),#eq(CC,2),#eq(DD,2))",
      "DD = #count(#eq(AA,3),#eq(BB,3),#eq(CC,3),#eq(DD,3))"}},
    {"two positions in a phrase: the run ends where the later one passes the last digit",
     "and so on=to the last digit\n",
     "Find a 4 digit number. The first digit is one more than the second digit, the second "
     "digit is one more than the third digit, and so on.",
     {"AA = 1 + BB", "BB = 1 + CC", "CC = 1 + DD"}},
    {"without the value the phrase stays, not read",
     "and so on=\n",
     "Find a 4 digit number. The first digit is the number of zeros, the second digit is the "
     "number of ones, and so on.",
     {"AA = #count(#eq(AA,0),#eq(BB,0),#eq(CC,0),#eq(DD,0))",
      "BB = #count(#eq(AA,1),#eq(BB,1),#eq(CC,1),#eq(DD,1))"}},
    {"a run that steps no position is no run to the last digit",
     "and so on=to the last digit\n",
     "Find a 4 digit number. The first digit is one more than the second digit, the first "
     "digit is two more than the second digit, and so on.",
     {"AA = 1 + BB", "AA = 2 + BB"}},
    {"a phrase that says more than the entry is no run",
     "and so on=to the last digit\n",
     "Find a 4 digit number. The first digit is one more than the second digit, the second "
     "digit is one more than the third digit, and so on twice.",
     {"AA = 1 + BB", "BB = 1 + CC"}},
};

struct TReading {
    std::vector<std::string> Equations;
    std::vector<std::string> Continued; // the "continued" entries, "key | value"
};

TReading ReadWith(const std::string& tables, const std::string& problem) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", tables);
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    form.problem.Lines = {problem};
    const TExplainReport report = form.ExplainProblem();
    TReading reading;
    for (const TSentenceRec& rec : form.Sentences) {
        for (const TExplainEntry& e : rec.Explain) {
            if (e.Stage == "continued") {
                reading.Continued.push_back(e.Key + " | " + e.Value);
            }
        }
    }
    for (std::size_t i = 0; i < form.Sentences.size(); ++i) {
        if (form.PhraseVerdicts.size() > i && form.PhraseVerdicts[i].Kind == TPhraseKind::Read) {
            reading.Equations.push_back(form.Sentences[i].WorkText);
        }
    }
    return reading;
}
} // namespace

TEST(ContinueToLastDigit, ARunWithoutALastPhraseGoesOnToTheLastDigit) {
    for (const TRunCase& c : RunCases) {
        SCOPED_TRACE(c.Title);
        const TReading reading =
            ReadWith(RunTables + "[ContinueWords]\n" + c.ContinueWords, c.Problem);
        std::vector<std::string> equations;
        for (std::string e : reading.Equations) {
            equations.push_back(Trim(e));
        }
        EXPECT_EQ(equations, c.Equations);
        const bool written = c.Equations.size() > 2;
        EXPECT_EQ(reading.Continued.size(), written ? c.Equations.size() - 2 : 0u);
        for (const std::string& e : reading.Continued) {
            EXPECT_EQ(e, "and so on | to the last digit");
        }
    }
}

namespace {
struct TWordedProblem {
    const char* Kind;
    const char* Problem;
    const char* Answer;
};

const TWordedProblem Problems[] = {
    {"each digit the number of a digit, and so on",
     "In a four-digit number, the first digit is the number of 0s, the second digit is the "
     "number of 1s, and so on. The first digit is 2.",
     "2020"},
    {"a chain of digits, and so forth",
     "Find a five-digit number. Its first digit is one more than its second digit, its second "
     "digit is one more than its third digit, and so forth. Its last digit is 3.",
     "76543"},
    {"clues one to a line that begin with a position numeral, a question on its own line",
     "Find a 4 digit number:\n1st digit tells how many 0s there are in the number\n2nd digit "
     "tells how many 1s there are in the number\n3rd digit tells how many 2s there are in the "
     "number\n4th digit tells how many 3s there are in the number\nThe second digit is 2\nCan "
     "you find it?",
     "1210"},
};
} // namespace

TEST(DigitClauses, ShippedTablesReadThemWholeAndSolveThem) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", ReadFile(ShippedTables));
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    ASSERT_TRUE(form.TablesLoaded);
    form.Stopfirst = false;
    for (const TWordedProblem& p : Problems) {
        SCOPED_TRACE(p.Kind);
        form.problem.Lines = SplitLines(p.Problem);
        const TExplainReport report = form.ExplainProblem();
        EXPECT_TRUE(report.LeftOut.empty()) << report.Summary;
        EXPECT_TRUE(report.Fault.empty()) << report.Fault;
        const TCommandResult solved = form.SolvebtnClick();
        ASSERT_EQ(solved.Problems.size(), 1u);
        EXPECT_EQ(solved.Problems[0].Solutions, std::vector<std::string>{p.Answer});
    }
    EXPECT_TRUE(host.Messages.empty());
}
