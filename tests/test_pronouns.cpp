// First and second person and pronouns in cleaning: the number that speaks
// or is spoken to, "it", and the digits "they" and "which" point back to.
#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"

namespace {

// Has no Pronouns section, so a test can add its own or go without. Phrases pass through the
// sections in turn: "Number is 345" becomes "all digits is 345" by DigitNames, then
// "#num(AA,BB,CC) = 345 " by OpWords. The text ends in a line end, which lets a section header be
// appended straight to it.
const std::string Base = "[FirstWords]\nfind=\n"
                         "[UnNeeded]\ndigits=\ndigit=\nand=\nalso=\n"
                         "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nnumber is=all digits is\n"
                         "[DigitCount]\nfind a three digit number=3\n"
                         "[Numbers]\nodd=1\n"
                         "[OpWords]\nall digits is &N=#num(AA, BB, CC) = &N\n"
                         "sum &V &V is &N=&V + &V = &N\n&V is &N more than &V=&V = &V + &N\n"
                         "&V is=&V =\n";

// An empty value, as for "your", strikes the words. "it is" stands twice, with "^" for the opening
// of a phrase and without. In "them", the part after "||" serves when the phrase before named no
// digits; "together they make" has no such part and is then left alone. One named digit is too few
// for &THEY, and there "them" does not fall back either.
const std::string Pronouns = "[Pronouns]\ni am=all digits is\nme=all digits\nyour=\n"
                             "^it is=&SUBJECT is\nit is=all digits is\n"
                             "together they make=sum &THEY is\n^which is=&LAST is\n"
                             "them=&THEY || all digits\n";

// A problem whose last phrase needs the Pronouns section, and the equation
// it gives with and without it.
struct TCase {
    const char* Title;
    // Each line ends in a full stop or a comma, and that matters: after a comma the sentence goes
    // on, and "it" can point to a digit of an earlier clause. The opening line fixes three digits,
    // hence AA, BB and CC.
    TLines Lines;
    // Compared exactly, with the space at the end and none after the commas inside #num.
    std::string With;
    // Equal to With where the pronoun must be left alone.
    std::string Without;
    // Written "words -> replacement", with &SUBJECT, &LAST and &THEY already filled in; empty when
    // no entry may apply.
    TLines Entries; // the pronoun entries of the last phrase
};

// The "it" cases mark out when a digit is meant. After "Second digit is 3 more than first," the
// subject is BB, though two digits are named, so "it is 7" gives "BB = 7 ". "it is 147" cannot be
// a digit, which ends at 9, and goes to the whole number. Clauses about two different digits, or
// two together, also give the number; a sentence before the current one does not count.
const TCase Cases[] = {
    {"the number speaks",
     {"Find a three digit number.", "I am 345."},
     "#num(AA,BB,CC) = 345 ",
     "I am 345 ",
     {"I am -> all digits is"}},
    {"the number is spoken to",
     {"Find a three digit number.", "Your number is 345."},
     "#num(AA,BB,CC) = 345 ",
     "Your #num(AA,BB,CC) = 345 ",
     {"Your -> "}},
    {"it opens a sentence: the number",
     {"Find a three digit number.", "First digit is 3.", "It is 345."},
     "#num(AA,BB,CC) = 345 ",
     "It is 345 ",
     {"It is -> all digits is"}},
    {"it goes on with a clause about a digit: that digit",
     {"Find a three digit number.", "Second digit is 3 more than first,", "it is 7."},
     "BB = 7 ",
     "it is 7 ",
     {"it is -> BB is"}},
    {"it goes on with a clause about a digit but holds a number past 9: the number",
     {"Find a three digit number.", "Second digit is 3 more than first,", "it is 147."},
     "#num(AA,BB,CC) = 147 ",
     "it is 147 ",
     {"it is -> all digits is"}},
    {"it goes on with a clause about a digit, a number of two digits: the number",
     {"Find a three digit number.", "Third digit is 4,", "it is 10 more than 624."},
     "#num(AA,BB,CC) = 10 more than 624 ",
     "it is 10 more than 624 ",
     {"it is -> all digits is"}},
    {"it after clauses about two digits of its sentence: the number",
     {"Find a three digit number.", "First digit is 3,", "second digit is 4,", "it is 345."},
     "#num(AA,BB,CC) = 345 ",
     "it is 345 ",
     {"it is -> all digits is"}},
    {"it after a clause about two digits together: the number",
     {"Find a three digit number.", "First and third digits are equal,", "it is 345."},
     "#num(AA,BB,CC) = 345 ",
     "it is 345 ",
     {"it is -> all digits is"}},
    {"it after a clause about one digit, the sentence before about the number: that digit",
     {"Find a three digit number.", "Number is 345.", "Second digit is 4,", "it is 4."},
     "BB = 4 ",
     "it is 4 ",
     {"it is -> BB is"}},
    {"they: the digits the phrase before named",
     {"Find a three digit number.", "First and third digits are odd.", "Together they make 8."},
     "AA + CC = 8 ",
     "Together they make 8 ",
     {"Together they make -> sum AA CC is"}},
    {"they after the first and last digits: last names the last digit",
     {"Find a three digit number.", "First and last digits are odd.", "Together they make 8."},
     "AA + CC = 8 ",
     "Together they make 8 ",
     {"Together they make -> sum AA CC is"}},
    {"they after the last two digits and one other: too few named",
     {"Find a three digit number.", "First and last two digits are odd.",
      "Together they make 8."},
     "Together they make 8 ",
     "Together they make 8 ",
     {}},
    {"which: the last digit the phrase before named",
     {"Find a three digit number.", "First digit is 1 more than second,",
      "which is 4."},
     "BB = 4 ",
     "which is 4 ",
     {"which is -> BB is"}},
    {"them: the digits the phrase before named",
     {"Find a three digit number.", "First and third digits are odd.", "Sum of them is 8."},
     "Sum of AA CC = 8 ",
     "Sum of them is 8 ",
     {"them -> AA CC"}},
    {"them after a phrase that named no digits: all the digits",
     {"Find a three digit number.", "Number is 345.", "Sum of them is 8."},
     "Sum of #num(AA,BB,CC) = 8 ",
     "Sum of them is 8 ",
     {"them -> all digits"}},
    {"them after a phrase that named one digit is left alone",
     {"Find a three digit number.", "First digit is 3.", "Sum of them is 8."},
     "Sum of them is 8 ",
     "Sum of them is 8 ",
     {}},
    {"they after a phrase that named no digits is left alone",
     {"Find a three digit number.", "Number is 345.", "Together they make 8."},
     "Together they make 8 ",
     "Together they make 8 ",
     {}},
    {"which inside a phrase is left alone",
     {"Find a three digit number.", "First digit is 3,", "second which is 4."},
     "BB which is 4 ",
     "BB which is 4 ",
     {}},
};

// Holds copies, because the form they come from is gone when ParseLast returns.
struct TParsed {
    std::string WorkText;
    TLines Entries;
};

// Builds a new form for each call, so no tables or phrases carry over from one case to the next.
// The form is declared after the host and the folder and is therefore destroyed before them.
TParsed ParseLast(const std::string& tables, const TLines& lines) {
    TScriptedHost host;
    TTempDir dir;
    TForm1 form(host, dir.Dir());
    // FormCreate is not called here, so the flag is set by hand from the result of loading.
    form.TablesLoaded = form.LoadTables(dir.Write("tables.ini", tables));
    form.problem.Lines = lines;
    // EXPECT, not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // function that returns TParsed.
    EXPECT_TRUE(form.ParseProblem());
    TParsed parsed;
    parsed.WorkText = form.Sentences.back().WorkText;
    for (const TExplainEntry& e : form.Sentences.back().Explain) {
        // Explain also records other stages; only the pronoun entries are kept, in their order.
        if (e.Stage == "pronoun") {
            parsed.Entries.push_back(e.Key + " -> " + e.Value);
        }
    }
    return parsed;
}
} // namespace

TEST(Pronouns, ReadPersonAndPronounsAsTheNumberOrTheDigitsNamedBefore) {
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Title);
        const TParsed with = ParseLast(Base + Pronouns, c.Lines);
        EXPECT_EQ(with.WorkText, c.With);
        EXPECT_EQ(with.Entries, c.Entries);
        // The control run: the same lines with Base alone show that the change comes from the
        // Pronouns section.
        const TParsed without = ParseLast(Base, c.Lines);
        EXPECT_EQ(without.WorkText, c.Without);
        EXPECT_TRUE(without.Entries.empty());
    }
}

TEST(Pronouns, LongerEntriesWinAndAnEmptyReplacementStrikes) {
    // "it" is also a key here, yet the "it" inside "digit" stays untouched: the second problem
    // records a single entry.
    const std::string tables = Base + "[Pronouns]\nit=all digits\nit is=all digits is\n"
                                      "i am thinking of=\n";
    EXPECT_EQ(ParseLast(tables, {"Find a three digit number.", "It is 345."}).WorkText,
              "#num(AA,BB,CC) = 345 ");
    // Striking the words leaves "First digit is 3", which reads as "AA = 3 ".
    const TParsed struck =
        ParseLast(tables, {"Find a three digit number.", "First digit I am thinking of is 3."});
    EXPECT_EQ(struck.WorkText, "AA = 3 ");
    // A strike is recorded too, with nothing after the arrow.
    EXPECT_EQ(struck.Entries, TLines{"I am thinking of -> "});
}

// A key may offer words in groups, as the pattern tables do: each wording
// it spells out is a key of the same entry, "^" and all. A key that would
// spell out too many wordings stands for none.
TEST(Pronouns, AKeyWithGroupsStandsForEachWordingItSpellsOut) {
    // Builds one group of 70 wordings, w0 to w69. The key uses it twice, so it would spell out 70
    // * 70 = 4900.
    std::string tooMany = "(";
    for (int i = 0; i < 70; ++i) {
        // The first wording takes no bar, since an empty option counts as a wording, as in
        // "(mystery|)".
        tooMany += (i == 0 ? "w" : "|w") + std::to_string(i);
    }
    tooMany += ")";
    // The first key spells out 3 * 3 * 2 = 18 wordings. "Take number" is the one with both
    // optional groups empty, matched with a single space. Its value brings the "is" that "Take
    // number 345" lacks.
    const std::string tables = Base + "[Pronouns]\n"
                                      "^(think of|take|find) (a|an|) (mystery|) number=all digits is\n"
                                      "(your|his) (number|guess)=all digits\n" +
                               tooMany + " " + tooMany + " is=all digits is\n";
    // All cases share these tables, so the first three also show that the oversized key does not
    // disable the others in its section.
    const struct {
        TLines Lines;
        const char* WorkText;
        TLines Entries;
    } cases[] = {
        {{"Find a three digit number.", "Think of a mystery number 345."},
         "#num(AA,BB,CC) = 345 ",
         {"Think of a mystery number -> all digits is"}},
        {{"Find a three digit number.", "Take number 345."},
         "#num(AA,BB,CC) = 345 ",
         {"Take number -> all digits is"}},
        {{"Find a three digit number.", "His guess is 345."},
         "#num(AA,BB,CC) = 345 ",
         {"His guess -> all digits"}},
        // "^": only as the first words of the phrase
        {{"Find a three digit number.", "First digit is 3 think of a number."},
         "AA = 3 think of a number ",
         {}},
        // the pattern of 4,900 wordings is left out whole
        {{"Find a three digit number.", "w1 w2 is 345."}, "w1 w2 is 345 ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lines.back());
        const TParsed parsed = ParseLast(tables, c.Lines);
        EXPECT_EQ(parsed.WorkText, c.WorkText);
        EXPECT_EQ(parsed.Entries, c.Entries);
    }
}
