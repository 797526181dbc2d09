// The parse pass over a whole problem and the trace it writes.
#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "commands/UTextFile.h"
#include "parse/UParseErrors.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(TARNWICK_TEST_DATA) + "/parsepass/" + name;
}

// A form with the fixture tables and problem loaded, as after start-up.
struct TLoadedForm {
    TScriptedHost Host;
    TTempDir Dir;
    // Members are built in the order declared, and Form takes Host and Dir, so both must stand
    // above it. In reverse, Form is destroyed before the directory it was given.
    TForm1 Form{Host, Dir.Dir()};
    TLoadedForm() {
        // ParseProblem refuses while TablesLoaded is false, and here the flag is set by hand from
        // the result of the load, so a fixture that fails to load shows up as a refused pass.
        Form.TablesLoaded = Form.LoadTables(Fixture("tables.ini"));
        Form.LoadProblem(Fixture("problem.txt"));
    }
};

// Compares the records field by field, without their Explain entries. Unequal sizes end the helper
// at once, since the loop would index past the shorter vector; ASSERT_EQ works here because the
// function returns void.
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

// Two forms on the same fixture differ in BatchMode alone, so a difference in records or names
// would come from it. The check that the shown trace has lines matters: without it, a pass that
// writes no trace at all would count as silence. The page still changes in batch mode.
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
        // Marks left by hand to show that a refusal touches nothing. LoadProblem has already split
        // the problem into 8 records; had the pass gone on, the split of "changed." would have
        // replaced them with one.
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
    // Blanks and end marks with no word between them make no phrase, so the records from the load
    // are replaced by none. That counts as a finished pass: the result is true and the page
    // changes, unlike the refusal without tables.
    f.Form.problem.Lines = {" , . "};
    EXPECT_TRUE(f.Form.ParseProblem());
    EXPECT_TRUE(f.Form.Sentences.empty());
    EXPECT_EQ(f.Form.PageControl1, TPage::ParsedResults);
    EXPECT_TRUE(f.Form.SentenceDisplayMemo.Lines.empty());
}

TEST(ParseProblem, AFaultEndsThePassAtItsPhrase) {
    TLoadedForm f;
    // The first phrase ends in a bare "sum" with nothing to add up. Its cleaning and number stages
    // are already traced when building the equation fails, so the display holds six lines and no
    // equation.
    f.Form.problem.Lines = {"Find a six-digit number where the first digit is the sum,",
                            "the second digit is 3."};
    EXPECT_THROW(f.Form.ParseProblem(), TPhraseFault);
    const TLines expected = {"",
                             "Sentence #1",
                             "After removing unneeded words, etc.",
                             "     \"where AA is sum\"",
                             "After converting numbers",
                             "     \"where AA is sum.\""};
    EXPECT_EQ(f.Form.SentenceDisplayMemo.Lines, expected);
    EXPECT_EQ(f.Form.Sentences[0].WorkText, "where AA is sum ");
    // The second phrase still has its "the", which shows that the cleaning had not reached it when
    // the pass ended.
    EXPECT_EQ(f.Form.Sentences[1].WorkText, "the second digit is 3 ");
}

TEST(ShowSentence, QuotesTheWordsWithTheEndMark) {
    TScriptedHost host;
    TTempDir dir;
    TForm1 form(host, dir.Dir());
    form.Sentences.resize(3);
    form.Sentences[0].RawText = "a  b?";
    // The empty word shows as two blanks in "a  b", since words are joined with one blank between
    // neighbours.
    for (const char* w : {"a", "", "b"}) {
        form.Sentences[0].Words.Add(w);
    }
    form.Sentences[1].RawText = "x!";
    form.Sentences[1].Words.Add("x");
    form.Sentences[2].RawText = "// c,";
    // The flag asks for an end mark after the words. A question keeps its "?" and the raw "x!"
    // ends in ".", as does a phrase cut at a comma; without words, as in the third record, nothing
    // goes between the quotes. The title gets a line of its own, even when empty.
    form.ShowSentence(0, "Q", true);
    form.ShowSentence(0, "", false);
    form.ShowSentence(1, "E", true);
    form.ShowSentence(2, "C", true);
    form.ShowLine("");
    EXPECT_EQ(form.SentenceDisplayMemo.Lines, (TLines{"Q", "     \"a  b?\"", "", "     \"a  b\"",
                                                      "E", "     \"x.\"", "C", "     \"\"", ""}));
    // Four ShowSentence calls of two lines each and one ShowLine make 9, and in batch mode neither
    // method adds to that.
    form.BatchMode = true;
    form.ShowSentence(0, "Q", true);
    form.ShowLine("line");
    EXPECT_EQ(form.SentenceDisplayMemo.Lines.size(), 9u);
}

TEST(ParseProblem, AFaultInSolveIsShownInABoxAndNoSearchFollows) {
    TLoadedForm f;
    f.Form.problem.Lines = {"Find a six-digit number where the first digit is the sum,",
                            "the second digit is 3."};
    // The problem that makes ParseProblem throw in AFaultEndsThePassAtItsPhrase. The click must
    // catch the fault: its text goes to the message box with the phrase number in front. The words
    // where, AA, is, sum have the indexes 0 to 3, so 4 is the first index past the end.
    f.Form.SolvebtnClick();
    EXPECT_EQ(f.Host.Messages, (TLines{"Sentence #1: List index out of bounds (4)"}));
    ASSERT_EQ(f.Form.SentenceDisplayMemo.Lines.size(), 6u);
    EXPECT_EQ(f.Form.SentenceDisplayMemo.Lines.back(), "     \"where AA is sum.\"");
    EXPECT_EQ(f.Host.BusyShown, 0);
}

// Every kind of entry that the splitting and the builder record, on one
// problem: the clause cut, the number words, the OpWords entries and a token.
TEST(ParseProblem, RecordsTheEntriesThatActedOnEachPhrase) {
    TScriptedHost host;
    TTempDir dir;
    TForm1 form(host, dir.Dir());
    form.TablesLoaded = form.LoadTables(Fixture("clauses.ini"));
    form.LoadProblem(Fixture("clauses.txt"));
    // The entries of a phrase stand in the order they acted. A clause cut is recorded on the
    // phrase that begins after it, with the text before the cut as the value, so the "and the"
    // entry is on the second phrase. In the fourth, the OpWords entry leaves &EACH{...}, and the
    // token entry then writes it out once for each of the five digits.
    const struct {
        std::string WorkText;
        TLines Explain; // the entries of the stages this test is about
    } expected[] = {
        {"AA = 3 ", {"opwords | &V digit | &V", "opwords | &V is &N | &V = &N"}},
        {"BB = 2* AA ",
         {"clause | and the | Find a five digit number in which the first digit is 3",
          "number | twice | 2*", "opwords | &V digit | &V", "opwords | &V is &N &V | &V = &N &V"}},
        {"#num(DD,EE) = 45 ",
         {"opwords | number formed by &V &V digits is &N | #num(&V, &V) = &N"}},
        {"#count(#mod(AA,2),#mod(BB,2),#mod(CC,2),#mod(DD,2),#mod(EE,2)) = 2 ",
         {"number | two | 2",
          "opwords | exactly &N of all digits are odd | #count(&EACH{#mod(&I, 2)}) = &N",
          "token | &EACH{#mod(&I, 2)} | #mod(AA, 2), #mod(BB, 2), #mod(CC, 2), #mod(DD, 2), "
          "#mod(EE, 2)"}},
    };
    // A second pass records the entries afresh, not twice.
    for (int pass = 1; pass <= 2; ++pass) {
        ASSERT_TRUE(form.ParseProblem());
        ASSERT_EQ(form.Sentences.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            SCOPED_TRACE("pass " + std::to_string(pass) + " phrase " + std::to_string(i + 1));
            const TSentenceRec& rec = form.Sentences[i];
            EXPECT_EQ(rec.WorkText, expected[i].WorkText);
            TLines explain;
            for (const TExplainEntry& e : rec.Explain) {
                if (e.Stage == "clause" || e.Stage == "number" || e.Stage == "opwords" ||
                    e.Stage == "token") {
                    explain.push_back(e.Stage + " | " + e.Key + " | " + e.Value);
                }
            }
            EXPECT_EQ(explain, expected[i].Explain);
        }
    }
}

// Clause tables that find nothing to cut or join in a problem leave its
// trace byte for byte as the tables without them give it.
TEST(ParseProblem, ClauseTablesThatDoNotActLeaveTheTraceAsItWas) {
    TLoadedForm f;
    f.Form.LoadTablesContent("[ClauseBreaks]\nand=\nbut=\n[ClauseVerbs]\nis=\nare=\n"
                             "[ClauseJoins]\n&N, &N=\n&N.&N=\n");
    ASSERT_TRUE(f.Form.ParseProblem());
    EXPECT_EQ(f.Form.SentenceDisplayMemo.Lines,
              SplitLines(ReadWholeFile(Fixture("expected_trace.txt"))));
}

namespace {
// The text each phrase of a problem ends as after a parse pass with the
// given tables: its equation, or what was left of a phrase not read.
TLines Equations(const std::string& tables, const TLines& problem) {
    TScriptedHost host;
    TTempDir dir;
    TForm1 form{host, dir.Dir()};
    form.TablesLoaded = form.LoadTables(dir.Write("t.ini", tables));
    form.problem.Lines = problem;
    form.BatchMode = true;
    // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(form.ParseProblem());
    TLines equations;
    for (const TSentenceRec& rec : form.Sentences) {
        equations.push_back(rec.WorkText);
    }
    return equations;
}

// The general entry "&V is=&V =" turns a plain "is" into a sign, as in "A is 3" once A has become
// AA. In the divisibility entry the number comes first in the value although it stands last in the
// phrase: placeholders are filled by kind, not by place.
const std::string LetterTables =
    "[UnNeeded]\nthe=\n"
    "[DigitCount]\nfive digit number=5\n"
    "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nfourth=DD\n"
    "fifth=EE\nnumber is=all digits together is\n"
    "[Numbers]\nfour=4\n"
    "[OpWords]\n"
    "number formed by &V &V is divisible by &N=#divby(&N, &V, &V) = 1\n"
    "&V is=&V =\n"
    "all digits together is odd=#mod(EE, 2) = 1\n";
// The first entry gives the letters a form may use and the words put before a run of them: "CD is
// divisible by four" becomes "number formed by CC DD is divisible by 4" and from there
// #divby(4,CC,DD) = 1. The second keeps A a word unless the words around it say otherwise, so "A
// is 1" is about a digit and "A number" is not.
const std::string Letters = "[DigitLetters]\nABCDEFGHI=number formed by\nA=is and\n";

TEST(ParseProblem, LettersOfAFormNameTheDigits) {
    // A form names digits when its length agrees with the count: ABCDE fits five, while ABC in a
    // five digit number changes nothing, so both readings are equal there. If no count is known,
    // the form states it, as AB does with 2.
    const struct {
        const char* Title;
        TLines Problem;
        TLines Without; // the tables without the DigitLetters section
        TLines With;
    } cases[] = {
        {"one letter a digit, several the number they form",
         {"The five digit number ABCDE.", "A is 3.", "CD is divisible by four."},
         {"ABCDE ", "A is 3 ", "CD is divisible by four "},
         {"number ", "AA = 3 ", "#divby(4,CC,DD) = 1 "}},
        {"the form as the number itself, and a form that states the count",
         {"ABCDE is odd.", "E is 7."},
         {"ABCDE is odd ", "E is 7 "},
         {"#mod(EE,2) = 1 ", "EE = 7 "}},
        {"a letter that is also a word names a digit only before the words listed",
         {"The five digit number ABCDE.", "A number.", "A is 1.", "B and A."},
         {"ABCDE ", "A number ", "A is 1 ", "B and A "},
         {"number ", "A number ", "AA = 1 ", "BB and AA "}},
        {"capitals that are not letters of the form, or repeat one, are words",
         {"The five digit number ABCDE.", "AF is 2.", "ABA is 1.", "ABCDEF is 4."},
         {"ABCDE ", "AF is 2 ", "ABA is 1 ", "ABCDEF is 4 "},
         {"number ", "AF is 2 ", "ABA is 1 ", "ABCDEF is 4 "}},
        {"with the count known, a form of another length names nothing",
         {"The five digit number ABC.", "A is 1."},
         {"ABC ", "A is 1 "},
         {"ABC ", "A is 1 "}},
        {"a number before a letter is that many times its digit",
         {"The five digit number ABCDE.", "B is 2A.", "C is 10E."},
         {"ABCDE ", "B is 2A ", "C is 10E "},
         {"number ", "BB = 2 * AA ", "CC = 10 * EE "}},
        {"a form of two letters after number states the count",
         {"The number AB.", "B is 2A."},
         {"number AB ", "B is 2A "},
         {"number ", "BB = 2 * AA "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        EXPECT_EQ(Equations(LetterTables, c.Problem), c.Without);
        EXPECT_EQ(Equations(LetterTables + Letters, c.Problem), c.With);
    }
}

TEST(ParseProblem, FormsInSmallLettersWhereTheTablesAskForThem) {
    // This entry widens the forms to small letters; without it abcde is left as text. The letters
    // of a run have to be neighbours in the form, so "cd" is a number of two digits, while "be"
    // skips c and d and "ace" skips b and d, and both stay words.
    const std::string small = "[Matching]\nDigitLetters=capitals and small letters\n";
    const struct {
        const char* Title;
        TLines Problem;
        TLines Without; // capitals only, as a file without the Matching entry
        TLines With;
    } cases[] = {
        {"one letter a digit, a run of the form the number it forms",
         {"The five digit number abcde.", "b is 3.", "cd is divisible by four."},
         {"abcde ", "b is 3 ", "cd is divisible by four "},
         {"number ", "BB = 3 ", "#divby(4,CC,DD) = 1 "}},
        {"the form states the count, and a number before a letter multiplies it",
         {"abcde is odd.", "e is 3a."},
         {"abcde is odd ", "e is 3a "},
         {"#mod(EE,2) = 1 ", "EE = 3 * AA "}},
        {"a is a digit before a letter of the form, a sign or a listed word, else a word",
         {"The five digit number abcde.", "a number.", "a is 1.", "b and a.", "a 3."},
         {"abcde ", "a number ", "a is 1 ", "b and a ", "a 3 "},
         {"number ", "a number ", "AA = 1 ", "BB and AA ", "a 3 "}},
        {"letters of the form out of its order are a word",
         {"The five digit number abcde.", "be is 2.", "ace is 4."},
         {"abcde ", "be is 2 ", "ace is 4 "},
         {"number ", "be is 2 ", "ace is 4 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        EXPECT_EQ(Equations(LetterTables + Letters, c.Problem), c.Without);
        EXPECT_EQ(Equations(LetterTables + Letters + small, c.Problem), c.With);
    }
}

// A hyphen between blanks as a minus sign, and equations written in signs
// as clauses, where the Matching section asks for them.
TEST(ParseProblem, SignsBetweenLettersMakeEquationsAndClauses) {
    // "and" is listed as unneeded, so where no clause is cut at it, it drops out and two equations
    // run together as "BB = 1 CC = 2 * BB". The one ClauseBreaks entry, "and the", does not cover
    // an "and" before a letter; the cut there comes with the Matching entries.
    const std::string tables = "[UnNeeded]\nthe=\nand=\n"
                               "[DigitCount]\nfive digit number=5\n"
                               "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nfourth=DD\nfifth=EE\n"
                               "[OpWords]\nequals=is\nminus=-\n&V is=&V =\n"
                               "[ClauseBreaks]\nand the=\n[ClauseVerbs]\nis=\nequals=\n" +
                               Letters;
    // Without these a hyphen between blanks is dropped, so "B - 2" reads as "BB 2". With them it
    // is kept as minus when a letter of the form stands on one side and a letter or number on the
    // other, so "9 - A" keeps it, but "9 - 3" and "number - B" do not.
    const std::string matching = "[Matching]\nSymbols=apart\nHyphens=ranges, minus apart\n";
    const struct {
        const char* Title;
        TLines Problem;
        TLines Without; // the tables without the Matching entries
        TLines With;
    } cases[] = {
        {"a hyphen between a letter and a number or a letter is minus",
         {"The five digit number ABCDE.", "C is B - 2.", "D is 9 - A.", "E is D - B."},
         {"number ", "CC = BB 2 ", "DD = 9 AA ", "EE = DD BB "},
         {"number ", "CC = BB - 2 ", "DD = 9 - AA ", "EE = DD - BB "}},
        {"... but a dash between two numbers or words",
         {"The five digit number ABCDE.", "A is 9 - 3 more.", "the number - B is 4."},
         {"number ", "AA = 9 3 more ", "number BB = 4 "},
         {"number ", "AA = 9 3 more ", "number BB = 4 "}},
        {"two equations joined by and are two clauses",
         {"The five digit number ABCDE.", "B = 1 and C = 2B and D = B + C."},
         {"number ", "BB = 1 CC = 2 * BB DD = BB + CC "},
         {"number ", "BB = 1 ", "CC = 2 * BB ", "DD = BB + CC "}},
        {"... and so are three written in signs touching their sides",
         {"The five digit number ABCDE.", "B=1 and C=2 and D=B+C."},
         {"number ", "B=1 C=2 D=B+C "},
         {"number ", "BB = 1 ", "CC = 2 ", "DD = BB + CC "}},
        {"... and two with equals in words, a letter after the and",
         {"The five digit number ABCDE.", "B equals 1 and C equals 2B."},
         {"number ", "BB = 1 CC = 2 * BB "},
         {"number ", "BB = 1 ", "CC = 2 * BB "}},
        {"... but not an and inside one equation",
         {"The five digit number ABCDE.", "the sum of B and C = 9."},
         {"number ", "sum of BB CC = 9 "},
         {"number ", "sum of BB CC = 9 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        EXPECT_EQ(Equations(tables, c.Problem), c.Without);
        EXPECT_EQ(Equations(tables + matching, c.Problem), c.With);
    }
}
} // namespace

namespace {
// Wordings the shipped tables read through the longer-first order, the
// product token, formed numbers and lists: each phrase's equation.
TEST(ParseProblem, ShippedTablesReadTermsProductsAndFormedNumbers) {
    const std::string tables =
        ReadFile(std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini");
    const struct {
        const char* Phrase;
        std::string Equation;
    } cases[] = {
        {"The first digit is four times the sum of its digits minus 20.",
         "AA = 4 * ( AA + BB + CC + DD ) - 20 "},
        {"The product of its digits is 24.", "( AA * BB * CC * DD ) = 24 "},
        {"The product of all four of my digits is equal to 40.", "( AA * BB * CC * DD ) = 40 "},
        {"My first two digits make 27.", "#num(AA,BB) = 27 "},
        {"The second and third digits side by side make 71.", "#num(BB,CC) = 71 "},
        {"The third and fourth digits when read as a single number equal the product of the "
         "first and second digits.",
         "#num(CC,DD) = AA * BB "},
        {"The first two digits form a prime number when concatenated.", "#prime(#num(AA,BB)) = 1 "},
        {"The first three digits taken together form a number that is a perfect square.",
         "#square(#num(AA,BB,CC)) = 1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Phrase);
        // The opening phrase sets the count to 4, which is why "its digits" is written out as AA
        // to DD. Its record comes first, so the phrase under test is at index 1, and the size is
        // checked before that index is used.
        const TLines equations = Equations(tables, {"Find a four-digit number.", c.Phrase});
        ASSERT_EQ(equations.size(), 2u);
        EXPECT_EQ(equations[1], c.Equation);
    }
    // A comma before the last "and" of a list of numbers keeps the list in
    // one phrase, as without it; after one number it still ends the phrase.
    EXPECT_EQ(
        Equations(tables, {"Find a three-digit number.", "Using the digits 2, 5, and 8."}).size(),
        2u);
    // Two phrases again: the opening one and the list kept whole. A cut at a comma before "and"
    // would make a third.
    EXPECT_EQ(
        Equations(tables, {"Find a three-digit number.", "Using the digits 2, 5 and 8."}).size(),
        2u);
    EXPECT_EQ(Equations(tables, {"The first digit is 4, and 3 is the second digit."}).size(), 2u);
}
} // namespace

namespace {
TEST(ParseProblem, SymbolsSetApartFromTheWordsTheyTouch) {
    // An OpWords entry matches word by word, and "2/3" is one word until its sign is set apart, so
    // "&N / &N of &V" cannot take it. &N1 and &N2 pick the first and second number of the phrase,
    // which gives ( AA * 2 / 3 ) for "2/3 of AA".
    const std::string tables = "[UnNeeded]\nthe=\n$=\n"
                               "[DigitCount]\ntwo digits=2\n"
                               "[DigitNames]\nfirst=AA\nsecond=BB\n"
                               "[OpWords]\n&V digit=&V\n&N / &N of &V=( &V * &N1 / &N2 )\n"
                               "equals=is\n&V is=&V =\n&N + &N is=&N + &N =\n";
    // Setting apart puts blanks around a sign, as in "3 + 4 =", but keeps a sign of two characters
    // whole: "<=" does not become "< =". A phrase already written with blanks reads the same
    // either way.
    const std::string apart = "[Matching]\nSymbols=apart\n";
    const struct {
        const char* Phrase;
        std::string Without;
        std::string With;
    } cases[] = {
        {"3+4=the first digit.", "3+4=the AA ", "3 + 4 = AA "},
        {"The second digit is 2/3 of the first digit.", "BB = 2/3 of AA ", "BB = ( AA * 2 / 3 ) "},
        {"The first digit is $4$.", "AA = 4$ ", "AA = 4 "},
        {"The first digit<=3.", "AA<=3 ", "AA <= 3 "},
        {"The first digit is 3 + 4.", "AA = 3 + 4 ", "AA = 3 + 4 "}, // already apart
    };
    const auto last = [](const std::string& tablesText, const std::string& phrase) {
        return Equations(tablesText, {"It has two digits.", phrase}).back();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Phrase);
        EXPECT_EQ(last(tables, c.Phrase), c.Without);
        EXPECT_EQ(last(tables + apart, c.Phrase), c.With);
    }
}
} // namespace
