// Lists of numbers said of each number in turn ("multiplied by 2, 3, 4, 5
// or 6", "divisible by any of 1 to 4"): the NumberLists section, tested with
// small tables (the same tables without the section read each phrase as
// before), explain's "list" line, and the shipped tables on short problems
// that are read whole and solved with exactly their number.
#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UShippedForm.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "parse/UTextOps.h"

namespace {
// Entries written for one number only; the lists come from NumberLists.
const std::string Tables = "[Matching]\nOpWords=longest first\n"
                           "[DigitCount]\nfind a 3 digit number=3\n"
                           "[UnNeeded]\nthe=\ndigit=\n"
                           "[FirstWords]\nfind=\nthe=\n"
                           "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\n"
                           "[ClauseJoins]\n&N, &N=\n&N.&N=\n"
                           "[OpWords]\n&V is divisible by &N=#mod(&V, &N) = 0\n"
                           "&N times &V is less than &N=&N * &V < &N\n"
                           "&V is not &N=&V <> &N\n"
                           "&V added &N times is less than &N=&N * &V < &N\n"
                           "&V is=&V =\n";
// A key says where the numbers stand (&LIST, or &REPEAT for a count of additions) and its value is
// the wording for one number. That wording has to fit an OpWords entry above: "2 through 4 times"
// is read as "2 times", "3 times" and "4 times", which "&N times &V is less than &N" can take.
const std::string Lists = "[NumberLists]\nby &LIST=by &N\nby any of &LIST=by &N\n"
                          "&LIST times=&N times\nis not any of &LIST=is not &N\n"
                          "added &REPEAT times=added &N times\n";

struct TListCase {
    const char* Title;
    const char* Phrase;
    const char* Equation; // with the section, after "Find a 3 digit number."
};

// A list becomes one #all over a test for each number, with the relation of the clause as a
// function: = gives #eq, < gives #lt and <> gives #ne. Adding a digit to itself k times runs
// through its multiples 2 to k + 1, so "added 3 times" tests 2, 3 and 4. "added 1 times" leaves
// just the multiple 2, and a single clause needs no #all.
const TListCase Cases[] = {
    {"numbers side by side, the last after \"or\"", "The first digit is divisible by 2, 3 or 4.",
     "#all(#eq(#mod(AA,2),0),#eq(#mod(AA,3),0),#eq(#mod(AA,4),0)) = 1"},
    {"... after \"and\", the entry of more words",
     "The second digit is divisible by any of 3 and 6.",
     "#all(#eq(#mod(BB,3),0),#eq(#mod(BB,6),0)) = 1"},
    {"a range spelled out", "The third digit is divisible by 1 to 3.",
     "#all(#eq(#mod(CC,1),0),#eq(#mod(CC,2),0),#eq(#mod(CC,3),0)) = 1"},
    {"... and \"through\", before a relation other than \"=\"",
     "2 through 4 times the third digit is less than 30.",
     "#all(#lt(2 * CC,30),#lt(3 * CC,30),#lt(4 * CC,30)) = 1"},
    {"\"<>\" per number", "The first digit is not any of 1, 3 or 5.",
     "#all(#ne(AA,1),#ne(AA,3),#ne(AA,5)) = 1"},
    {"a count of additions: the multiples 2 to count + 1",
     "The third digit added 3 times is less than 30.",
     "#all(#lt(2 * CC,30),#lt(3 * CC,30),#lt(4 * CC,30)) = 1"},
    {"... a count of one is one clause", "The third digit added 1 times is less than 30.",
     "2 * CC < 30"},
};

// Phrases whose numbers are no list of the section: read as without it.
const char* const Unlisted[] = {
    "The first digit is divisible by 3.",       // one number is no list
    "The first digit is divisible by 6 to 2.",  // a range must rise
    "The first digit is divisible by 1 to 40.", // ... and stay short
    "The first digit is 4 5 divisible by 2.",   // no entry's words around it
    "Divide the second digit by 2 and 3.",      // no clause for each number
    "The third digit is divisible by 1.5.",     // a decimal point is no list
    "The third digit added 0 times is less than 30.",  // a count of additions from 1
    "The third digit added 25 times is less than 30.", // ... and short
};

struct TRead {
    std::string Equation;
    std::vector<std::string> ListLines; // explain's "list" entries, "key -> value"
};

// Runs one phrase through a whole form and returns what its record holds. The tables go to disk
// before the form is made, because FormCreate is the step here that loads them, from the form's
// directory.
TRead ReadWith(const std::string& tables, const std::string& phrase) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", tables);
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    // The opening sentence settles the digit count at 3 and becomes record 0, so the phrase under
    // test is record 1.
    form.problem.Lines = {"Find a 3 digit number. " + phrase};
    form.ExplainProblem();
    TRead read;
    if (form.Sentences.size() >= 2) {
        read.Equation = Trim(form.Sentences[1].WorkText);
        for (const TExplainEntry& e : form.Sentences[1].Explain) {
            if (e.Stage == "list") {
                read.ListLines.push_back(e.Key + " -> " + e.Value);
            }
        }
    }
    EXPECT_TRUE(host.Messages.empty());
    return read;
}
} // namespace

// Each phrase is read twice. The last check guards the first: were the equation the same without
// the section, the case would prove nothing. For "added 1 times" the entry for one number takes
// the count itself as the factor, 1 * CC < 30, where the section gives 2 * CC < 30.
TEST(NumberLists, APhraseOfAListIsReadOnceForEachNumber) {
    for (const TListCase& c : Cases) {
        SCOPED_TRACE(c.Title);
        const TRead with = ReadWith(Tables + Lists, c.Phrase);
        EXPECT_EQ(with.Equation, c.Equation);
        // One list entry stands for the whole phrase, however many clauses come of it, and also
        // when a count of one leaves a single clause.
        ASSERT_EQ(with.ListLines.size(), 1u);
        // Without the section the entries for one number read no list.
        EXPECT_NE(ReadWith(Tables, c.Phrase).Equation, c.Equation);
    }
}

// The expected text is the reading without the section rather than a fixed equation, so what is
// tested is the difference NumberLists makes and not how the small tables read the phrase.
TEST(NumberLists, NumbersThatAreNoListOfTheSectionReadAsWithoutIt) {
    for (const char* phrase : Unlisted) {
        SCOPED_TRACE(phrase);
        EXPECT_EQ(ReadWith(Tables + Lists, phrase).Equation, ReadWith(Tables, phrase).Equation);
    }
}

TEST(NumberLists, ExplainShowsTheListAndWhenItGaveNoClauses) {
    // The key shows the phrase with &N for each number and without the commas; the value shows the
    // wording for one number and the numbers it is read with.
    EXPECT_EQ(ReadWith(Tables + Lists, "The first digit is divisible by 2, 3 or 4.").ListLines,
              std::vector<std::string>{"by &N &N or &N -> by &N, once for each of 2, 3, 4"});
    // "by 2 and 3" fits the entry "by &LIST", so the list is recorded, but no OpWords entry makes
    // a clause of "Divide the second digit by 2". The second line records that the phrase is then
    // read as written.
    EXPECT_EQ(ReadWith(Tables + Lists, "Divide the second digit by 2 and 3.").ListLines,
              (std::vector<std::string>{"by &N and &N -> by &N, once for each of 2, 3",
                                        "no clause for each number -> read as written"}));
    // a count of additions: the multiples its sums give
    EXPECT_EQ(ReadWith(Tables + Lists, "The third digit added 2 times is less than 30.").ListLines,
              std::vector<std::string>{"added &N times -> added &N times, once for each of 2, 3"});
}

TEST(NumberLists, AnEntryWithoutItsPlaceholdersIsNoEntry) {
    // no &LIST in the key, no &N in the value, another placeholder: none acts
    const std::string bad =
        "[NumberLists]\nby=by &N\nby &LIST=by\nby &V &LIST=by &N\nby &LIST=by &N &N\n";
    // The first phrase of Cases, which a valid "by &LIST=by &N" does change; if one of the bad
    // entries acted, the two equations would differ.
    const char* phrase = "The first digit is divisible by 2, 3 or 4.";
    EXPECT_EQ(ReadWith(Tables + bad, phrase).Equation, ReadWith(Tables, phrase).Equation);
}

namespace {
// 142857 times 2 to 6 gives 285714, 428571, 571428, 714285 and 857142, the same six digits each
// time, so the problems with that answer differ in wording alone. "Added to itself five times"
// comes to the same multiples 2 to 6. In the last problem a number divisible by 3, 4, 5 and 7 is a
// multiple of 420; of 420 and 840 the first digit 4 picks 420.
const TWordedProblem Problems[] = {
    {"products by a list of multipliers, same digits said without \"as\"",
     "A six-digit number has all different digits. When you multiply the number by 2, 3, 4, 5 or "
     "6, the product contains the same digits.",
     "142857"},
    {"the number speaking, multiplied by a list",
     "I am a six-digit number. Multiply me by 2, 3, 4, 5 or 6 and the result contains the same "
     "digits.",
     "142857"},
    {"a range of multipliers, all of whose digits, the number the reader started with",
     "Find a six-digit number all of whose digits are different. If you multiply your number by "
     "each of the numbers 1 to 6, every product uses the same digits as the number you started "
     "with.",
     "142857"},
    {"a range with \"through\", a rearrangement of it",
     "Find a six-digit number. Multiplying it by any of 2 through 6 gives a number that is a "
     "rearrangement of it.",
     "142857"},
    {"multiplying \"it\", numbers with the same digits",
     "Find a six digit number such that multiplying it by 2, 3, 4, 5 and 6 gives numbers with "
     "the same digits.",
     "142857"},
    {"the number speaking, any of the numbers from 1 to 6, a rearrangement of my digits",
     "I am a six-digit number. If you multiply me by any of the numbers from 1 to 6 you get a "
     "rearrangement of my digits.",
     "142857"},
    {"a question, the operation between commas, a product with the same digits",
     "What six-digit number, when multiplied by each of 2, 3, 4, 5 and 6, gives a product with "
     "the same digits?",
     "142857"},
    {"a list before \"times\", permutations of the number",
     "Find a six-digit number such that 2, 3, 4, 5 and 6 times the number are permutations of "
     "the number.",
     "142857"},
    {"the number with no verb before the operation, any number from a range",
     "A six-digit number when multiplied by any number from 2 to 6 produces a number with the "
     "same digits.",
     "142857"},
    {"the answer in a different order, said after a comma",
     "Find a 6 digit number. If it is multiplied by 2, 3, 4, 5 or 6 the answer contains exactly "
     "the same digits, in a different order.",
     "142857"},
    {"the product that must yield a number of the count: \"yield\" is the verb, no opening",
     "Think of a six-digit number. When you multiply your number by each of 2, 3, 4, 5 and 6, "
     "the product must yield a six-digit number that contains the same digits as the number you "
     "chose.",
     "142857"},
    {"added to itself a number of times, each sum with the same digits",
     "Find a six-digit number. When it is added to itself five times, each sum has the same "
     "digits as the number.",
     "142857"},
    {"... the count said \"three times\", every sum containing the same digits",
     "Find a six-digit number. When the number is added to itself three times, every sum "
     "contains the same digits as the number.",
     "142857"},
    {"... each result, the count in figures",
     "Find a six-digit number. If the number is added to itself 5 times, each result has the "
     "same digits as the number.",
     "142857"},
    {"divisible by each of a list",
     "Find a three-digit number that is divisible by 3, 4, 5 and 7. Its first digit is 4.", "420"},
};
} // namespace

// Here the shipped tables are under test, so an edit to their entries can break a wording even
// while the small-table tests above still pass.
TEST(NumberLists, ShippedTablesReadThemWholeAndSolveThem) {
    ExpectReadWholeAndSolved(Problems);
}
