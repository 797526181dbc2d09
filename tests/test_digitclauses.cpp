// Clauses about the digits as real puzzles word them: a run of clauses that
// goes on to the last digit ("and so on"), clues one to a line that begin
// with a position numeral or end with a question on a line of its own. The
// mechanisms are tested with small tables (a tables file without their
// entries reads as before), and the shipped tables on short problems that
// are read whole and solved with exactly their number.
#include <gtest/gtest.h>

#include "UScriptedHost.h"
#include "UShippedForm.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "parse/UTextOps.h"

namespace {
// The path is built from a macro that the build must define as the source directory, so the tests
// that use it read the tables file that ships. A change to those tables can therefore change
// results here.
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

// One problem, read with RunTables and its own ContinueWords entry. ContinueWords holds only the
// lines of that section, because the test writes the heading before it. Equations are compared in
// the order of the phrases, so an extra or reordered phrase fails the case as much as a missing
// one.
struct TRunCase {
    const char* Title;
    const char* ContinueWords;
    const char* Problem;
    std::vector<std::string> Equations; // of the phrases that became equations
};

// Each problem writes out two phrases and has four digits, while RunTables names a fifth, EE, so a
// run has to stop at the digit count and not where the names give out. In the first case both the
// position and the counted digit go up by one: AA counts 0s and BB counts 1s, so CC counts 2s and
// DD counts 3s. In the second the step gives CC = 1 + DD and ends, since the next would need EE.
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

// What a case can observe after one reading. Without the "continued" entries, an equation written
// by the run could not be told from one that stood in the problem.
struct TReading {
    std::vector<std::string> Equations;
    std::vector<std::string> Continued; // the "continued" entries, "key | value"
};

// Takes a problem through a whole form and copies out what the tests compare, since the form ends
// with this call. The tables file must be in the directory before FormCreate, and dir is declared
// first so that it outlives the form that was given its path.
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
        // Entries are gathered whatever the verdict on the sentence, so a run that wrote phrases
        // shows up here even if those phrases were then not read.
        for (const TExplainEntry& e : rec.Explain) {
            if (e.Stage == "continued") {
                reading.Continued.push_back(e.Key + " | " + e.Value);
            }
        }
    }
    // Verdicts are matched to sentences by index, and the size check keeps a sentence without a
    // verdict from reading past the end. A phrase of another kind than Read is dropped without a
    // mark, which is why the cases with an unread "and so on" simply list two equations.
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
        // The heading is written even where the entry has no value, so the third case tests an
        // entry without a value and not a missing section.
        const TReading reading =
            ReadWith(RunTables + "[ContinueWords]\n" + c.ContinueWords, c.Problem);
        std::vector<std::string> equations;
        for (std::string e : reading.Equations) {
            equations.push_back(Trim(e));
        }
        EXPECT_EQ(equations, c.Equations);
        // The first two equations stand in the problem, so whatever exceeds two was written by the
        // run: four equations give two entries, three give one, two give none. The test on the
        // size also keeps the unsigned subtraction from wrapping if a case lists fewer than two.
        const bool written = c.Equations.size() > 2;
        EXPECT_EQ(reading.Continued.size(), written ? c.Equations.size() - 2 : 0u);
        for (const std::string& e : reading.Continued) {
            // A phrase added by the run is traced to the table entry that caused it, key and
            // value, and not to its own text.
            EXPECT_EQ(e, "and so on | to the last digit");
        }
    }
}

namespace {
// Each text must leave one number only. In the first, 1210 and 2020 both count their own digits,
// and "The first digit is 2" picks 2020. The primes below 15 multiply to 2 * 3 * 5 * 7 * 11 * 13 =
// 30030, and of its six-digit multiples just 14 * 30030 = 420420 has 4 and 2 as its third and
// second last digits.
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
    {"digits named by letters in lists, odd and in decreasing order, adjacent digits apart",
     "ABCD is a four-digit number whose digits are all different. A, C, and D are odd and in "
     "decreasing order. Any two adjacent digits differ by at least 2. B is 4 more than D. A is"
     " less than 9.",
     "7531"},
    {"a code whose numbers are its digits",
     "The code of a lock has four digits. No digit is repeated. The first and second numbers "
     "total 9, the third number is a prime number, the fourth number is twice the first, the "
     "second number is 5 more than the first, and the third number is larger than the fourth "
     "number.",
     "2754"},
    {"two numbers of two letters each a multiple of a number",
     "Find a four-digit number ABCD. The two-digit numbers AB and CD are each a multiple of "
     "17. The sum of its digits is 14 and its last digit is 1.",
     "1751"},
    {"the second last digit and the third from the end beside the first and last",
     "Find a five-digit number. Its second last digit is 4, the third digit from the end is 3,"
     " and the first and last digits are both 1. The second digit is 2.",
     "12341"},
    {"no two adjacent digits the same",
     "Find a three-digit number. No two adjacent digits are the same. Its digits add up to 3. "
     "The last digit is 1. The first digit is even.",
     "201"},
    {"lists of named digits even, prime, and digits in increasing order",
     "Find a six-digit number. The first, third and fifth digits are even and the second, "
     "fourth and sixth digits are prime numbers. Its digits are in increasing order.",
     "234567"},
    {"a chain of relative clauses after a clause without a verb, in a question",
     "What three-digit number has Digit 1 larger than Digit 3 which is twice Digit 2 which is "
     "2?\nThe sum of its digits is 15.",
     "924"},
    {"a property of the number in the opening before its relative clause",
     "Find a four-digit number with no repeated digits in which the first digit is 3 more than "
     "the second digit, the third digit is 1 and the last digit is 4. The second digit is 5.",
     "8514"},
    {"... and before whose",
     "Find a four-digit number containing no zeros whose first digit is 3 more than the second "
     "digit, the third digit is 1 and the last digit is 4. The second digit is 5.",
     "8514"},
    {"divisible by all the primes below a bound, the second and third last digits",
     "Find a six-digit number. The number is divisible by all the prime numbers less than 15. "
     "Its second last digit is 2 and its third last digit is 4.",
     "420420"},
    {"... and in a sentence with a question mark but no question words",
     "Digit 1 larger than Digit 3 which is twice Digit 2 which is 2? The sum of its digits is "
     "15. It has three digits.",
     "924"},
};
} // namespace

TEST(DigitClauses, ShippedTablesReadThemWholeAndSolveThem) {
    ExpectReadWholeAndSolved(Problems);
}

// Works on TParseState alone, without a form or a tables file, because only the cutting into
// phrases is at stake. Most checks compare the number of phrases: a comma that cuts adds one, a
// comma kept inside a list adds none.
TEST(ClauseJoins, ALetterPlaceholderKeepsAListOfDigitLettersInOnePhrase) {
    const auto phrases = [](const std::string& tables, const std::string& line) {
        // Each call has a new state, so that entries loaded for one check cannot act in the next;
        // the check without entries depends on this.
        TParseState state;
        state.LoadTablesContent(tables);
        state.SplitSentences({line});
        std::vector<std::string> raw;
        for (const TSentenceRec& rec : state.Sentences) {
            raw.push_back(rec.RawText);
        }
        return raw;
    };
    // The first entry covers a comma between two letters, the second the comma before "and" in a
    // list of three.
    const std::string joins = "[ClauseJoins]\n&L, &L=\n&L &L, and &L=\n";
    // The kept commas lose the blank after them, so the joined phrase differs from the text as
    // typed.
    EXPECT_EQ(phrases(joins, "A, C, and E are odd."),
              std::vector<std::string>{"A,C,and E are odd."});
    // Without the entries, and where the words are no capitals standing
    // alone, the commas end phrases as before.
    EXPECT_EQ(phrases("", "A, C, and E are odd.").size(), 3u);
    EXPECT_EQ(phrases(joins, "a, c, and e are odd.").size(), 3u);
    EXPECT_EQ(phrases(joins, "AB, CD, and EF are odd.").size(), 3u);
    // Letters that a sign touches on the outer side are the sides of
    // equations, not a list: the commas end phrases.
    EXPECT_EQ(phrases(joins, "A + B = C, D = 2, E = 3.").size(), 3u);
    // The comma has a letter on each side, as in a list, but "=" stands before B and ">" after C,
    // so it still cuts and gives two phrases.
    EXPECT_EQ(phrases(joins, "A = B, C > 4.").size(), 2u);
    // Both rules in one line: its three commas would give four phrases if each one cut, and two if
    // both pairs of letters were joined. C and D stay together while the sign after B parts it
    // from A, which leaves three.
    EXPECT_EQ(phrases(joins, "C, D are odd, A, B = 9.").size(), 3u);
}

namespace {
// Tables for the marks of PlaceNames values and the &PAIRS token.
const std::string PlaceTables =
    "[Matching]\nUnNeeded=whole words, blanks kept\nOpWords=longest first\n"
    "[DigitCount]\n&COUNT digit=&COUNT\n"
    "[UnNeeded]\nthe=\nand=\n"
    "[FirstWords]\nfind=\nthe=\n"
    "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\nfourth=DD\nfifth=EE\n"
    "[PlaceNames]\n&ORD number=code left &ORD digit\n&ORD last=joined &ORD\nlast=1\n"
    "[Numbers]\none=1\n"
    "[OpWords]\n&V digit=&V\n&V digits=&V\n&V &V are equal=&V = &V\n"
    "all digits side by side differ=#all(&PAIRS{#ne(&I, &J)}) = 1\n&V is=&V =\n";

// Tables is added after the last section of PlaceTables, so it has to start with a section heading
// of its own; bare entries would fall into OpWords.
struct TMarkCase {
    const char* Title;
    const char* Tables; // added to PlaceTables
    const char* Problem;
    std::vector<std::string> Equations;
};

// The four digits are AA to DD, and "second last" counts from the right end, which gives CC. In
// "first and last" the word "and" is struck as unneeded, and the two words left would then fit the
// entry for "&ORD last"; the joined mark prevents that, so the phrase becomes AA = DD. &PAIRS
// takes each digit with its right neighbour, three pairs for four digits, and does not pair DD
// with AA.
const TMarkCase MarkCases[] = {
    {"a code entry acts where a code word stands",
     "[CodeWords]\nlock=\n",
     "Find a 4 digit number. The lock is shut. The third number is 5.",
     {"CC = 5"}},
    {"... and not elsewhere",
     "[CodeWords]\nlock=\n",
     "Find a 4 digit number. The door is shut. The third number is 5.",
     {}},
    {"... nor without the section",
     "",
     "Find a 4 digit number. The lock is shut. The third number is 5.",
     {}},
    {"a joined entry acts where its words stand side by side",
     "",
     "Find a 4 digit number. The second last digit is 5.",
     {"CC = 5"}},
    {"... not where a word was struck from between them",
     "",
     "Find a 4 digit number. The first and last digits are equal.",
     {"AA = DD"}},
    {"pairs of neighbouring digits",
     "",
     "Find a 4 digit number, all digits side by side differ.",
     {"#all(#ne(AA,BB),#ne(BB,CC),#ne(CC,DD)) = 1"}},
};
} // namespace

TEST(PlaceNames, MarkedValuesActOnlyWhereTheirMarkAllowsAndPairsCoverNeighbours) {
    for (const TMarkCase& c : MarkCases) {
        SCOPED_TRACE(c.Title);
        const TReading reading = ReadWith(PlaceTables + c.Tables, c.Problem);
        std::vector<std::string> equations;
        for (const std::string& e : reading.Equations) {
            equations.push_back(Trim(e));
        }
        // The cases with an empty list are as strict as the others: they fail if "The third number
        // is 5" becomes an equation although no code word allows it.
        EXPECT_EQ(equations, c.Equations);
    }
}

TEST(Requests, TheWordOfLettersAloneIsTheNumber) {
    // The Requests entry is written with the word "number" and not with letters. DigitLetters ties
    // the letters to the number, and through that "Find ABCD" can be taken as a request for it.
    const std::string tables = "[DigitCount]\nfind a &COUNT digit number=&COUNT\n"
                               "[DigitNames]\nfirst=AA\n"
                               "[DigitLetters]\nABCDEFGHI=number formed by\n"
                               "[Requests]\n(find|) (a|the|) number=opening\n";
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", tables);
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    form.problem.Lines = {"Find a 4 digit number ABCD. Find ABCD."};
    (void)form.ExplainProblem();
    // The kinds below are read by index, so the test has to stop here if the text was not cut into
    // its two sentences.
    ASSERT_EQ(form.PhraseVerdicts.size(), 2u);
    EXPECT_EQ(form.PhraseVerdicts[0].Kind, TPhraseKind::DigitCount);
    // A request adds no condition on the digits, so its kind is Comment and not Read.
    EXPECT_EQ(form.PhraseVerdicts[1].Kind, TPhraseKind::Comment);
}

namespace {
// The phrases of a split with tables that cut a relative clause after a
// digit, and whether each is a question.
std::vector<std::string> RelativePhrases(const std::string& line) {
    TParseState state;
    // The bar in a ClauseBreaks entry marks the cut: the words before it must be there and stay
    // with the earlier phrase, the words after it open the next one.
    state.LoadTablesContent("[ClauseVerbs]\nis=\n[ClauseBreaks]\nand=\ndigit &N | which is=\n"
                            "digits | in which=\n[Questions]\nwhat=\n");
    state.SplitSentences({line});
    std::vector<std::string> phrases;
    for (const TSentenceRec& rec : state.Sentences) {
        // The mark is added to the text so that one comparison checks both where the line was cut
        // and which phrases count as questions.
        phrases.push_back(rec.RawText + (IsQuestion(rec) ? " (question)" : ""));
    }
    return phrases;
}
} // namespace

// The blank before a cut stays at the end of the earlier phrase, so the trailing blanks in the
// expected texts matter. In the first line the entry applies twice, after "Digit 4" and after
// "Digit 1".
TEST(ClauseBreaks, ARelativeClauseMayBeginWithTheFirstVerbAndACutClauseIsNoQuestion) {
    using TPhrases = std::vector<std::string>;
    // After a clause without a verb, cut at the first verb; the clause cut
    // from the end of a sentence that ends with a question mark is read.
    EXPECT_EQ(RelativePhrases("Digit 2 less than Digit 4 which is twice Digit 1 which is 2?"),
              (TPhrases{"Digit 2 less than Digit 4 ", "which is twice Digit 1 ", "which is 2?"}));
    EXPECT_EQ(RelativePhrases("Digit 2 less than Digit 4 which is twice Digit 1."),
              (TPhrases{"Digit 2 less than Digit 4 ", "which is twice Digit 1."}));
    // A relative clause followed by the verb of its subject stays whole, and
    // a question that holds no clause stays a question.
    EXPECT_EQ(RelativePhrases("The last digit 5 which is odd is the largest."),
              (TPhrases{"The last digit 5 which is odd is the largest."}));
    EXPECT_EQ(RelativePhrases("What is the number?"), (TPhrases{"What is the number? (question)"}));
    // An entry whose words come before the first verb.
    EXPECT_EQ(RelativePhrases("A number with odd digits in which the first is 3."),
              (TPhrases{"A number with odd digits ", "in which the first is 3."}));
    // The same relative clause without "digits" before it does not fit the entry, so nothing is
    // cut.
    EXPECT_EQ(RelativePhrases("A number in which the first is 3."),
              (TPhrases{"A number in which the first is 3."}));
}

// The primes below 30 multiply to 6469693230, against 30030 for those below 15, which the shipped
// tables do read. The clause must then be passed over as a whole, because a condition built from a
// wrong product would change the answer without any sign of it.
TEST(DigitClauses, APrimeBoundPastExactProductsIsPassedOverNotGuessed) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", ReadFile(ShippedTables));
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    form.problem.Lines = {"Find a four-digit number. It is divisible by every prime below 30. The "
                          "first digit is 1."};
    const TExplainReport report = form.ExplainProblem();
    ASSERT_EQ(form.PhraseVerdicts.size(), 3u);
    EXPECT_EQ(form.PhraseVerdicts[1].Kind, TPhraseKind::PassedOver);
    // Passing over one phrase must not cost the next one its reading.
    EXPECT_EQ(form.PhraseVerdicts[2].Kind, TPhraseKind::Read);
    EXPECT_TRUE(report.Fault.empty()) << report.Fault;
}
