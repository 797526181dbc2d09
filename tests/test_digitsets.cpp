// The shipped tables on clauses about the set of digits and the whole
// number: the puzzles of fixtures/digit-sets (lists of digits, ranges, how
// many different digits, one digit twice, palindromes, squares, cubes,
// factors, bounds, number words), each with the truth its check.py finds
// by brute force. Every puzzle the tables read is solved with exactly its
// numbers; the few they cannot read yet leave a phrase out, so that none
// ends as a plain success with wrong numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <sstream>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"

namespace {
const std::string ShippedTables = std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini";
// Each .txt file here is one puzzle together with a line that states its numbers. The first test
// takes its cases from this directory, so a puzzle is added as a file, along with the count which
// that test asserts.
const std::filesystem::path Corpus = std::filesystem::path(TARNWICK_TEST_DATA) / "digit-sets";

// Puzzles whose clause about some digits by position the shipped tables do
// not read yet ("its last three digits are all 5", "has 8 as its first
// digit", a question that goes on with "whose").
const std::set<std::string> NotReadYet = {"s14.txt", "s17.txt", "s18.txt",
                                          "s34.txt", "s43.txt", "s53.txt"};

// The numbers of the last "// Answer ..." line.
std::vector<std::string> StatedNumbers(const std::string& text) {
    // The search runs from the end, so the last mark counts if there are several. Without a mark
    // the list stays empty, and the caller stops on that.
    const std::size_t at = text.rfind("// Answer");
    std::vector<std::string> numbers;
    if (at == std::string::npos) {
        return numbers;
    }
    std::string number;
    // Each unbroken run of digits on that line becomes one number, so "// Answer 121, 131" gives
    // 121 and 131. Any other character ends a number, so one written with a thousands comma would
    // fall into two.
    for (std::size_t i = at; i < text.size() && text[i] != '\n'; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            number += text[i];
        } else if (!number.empty()) {
            numbers.push_back(number);
            number.clear();
        }
    }
    // A number that ends the line or the text has no character after it in the loop to close it,
    // so it is added here.
    if (!number.empty()) {
        numbers.push_back(number);
    }
    return numbers;
}

// Blank lines are kept as empty strings, while a newline at the very end adds no further line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
} // namespace

// One form serves all the puzzles: the tables are loaded once, and each round replaces only the
// lines of the problem. The test therefore also relies on nothing from one puzzle reaching the
// next.
TEST(DigitSets, EachPuzzleIsSolvedExactlyOrLeavesAPhraseOut) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", ReadFile(ShippedTables));
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    ASSERT_TRUE(form.TablesLoaded);
    // The full list of numbers is compared below, so the search must not end at the first one
    // found.
    form.Stopfirst = false;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    // A directory is listed in no set order. Sorting gives each run the same sequence, which
    // matters because the puzzles share one form.
    std::sort(files.begin(), files.end());
    // The exact count notices a missing or an added puzzle and has to be changed together with the
    // directory. With 54 files and the six names in NotReadYet, 48 must be solved at the end.
    ASSERT_EQ(files.size(), 54u);
    int solved = 0;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        const std::string text = ReadFile(file.string());
        const std::vector<std::string> stated = StatedNumbers(text);
        ASSERT_FALSE(stated.empty());
        // The whole file goes in, the answer line included, so that line too must not turn up
        // among the phrases left out.
        form.problem.Lines = Lines(text);
        const TExplainReport report = form.ExplainProblem();
        EXPECT_TRUE(report.Fault.empty()) << report.Fault;
        const TCommandResult result = form.SolvebtnClick();
        ASSERT_EQ(result.Problems.size(), 1u);
        // For a listed puzzle only a left-out phrase is required, and its numbers are not
        // compared. Once the tables read it whole this check fails, so that the name is taken off
        // and the puzzle is held to its exact numbers from then on.
        if (NotReadYet.count(name) != 0) {
            EXPECT_FALSE(report.LeftOut.empty())
                << "reads whole now; take it off NotReadYet: " << report.Summary;
            continue;
        }
        EXPECT_TRUE(report.LeftOut.empty()) << report.Summary;
        // The numbers are compared as text and in order, so the answer line must list them in the
        // order in which the solver reports them.
        EXPECT_EQ(result.Problems[0].Solutions, stated);
        solved += result.Problems[0].Solutions == stated;
    }
    // This also catches a name in NotReadYet that fits no file: it would lower the expected count
    // by one, while the number of puzzles solved stayed the same.
    EXPECT_EQ(solved, static_cast<int>(files.size() - NotReadYet.size()));
}

namespace {
using TDigits = std::array<int, 3>;

// Holds states the meaning of the clause in plain arithmetic, apart from the tables and the
// solver, so that the one can be checked against the other. It is a plain function pointer, so the
// lambdas in the table cannot capture anything.
struct TWording {
    const char* Clause; // with the clauses that pin the number down
    bool (*Holds)(const TDigits& d);
};

// The hundreds digit comes first: {3, 0, 5} gives 305. The test passes the digits of 100 to 999,
// so the result is not zero in the cases that divide by it.
int Value(const TDigits& d) {
    return 100 * d[0] + 10 * d[1] + d[2];
}

// Both arrays are taken by value because they are sorted here. Order is ignored but repeats count:
// {5, 1, 5} matches the list {5, 5, 1}, while {5, 1, 1} does not.
bool SameValues(TDigits d, TDigits list) {
    std::sort(d.begin(), d.end());
    std::sort(list.begin(), list.end());
    return d == list;
}

// For three digits the result is 3 when all differ, 1 when all are equal, and 2 when exactly two
// are the same.
int Different(const TDigits& d) {
    return static_cast<int>(std::set<int>(d.begin(), d.end()).size());
}

// Fixes the first two digits so that only the last is left to the clause under test, ten
// candidates at most. With Different(d) == 2 that leaves 988 and 989, with Different(d) == 3 it
// leaves 980 to 987.
bool NineEight(const TDigits& d) {
    return d[0] == 9 && d[1] == 8;
}

// Several wordings of each idea, each on a three-digit number; without the
// clause that the wording states, every problem has other numbers too.
const TWording Wordings[] = {
    {"The digits of the number are 1, 2 and 9.",
     [](const TDigits& d) {
         // A list as long as the number fixes the digits but not their order, so all six
         // arrangements are expected: 129, 192, 219, 291, 912 and 921.
         return SameValues(d, {1, 2, 9});
     }},
    {"It is formed by the digits 1, 2 and 9.",
     [](const TDigits& d) {
         return SameValues(d, {1, 2, 9});
     }},
    {"The number is written using the digits 1, 2 and 9.",
     [](const TDigits& d) {
         return SameValues(d, {1, 2, 9});
     }},
    {"Its digits are one, two, and three in some order.",
     [](const TDigits& d) {
         // The same idea with number words in place of numerals, and with a tail that must not be
         // left out as unread.
         return SameValues(d, {1, 2, 3});
     }},
    {"The number consists of the digits 5, 5 and 1.",
     [](const TDigits& d) {
         // A digit listed twice must occur twice, so the numbers are 155, 515 and 551.
         return SameValues(d, {5, 5, 1});
     }},
    {"A list shorter than the number is no reading: the number uses the digits 1 and 2.",
     [](const TDigits&) { return false; }},
    {"Nor one longer: the number uses the digits 1, 2, 3 and 4.",
     [](const TDigits&) { return false; }},
    {"It is made of the digits 0-5 only. Its first digit is 5 and its last digit is 5.",
     [](const TDigits& d) { return d[0] == 5 && d[2] == 5 && d[1] <= 5; }},
    {"It uses only the digits 1 to 3. Its first digit is 3 and its middle digit is 1.",
     [](const TDigits& d) { return d[0] == 3 && d[1] == 1 && d[2] >= 1 && d[2] <= 3; }},
    {"Each digit is between 2 and 4. Its first digit is 3 and its middle digit is 2.",
     [](const TDigits& d) { return d[0] == 3 && d[1] == 2 && d[2] >= 2 && d[2] <= 4; }},
    {"Every digit is from 1 to 3. Its first digit is 3 and its middle digit is 1.",
     [](const TDigits& d) { return d[0] == 3 && d[1] == 1 && d[2] >= 1 && d[2] <= 3; }},
    {"Each digit is 0 to 2. Its first digit is 2 and its middle digit is 1.",
     [](const TDigits& d) { return d[0] == 2 && d[1] == 1 && d[2] <= 2; }},
    {"All its digits range from 7 to 9. Its first digit is 9 and its middle digit is 8.",
     [](const TDigits& d) { return NineEight(d) && d[2] >= 7; }},
    {"It uses the digits 1 to 3.",
     [](const TDigits& d) {
         // Without "only" the range stands for the list 1, 2, 3, and each of its digits has to
         // occur. The wording "uses only the digits 1 to 3" above is looser: there 311 and 313 fit
         // too.
         return SameValues(d, {1, 2, 3});
     }},
    {"It uses only three different digits. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && Different(d) == 3; }},
    {"It has exactly two distinct digits. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && Different(d) == 2; }},
    {"Exactly two of its digits are the same. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && Different(d) == 2; }},
    {"One digit is repeated. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && Different(d) == 2; }},
    {"The number has two digits that are the same. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && Different(d) == 2; }},
    {"No digit is repeated. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && Different(d) == 3; }},
    {"Its digits are all the same.", [](const TDigits& d) { return Different(d) == 1; }},
    {"It has only odd digits. Its first digit is 9 and its second digit is 9.",
     [](const TDigits& d) { return d[0] == 9 && d[1] == 9 && d[2] % 2 == 1; }},
    {"None of its digits is even. Its first digit is 9 and its second digit is 9.",
     [](const TDigits& d) { return d[0] == 9 && d[1] == 9 && d[2] % 2 == 1; }},
    {"Its digits are all different and all odd. Its first digit is 9 and its second digit is 7.",
     [](const TDigits& d) { return d[0] == 9 && d[1] == 7 && d[2] % 2 == 1 && Different(d) == 3; }},
    {"It is the same when its digits are reversed. Its first digit is 4.",
     [](const TDigits& d) { return d[0] == 4 && d[2] == 4; }},
    {"It reads the same both ways. Its first digit is 4.",
     [](const TDigits& d) { return d[0] == 4 && d[2] == 4; }},
    {"It is a perfect cube.",
     [](const TDigits& d) {
         // These are the cubes of 5 to 9, the only ones with three digits.
         const int n = Value(d);
         return n == 125 || n == 216 || n == 343 || n == 512 || n == 729;
     }},
    {"It is a factor of 1000.", [](const TDigits& d) { return 1000 % Value(d) == 0; }},
    {"It divides 999 exactly.", [](const TDigits& d) { return 999 % Value(d) == 0; }},
    {"It is divisible by 2, 3 and 5. Its first digit is 4.",
     [](const TDigits& d) { return d[0] == 4 && Value(d) % 30 == 0; }},
    {"It is between 300-310.", [](const TDigits& d) { return Value(d) > 300 && Value(d) < 310; }},
    {"It is over 990.", [](const TDigits& d) { return Value(d) > 990; }},
    {"The sum of its digits is at least 26.",
     [](const TDigits& d) { return d[0] + d[1] + d[2] >= 26; }},
    {"The digits have a sum of 26.", [](const TDigits& d) { return d[0] + d[1] + d[2] == 26; }},
    {"It does not contain the digit 0. Its first digit is 9 and its second digit is 9.",
     [](const TDigits& d) { return d[0] == 9 && d[1] == 9 && d[2] != 0; }},
    {"It is evenly divisible by 7. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && Value(d) % 7 == 0; }},
    {"It is an odd multiple of 5. Its first digit is 9.",
     [](const TDigits& d) { return d[0] == 9 && Value(d) % 10 == 5; }},
    {"It leaves a remainder of 3 when divided by 7. Its first digit is 9 and its second digit is "
     "8.",
     [](const TDigits& d) { return NineEight(d) && Value(d) % 7 == 3; }},
    {"When it is divided by 7, the remainder is 3. Its first digit is 9 and its second digit is 1.",
     [](const TDigits& d) { return d[0] == 9 && d[1] == 1 && Value(d) % 7 == 3; }},
    {"The number divided by 100 leaves a remainder of 5.",
     [](const TDigits& d) { return Value(d) % 100 == 5; }},
    {"It is more than nine hundred and ninety.", [](const TDigits& d) { return Value(d) > 990; }},
    {"The three digits are all different. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && Different(d) == 3; }},
    {"It is divisible by each of 2, 3 and 7. It is less than 400.",
     [](const TDigits& d) { return Value(d) % 42 == 0 && Value(d) < 400; }},
    {"It is neither divisible by 2 nor by 5. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && d[2] % 2 == 1 && d[2] != 5; }},
    {"Its digits are 4, 5 and 6, not necessarily in that order.",
     [](const TDigits& d) {
         return SameValues(d, {4, 5, 6});
     }},
    {"I have the digits 4, 5 and 6.",
     [](const TDigits& d) {
         return SameValues(d, {4, 5, 6});
     }},
    {"I consist of the digits 4, 5 and 6.",
     [](const TDigits& d) {
         return SameValues(d, {4, 5, 6});
     }},
    {"It uses the numbers 4, 5 and 6.",
     [](const TDigits& d) {
         // Here "numbers" has to be understood as digits, or the clause would say nothing about a
         // single three-digit number.
         return SameValues(d, {4, 5, 6});
     }},
    {"None of my digits are the same. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && Different(d) == 3; }},
    {"Only one of its digits is even. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && d[2] % 2 == 1; }},
    {"The number contains two even digits. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && d[2] % 2 == 0; }},
    {"The number contains the digit 7. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && d[2] == 7; }},
    {"The number has a 7 in it. Its first digit is 9 and its second digit is 8.",
     [](const TDigits& d) { return NineEight(d) && d[2] == 7; }},
    {"The digit 5 does not appear. Its first digit is 6 and its second digit is 6.",
     [](const TDigits& d) { return d[0] == 6 && d[1] == 6 && d[2] != 5; }},
};
} // namespace

// Checks each wording against a brute-force list of the numbers its Holds accepts. As in the
// puzzle test, one form is used throughout and only its lines change.
TEST(DigitSets, WordingsOfEachIdeaLeaveTheNumbersTheyDescribe) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", ReadFile(ShippedTables));
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    ASSERT_TRUE(form.TablesLoaded);
    form.Stopfirst = false;
    for (const TWording& w : Wordings) {
        SCOPED_TRACE(w.Clause);
        std::string clause = w.Clause;
        // Some entries carry a title before the clause, which must not reach the form. "Nor one
        // longer: the number uses ..." is cut down to "the number uses ...", and the next step
        // turns its first letter into a capital.
        if (const std::size_t colon = clause.find(": "); colon != std::string::npos) {
            clause = clause.substr(colon + 2); // the title before the colon is no clause
            // The arithmetic holds only for a small letter from a to z, so the clause after a
            // colon has to begin with one.
            clause[0] = static_cast<char>(clause[0] - 'a' + 'A');
        }
        // The first line gives the digit count that the brute force below takes for granted, and
        // the clause stands alone on the second.
        form.problem.Lines = {"Find a three-digit number.", clause};
        const TExplainReport report = form.ExplainProblem();
        std::vector<std::string> expected;
        // Going upwards from 100 puts the expected numbers in ascending order, the order in which
        // the solutions must come for the comparison to hold.
        for (int n = 100; n <= 999; ++n) {
            if (w.Holds({n / 100, n / 10 % 10, n % 10})) {
                expected.push_back(std::to_string(n));
            }
        }
        // Guards the table and not the program: a clause with many solutions would test little.
        // The limit is reached by "It reads the same both ways. Its first digit is 4.", which
        // allows the ten numbers 404 to 494.
        ASSERT_LE(expected.size(), 10u) << "a wording test should pin the number down";
        const TCommandResult result = form.SolvebtnClick();
        ASSERT_EQ(result.Problems.size(), 1u);
        // Holds is false throughout for the lists that are shorter or longer than the number.
        // There is no single right outcome for these, so the stricter checks further down are
        // skipped.
        if (expected.empty()) {
            // Not read, or read as leaving no number: never a plain success.
            EXPECT_TRUE(!report.LeftOut.empty() || result.Problems[0].Solutions.empty());
            continue;
        }
        EXPECT_TRUE(report.LeftOut.empty()) << report.Summary;
        EXPECT_EQ(result.Problems[0].Solutions, expected);
    }
}
