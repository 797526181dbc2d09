// Respellings: a word written for another ("greater then" for "greater
// than") set right where the words before it show what was meant, and left
// to the other stages everywhere else. Small tables show the mechanism (a
// tables file without the section strikes the word as before); the shipped
// tables solve short problems with exactly their number.
#include <gtest/gtest.h>

#include "UShippedForm.h"
#include "parse/UTextOps.h"

namespace {
const std::string SmallTables = "[Matching]\nUnNeeded=whole words\n"
                                "[DigitCount]\n&COUNT digit=&COUNT\n"
                                "[UnNeeded]\nthe=\ndigit=\nthen=\n"
                                "[FirstWords]\nthe=\nfind=\n"
                                "[DigitNames]\nfirst=AA\nsecond=BB\n"
                                "[PlaceNames]\n&ORD=left &ORD\n"
                                "[Numbers]\nfour=4\n"
                                "[OpWords]\n&V is &N more than &V=&V = &N + &V\n"
                                "&V is more than &V=&V > &V\n&V is=&V =\n";
const std::string Section =
    "[Respellings]\n(greater|more|less|fewer|larger|smaller|bigger|higher|lower) then=than\n";

struct TCase {
    const char* Title;
    const char* Phrase;                 // the second phrase of "Find a 2 digit number. ..."
    const char* Equation;               // what it becomes with the section
    const char* Respelled;              // the respelling entry's words, or "" for none
};

const TCase Cases[] = {
    {"directly after the comparative", "The first digit is more then the second digit.",
     "AA > BB", "more then"},
    {"a numeral before", "The first digit is 4 more then the second digit.",
     "AA = 4 + BB", "more then"},
    {"a number word before, capitals", "The first digit is four MORE Then the second digit.",
     "AA = 4 + BB", "MORE Then"},
    {"a comma between: two clauses, struck", "The first digit is more, then the second digit.",
     "AA = more", ""},
    {"then elsewhere, struck", "Then the first digit is 4.", "AA = 4", ""},
};
} // namespace

TEST(Respellings, ThenAfterAComparativeReadsAsThanAndIsStruckElsewhere) {
    for (const bool withSection : {false, true}) {
        for (const TCase& c : Cases) {
            SCOPED_TRACE(std::string(c.Title) + (withSection ? ", with" : ", without"));
            TTempDir dir;
            dir.Write("DigitProblemTables.ini", SmallTables + (withSection ? Section : ""));
            TScriptedHost host;
            TForm1 form(host, dir.Dir());
            form.FormCreate();
            form.problem.Lines = {std::string("Find a 2 digit number. ") + c.Phrase};
            const TExplainReport report = form.ExplainProblem();
            ASSERT_GE(form.Sentences.size(), 2u);
            const TSentenceRec& rec = form.Sentences[1];
            std::string respelled;
            for (const TSentenceRec& each : form.Sentences) {
                for (const TExplainEntry& e : each.Explain) {
                    if (e.Stage == "respelling") {
                        respelled += e.Key;
                    }
                }
            }
            EXPECT_EQ(respelled, withSection ? c.Respelled : "");
            const bool acts = withSection && *c.Respelled != '\0';
            std::string lines;
            for (const std::string& line : report.Lines) {
                lines += line + "\n";
            }
            EXPECT_EQ(Contains(lines, "respelling"), acts) << lines;
            // Where no entry acts, the phrase reads the same either way.
            if (withSection || *c.Respelled == '\0') {
                EXPECT_EQ(Trim(rec.WorkText), c.Equation);
            } else {
                EXPECT_NE(Trim(rec.WorkText), c.Equation);
            }
        }
    }
}

namespace {
const TWordedProblem Problems[] = {
    {"greater then with a number between",
     "Find a three-digit number. The tens digit is 4 greater then the hundreds digit. The units "
     "digit is 2 less then the tens digit. The hundreds digit is 3.",
     "375"},
    {"more then, less then with no number",
     "Find a two-digit number. The tens digit is more then 7 and the units digit is less then "
     "1. The sum of its digits is 9.",
     "90"},
};
} // namespace

TEST(Respellings, ShippedTablesSolveComparisonsWrittenWithThen) {
    ExpectReadWholeAndSolved(Problems);
}

namespace {
// Common slips of the keys, set right where the shipped tables can tell:
// "os" for "is" after the subject, "teh" for "the", "on half" for "one half".
const TWordedProblem SlipProblems[] = {
    {"os after a digit",
     "Find a three-digit number. The tens digit os 3 more than the units digit. The units digit "
     "is 2 and the hundreds digit is 9.",
     "952"},
    {"os after the number",
     "Find a two-digit number. The number os divisible by 9 and its tens digit is 7.", "72"},
    {"os after which",
     "Find a two-digit number. The units digit is 4 more than the tens digit, which os 5.",
     "59"},
    {"teh for the, twice",
     "Find a two-digit number. Teh sum of teh digits is 9 and the tens digit is 4.", "45"},
    {"teh at the start",
     "Find a three-digit number. Teh first digit is 4. The second digit is 5. The third digit is "
     "teh same as the second.",
     "455"},
    {"on half of a digit",
     "Find a two-digit number. The tens digit is 8 and the units digit is on half the tens "
     "digit.",
     "84"},
    {"on half after its",
     "Find a three-digit number. Its first digit is 6, its second digit is on half its first "
     "digit and its last digit is 1.",
     "631"},
    {"on half of",
     "Find a two-digit number. The first digit is 4. The second digit is on half of the first.",
     "42"},
};
} // namespace

TEST(Respellings, ShippedTablesSetCommonSlipsRight) {
    ExpectReadWholeAndSolved(SlipProblems);
}
