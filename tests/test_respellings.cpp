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
