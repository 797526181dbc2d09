// The shipped word tables and sample problems: every sample is solved with
// exactly the number its closing comment states, the wordings people use
// become equations that hold for the numbers they describe, and the clauses
// that are no equation narrow the search to the number they describe.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "eval/UTEval.h"
#include "parse/UTextOps.h"

namespace {
// The trailing slash lets a file name be appended directly. TARNWICK_SOURCE_DIR must be defined by
// the build as a string, so the tests read the shipped data whatever directory they run from.
const std::string DataDir = std::string(TARNWICK_SOURCE_DIR) + "/data/";
const std::string TablesFile = "DigitProblemTables.ini";

// The samples are numbered from 0, so 15 means Problem00.txt to Problem14.txt. Raise this when a
// sample is added: the loops below read no number beyond it, and the backtest must return exactly
// this many results.
const int SampleCount = 15;

// Pads the number to two digits to match the file names: 7 gives Problem07.txt and 12 gives
// Problem12.txt.
std::string SampleName(int n) {
    return (n < 10 ? "Problem0" : "Problem") + std::to_string(n) + ".txt";
}

// The number stated by the last "// Answer N." of a problem file: "//",
// blanks, "Answer", at least one blank, the digits.
std::string StatedAnswer(const std::string& text) {
    // The bounds check comes first, so a position at or past the end counts as not blank and the
    // scans below stop there. The cast is needed because std::isspace is undefined for a negative
    // char, which a byte outside ASCII can be. The digit test follows the same pattern.
    const auto blank = [&](std::size_t at) {
        return at < text.size() && std::isspace(static_cast<unsigned char>(text[at]));
    };
    const auto digit = [&](std::size_t at) {
        return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
    };
    std::string found;
    // The search goes on after a match, and a later answer overwrites an earlier one, which is how
    // the last one wins. Every "//" is tried, wherever it stands in a line.
    for (std::size_t slashes = text.find("//"); slashes != std::string::npos;
         slashes = text.find("//", slashes + 2)) {
        std::size_t at = slashes + 2;
        while (blank(at)) {
            ++at;
        }
        // Here the position is at most the text's length, so compare cannot throw; at the very end
        // it compares an empty piece and fails. The blank required after the word turns away
        // longer words such as "Answers".
        if (text.compare(at, 6, "Answer") != 0 || !blank(at + 6)) {
            continue;
        }
        at += 6;
        while (blank(at)) {
            ++at;
        }
        const std::size_t first = at;
        while (digit(at)) {
            ++at;
        }
        // An answer with no digits after it leaves the earlier find in place. For "// Answer
        // 264831." the scan stops at the full stop and keeps "264831". The digits stay text, so
        // their count can be taken from the length later on.
        if (at > first) {
            found = text.substr(first, at - first);
        }
    }
    return found;
}

// The order is the meaning: the first digit of a number is AA, the second BB and so on. Nine names
// set the longest answer the tests can check.
const std::vector<std::string> DigitVariables = {"AA", "BB", "CC", "DD", "EE",
                                                 "FF", "GG", "HH", "II"};
} // namespace

// Copies the tables and samples into a fresh directory, lets the form run its backtest over them,
// and compares each result with the answer read here from the same text. The form must load the
// tables, find the problems and solve them with no message or confirmation asked of the host.
TEST(SampleProblems, BacktestSolvesEachWithExactlyTheStatedNumber) {
    // A program directory of its own, holding only the shipped data.
    TTempDir dir;
    // The tables must be in place before FormCreate runs, since TablesLoaded is asserted straight
    // after it.
    dir.Write(TablesFile, ReadFile(DataDir + TablesFile));
    std::map<std::string, std::string> stated;
    for (int n = 0; n < SampleCount; ++n) {
        const std::string text = ReadFile(DataDir + SampleName(n));
        // A sample that can't be read or states no answer ends the test here, so that it shows as
        // a fault in the data and not as a wrong solution later.
        ASSERT_FALSE(text.empty()) << SampleName(n);
        stated[SampleName(n)] = StatedAnswer(text);
        ASSERT_FALSE(stated[SampleName(n)].empty()) << SampleName(n) << " states no answer";
        dir.Write(SampleName(n), text);
    }

    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    ASSERT_TRUE(form.TablesLoaded);
    form.Stopfirst = false; // list every solution, so that a second one shows
    const TCommandResult backtest = form.BacktestBtnClick();
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(host.Confirmations.empty());

    // Keyed by name, so the order in which the backtest returns its problems does not matter.
    std::map<std::string, TProblemResult> results;
    for (const TProblemResult& result : backtest.Problems) {
        results[result.Name] = result;
    }
    // With the sizes equal and each stated name found below, the two sets of names are the same:
    // no sample is skipped and no other file is taken for a problem.
    ASSERT_EQ(results.size(), static_cast<std::size_t>(SampleCount));
    for (const auto& [file, answer] : stated) {
        SCOPED_TRACE(file);
        ASSERT_EQ(results.count(file), 1u);
        const TProblemResult& result = results.at(file);
        // The form reads the stated answer by its own means. Comparing it with the one read by
        // StatedAnswer keeps a misread answer from passing as a solved problem.
        EXPECT_EQ(result.StatedAnswers, std::vector<std::string>{answer});
        EXPECT_EQ(result.VerdictText(), "Solved");
        EXPECT_EQ(result.Solutions, std::vector<std::string>{answer});
        // Only the digit variables, in their positions: a stray name would
        // take a digit and shift the others.
        const std::vector<std::string> expectedNames(DigitVariables.begin(),
                                                     DigitVariables.begin() + answer.size());
        // A six-digit answer expects AA to FF. An answer of more than nine digits would need more
        // entries in DigitVariables, as the range is cut from its front by length.
        EXPECT_EQ(result.Names, expectedNames);
    }
}

// Checks the sample files themselves and never runs the form. It fails when samples are replaced
// so that a digit count or a way of stating it is no longer covered by the backtest.
TEST(SampleProblems, CoverSeveralDigitCountsAndWaysOfStatingThem) {
    std::map<std::size_t, int> counts;
    bool hyphen = false;
    bool spaced = false;
    bool atTheEnd = false;
    for (int n = 0; n < SampleCount; ++n) {
        const std::string text = ReadFile(DataDir + SampleName(n));
        // The length of the stated answer serves as the digit count. A length that never occurs
        // reads as 0 from the map below and fails the check there.
        ++counts[StatedAnswer(text).size()];
        // The searches are for exact, small-letter text, so "Six-digit" or "6-digit" in a sample
        // would not count.
        hyphen = hyphen || text.find("six-digit") != std::string::npos;
        spaced = spaced || text.find("six digit") != std::string::npos;
        atTheEnd = atTheEnd || text.find("I have five digits.") != std::string::npos;
    }
    EXPECT_GT(counts[5], 0);
    EXPECT_GT(counts[6], 0);
    EXPECT_GT(counts[7], 0);
    EXPECT_TRUE(hyphen);
    EXPECT_TRUE(spaced);
    EXPECT_TRUE(atTheEnd);
}

namespace {
// One clause as people write it, a number it describes and one it does not.
struct TWording {
    // A fragment in small letters with no end mark, because the test puts an opening before it and
    // a full stop after it.
    const char* Clause;
    // Six digits, read from left to right as the values of AA to FF.
    const char* Fits;
    // Differs from Fits in a single digit, one that the clause depends on, so an equation that
    // leaves that digit out is caught.
    const char* Fails;
};

// Unless a case says otherwise the digits are 2 6 4 8 3 1.
const TWording Wordings[] = {
    {"the first digit is two less than the third", "264831", "364831"},
    {"the first digit is six fewer than the fourth", "264831", "364831"},
    {"the second digit is five greater than the sixth", "264831", "264832"},
    {"the fourth digit is six larger than the first", "264831", "264731"},
    {"the third digit is equal to twice the first", "264831", "265831"},
    {"the second digit equals the sum of the first and third digits", "264831", "254831"},
    {"the fourth digit is two times the third", "264831", "264931"},
    {"the second digit is triple the first", "264831", "274831"},
    {"the first digit is one quarter of the fourth", "264831", "264431"},
    {"the first digit is a quarter of the fourth", "264831", "364831"},
    {"the first digit is one fourth of the fourth", "264831", "264631"},
    {"the third digit is two thirds of the second", "264831", "263831"},
    {"the fourth digit is the product of the first and third digits", "264831", "264931"},
    {"the first digit plus the second digit is eight", "264831", "274831"},
    {"the first digit minus the sixth digit is one", "264831", "264832"},
    {"the first digit is the difference between the fourth and second digits", "264831", "264731"},
    {"the fifth and sixth digits add up to four", "264831", "264832"},
    {"the last two digits add up to four", "264831", "264841"},
    {"the sum of the last three digits is twelve", "264831", "264931"},
    {"the sum of its digits is twenty-four", "264831", "264832"},
    {"the digit sum is 24", "264831", "264833"},
    {"the digits total 24", "264831", "364831"},
    {"the second digit is two less than twice the third", "264831", "265831"},
    {"the fifth digit is half of the sum of the first and third digits", "264831", "264841"},
    {"the fourth digit exceeds the second by two", "264831", "264931"},
    {"the last digit is one", "264831", "264830"},
    {"the fifth digit is one more than the first and two more than the last", "264831", "264830"},
    {"the third digit is one more than the fifth and four less than the fourth", "264831",
     "264731"},
    {"the second digit is twice the first and three times the sixth", "364832", "364831"},
    {"the first two digits are equal", "224831", "264831"},
    {"the first and second digits are the same", "224831", "264831"},
    {"the third digit is the same as the sixth", "264834", "264831"},
    {"the leftmost digit is two less than the third", "264831", "364831"},
    {"the rightmost digit is one less than the first", "264831", "264832"},
    {"the third digit is the average of the first and second digits", "264831", "265831"},
    {"the third digit is the average of the first three digits", "264831", "265831"},
    {"subtracting the first digit from the second digit gives the third digit", "264831", "265831"},
    {"add the first digit to the third digit to get the second digit", "264831", "274831"},
    {"all six digits add up to 24", "264831", "264832"},
    {"the sum of the six digits is 24", "264831", "264832"},
    {"adding all six digits gives 24", "264831", "264832"},
    {"the digits of the number total 24", "264831", "264832"},
    {"if the sum of all the digits is 24", "264831", "264832"},
};

// Whether both sides of an equation agree for the digits of a number.
bool Holds(const std::string& equation, const TStringList& names, const std::string& number) {
    // Gives each name the digit at the same position, so for "264831" the first name is 2 and the
    // last is 1. The number needs at least as many digits as there are names; at() throws
    // otherwise.
    TEval eval;
    eval.ClearVariables();
    for (int i = 0; i < names.Count(); ++i) {
        eval.SetVariable(names[i],
                         static_cast<float>(number.at(static_cast<std::size_t>(i)) - '0'));
    }
    // The text must contain "=". Without one, both substr calls would yield the whole text and the
    // sides would always agree; the caller passes only texts that have it.
    const std::size_t eq = equation.find('=');
    float left = 0;
    float right = 0;
    // EXPECT is used because ASSERT can't return from a function with a result. A side that does
    // not evaluate still fails the test, with the evaluator's own message.
    EXPECT_TRUE(eval.Evaluate(Trim(equation.substr(0, eq)), left)) << eval.GetErrorMessage();
    EXPECT_TRUE(eval.Evaluate(Trim(equation.substr(eq + 1)), right)) << eval.GetErrorMessage();
    // Compared with no tolerance, so a new row with a fraction needs digits that divide evenly: a
    // quarter of the fourth digit, 8, is 2.
    return left == right;
}
} // namespace

// Only parses; nothing is solved. Each clause is turned into equations, which are then tried on a
// number that fits and on one that does not, so the test does not depend on how an equation is
// written. One form serves all the clauses.
TEST(ShippedTables, CommonWordingsBecomeEquationsOfTheDigits) {
    TTempDir dir;
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    // The tables are loaded straight from the data directory without FormCreate, so the test sets
    // the flag itself.
    ASSERT_TRUE(form.LoadTables(DataDir + TablesFile));
    form.TablesLoaded = true;
    form.BatchMode = true;
    for (const TWording& w : Wordings) {
        SCOPED_TRACE(w.Clause);
        // The opening gives the count of six that the check of the names below relies on, even for
        // clauses that mention only one or two digits.
        form.problem.Lines = {std::string("Find a six digit number in which ") + w.Clause + "."};
        ASSERT_TRUE(form.ParseProblem());
        std::vector<std::string> equations;
        for (const TSentenceRec& rec : form.Sentences) {
            // The opening and other sentences that give no equation are passed over.
            if (rec.WorkText.find('=') != std::string::npos) {
                equations.push_back(rec.WorkText);
            }
        }
        // One clause may give one equation, or one for each predicate of a
        // shared subject: together they hold for the one number, not the other.
        ASSERT_GE(equations.size(), 1u);
        ASSERT_LE(equations.size(), 2u);
        // This must hold before Holds is called, since names and digits are paired by position. A
        // stray name would shift the pairs.
        ASSERT_EQ(form.ProblemNames.Count(), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(form.ProblemNames[i], DigitVariables[static_cast<std::size_t>(i)]);
        }
        // Both start true and stay true only while every equation holds, so "fails" being true
        // means that the number that should not fit does fit. One broken equation is enough: for
        // "one more than the first and two more than the last", 264830 satisfies 3 = 2 + 1 but not
        // 3 = 0 + 2.
        bool fits = true;
        bool fails = true;
        for (const std::string& equation : equations) {
            SCOPED_TRACE(equation);
            fits = fits && Holds(equation, form.ProblemNames, w.Fits);
            fails = fails && Holds(equation, form.ProblemNames, w.Fails);
        }
        EXPECT_TRUE(fits);
        EXPECT_FALSE(fails);
    }
    // Checked once for all clauses, so a message raised by any of them fails here without naming
    // the clause.
    EXPECT_TRUE(host.Messages.empty());
}

namespace {
// A short problem whose one clause that is no equation leaves the single
// number it describes; the other clauses alone would leave several.
struct TClauseKind {
    // A label for the failure trace; it takes no part in solving.
    const char* Kind;
    // The whole text given to the form, opening included, unlike the clause in TWording.
    const char* Problem;
    // The only solution accepted.
    const char* Answer;
};

// In the case "odd", the digits 9, 9 and more than 7 leave 998 and 999, and only the clause about
// oddness removes 998. A new case needs such a rival number, or it would pass even with its clause
// ignored.
const TClauseKind ClauseKinds[] = {
    {"the whole number above a bound",
     "I am a three-digit number greater than 900. My tens digit is 0 and my units digit is 1 "
     "more than my tens digit.",
     "901"},
    {"odd",
     "The number is odd. It has three digits. Its hundreds digit is 9, its tens digit is 9 "
     "and its units digit is greater than 7.",
     "999"},
    {"it for the number",
     "I am a three-digit number. My hundreds digit is 9 and my tens digit is 9, and it is odd. My "
     "units digit is more than 7.",
     "999"},
    {"every digit even",
     "Every digit of this three-digit number is even. The hundreds digit is 8, the tens digit is "
     "8, and the units digit is more than 6.",
     "888"},
    {"divisible by one number and not another",
     "A three-digit number is a multiple of 7 but not a multiple of 2. Its hundreds digit is 1 and "
     "its tens digit is 0.",
     "105"},
    {"perfect square",
     "A three-digit number is a perfect square. Its hundreds digit is 1 and its tens digit is 6.",
     "169"},
    {"prime",
     "I have a three-digit prime number in mind. Its hundreds digit is 9, its tens digit "
     "is 9, and its units digit is greater than 5.",
     "997"},
    {"how many digits are a given digit",
     "Exactly two of the digits of this three-digit number are 7s. Its hundreds digit is 1.",
     "177"},
    {"how many digits are odd",
     "Exactly three of my digits are odd. I am a three-digit number whose hundreds digit is 1 and "
     "whose tens digit is 1, and my units digit is less than 3.",
     "111"},
    {"digits rising from left to right",
     "Each digit of this four-digit number is larger than the digit to its left, its first digit "
     "is 6 and its last digit is 9.",
     "6789"},
    {"the largest and the smallest digit",
     "My largest digit is 5 and my smallest digit is 5. I am a three-digit number.", "555"},
    {"palindrome",
     "A three-digit number reads the same backwards. Its hundreds digit is 4 and its tens digit is "
     "2.",
     "424"},
    {"a number formed by the last digits",
     "The number formed by the last two digits of a three-digit number is 4 times its first "
     "digit. The first digit is 9.",
     "936"},
    {"the digits reversed",
     "A two-digit number has digits that add up to 9. When the digits are reversed, the new "
     "number is 27 more than the original number.",
     "36"},
    {"no digit zero",
     "No digit is zero. The number has three digits. Its hundreds digit is 1 and "
     "its tens digit is 1, and its units digit is less than 2.",
     "111"},
    {"the count from the highest place named",
     "My thousands digit is 7, my hundreds digit is 3, my tens digit is 3 and my ones digit is 2.",
     "7332"},
    {"the count from a range",
     "I am more than 500 and less than 600. My tens digit is 1 and my units digit is 2.", "512"},
    {"the middle of three digits",
     "The middle digit of a three-digit number is 5, its first digit is 1 and its last digit is "
     "9.",
     "159"},
    {"positions as ordinal numerals",
     "Find a 4-digit integer whose 1st digit is 1. The 2nd digit is 2. The 3rd digit is 3. The "
     "4th digit is 4.",
     "1234"},
    {"positions as digit and numeral",
     "Digit 1 is 4. Digit 2 is 5. Digit 3 is 6. It is a three-digit number.", "456"},
    {"a place and its digit",
     "My number has 2 hundreds. My number has no tens. My ones digit is 7 more than my hundreds "
     "digit.",
     "209"},
    {"the digit 1 in the plural",
     "Exactly two of the digits of this three-digit number are ones. Its hundreds digit is 2 and "
     "its tens digit is 1.",
     "211"},
    {"a range between, numerals for places, ends written apart",
     "I am between 500 and 600. My 10s digit is 4 and my right-most digit is 7.", "547"},
    {"the count made of digits, the centre",
     "A number made of three digits. Its center digit is 5, its left-most digit is 2 and its "
     "last digit is 8.",
     "258"},
    {"how many digits are ones",
     "I am a three-digit number. My first digit is equal to the number of ones, my second digit "
     "is 1 and my last digit is 1.",
     "211"},
    {"all digits different",
     "All the digits of my four-digit number are different. The thousands digit is 1, the "
     "hundreds digit is 1 more than the thousands digit, and the tens digit is 1 more than the "
     "hundreds digit. The units digit is at most 3.",
     "1230"},
};
} // namespace

// Goes the whole way from text to solutions, since these clauses can't be checked by evaluating
// two sides as in the test above. The same form solves each problem in turn, so nothing of one
// problem may linger into the next.
TEST(ShippedTables, ClausesThatAreNoEquationLeaveTheNumberTheyDescribe) {
    TTempDir dir;
    dir.Write(TablesFile, ReadFile(DataDir + TablesFile));
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    ASSERT_TRUE(form.TablesLoaded);
    // If the search stopped at its first find, a clause that had no effect could go unnoticed: the
    // right number might simply come first.
    form.Stopfirst = false;
    for (const TClauseKind& c : ClauseKinds) {
        SCOPED_TRACE(c.Kind);
        form.problem.Lines = {c.Problem};
        const TCommandResult solved = form.SolvebtnClick();
        // Stops the test before the first element is read from an empty list.
        ASSERT_EQ(solved.Problems.size(), 1u);
        const TProblemResult& result = solved.Problems[0];
        // Compares the whole list, so no solution, a wrong one and an extra one all fail.
        EXPECT_EQ(result.Solutions, std::vector<std::string>{c.Answer});
        // The right number alone is not enough; it must come without side errors.
        EXPECT_TRUE(result.SideErrors.empty());
    }
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(host.Confirmations.empty());
}
