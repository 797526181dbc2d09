// The shipped word tables and sample problems: every sample is solved with
// exactly the number its closing comment states, and the wordings people use
// become equations that hold for the numbers they describe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "app/UForm1.h"
#include "eval/UTEval.h"
#include "parse/UTextOps.h"

namespace {
const std::string DataDir = std::string(TARNWICK_SOURCE_DIR) + "/data/";
const std::string TablesFile = "DigitProblemTables.ini";

std::string SampleName(int n) {
    return (n < 10 ? "Problem0" : "Problem") + std::to_string(n) + ".txt";
}

// The number stated by the last "// Answer N." of a problem file.
std::string StatedAnswer(const std::string& text) {
    static const std::regex answer(R"(//\s*Answer\s+(\d+))");
    std::string found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), answer);
         it != std::sregex_iterator(); ++it) {
        found = (*it)[1];
    }
    return found;
}

const std::vector<std::string> DigitVariables = {"AA", "BB", "CC", "DD", "EE", "FF"};
} // namespace

TEST(SampleProblems, BacktestSolvesEachWithExactlyTheStatedNumber) {
    // A program directory of its own, holding only the shipped data.
    TTempDir dir;
    dir.Write(TablesFile, ReadFile(DataDir + TablesFile));
    std::map<std::string, std::string> stated;
    for (int n = 0; n < 12; ++n) {
        const std::string text = ReadFile(DataDir + SampleName(n));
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

    std::map<std::string, TProblemResult> results;
    for (const TProblemResult& result : backtest.Problems) {
        results[result.Name] = result;
    }
    ASSERT_EQ(results.size(), 12u);
    for (const auto& [file, answer] : stated) {
        SCOPED_TRACE(file);
        ASSERT_EQ(results.count(file), 1u);
        const TProblemResult& result = results.at(file);
        EXPECT_EQ(result.StatedAnswers, std::vector<std::string>{answer});
        EXPECT_EQ(result.VerdictText(), "Solved");
        EXPECT_EQ(result.Solutions, std::vector<std::string>{answer});
        // Only the digit variables, in their positions: a stray name would
        // take a digit and shift the others.
        const std::vector<std::string> expectedNames(DigitVariables.begin(),
                                                     DigitVariables.begin() + answer.size());
        EXPECT_EQ(result.Names, expectedNames);
    }
}

TEST(SampleProblems, CoverBothDigitCountsAndBothSpellingsOfTheCount) {
    int five = 0;
    int six = 0;
    bool hyphen = false;
    bool spaced = false;
    for (int n = 0; n < 12; ++n) {
        const std::string text = ReadFile(DataDir + SampleName(n));
        const std::size_t digits = StatedAnswer(text).size();
        five += digits == 5;
        six += digits == 6;
        hyphen = hyphen || text.find("six-digit") != std::string::npos;
        spaced = spaced || text.find("six digit") != std::string::npos;
    }
    EXPECT_GT(five, 0);
    EXPECT_GT(six, 0);
    EXPECT_EQ(five + six, 12);
    EXPECT_TRUE(hyphen);
    EXPECT_TRUE(spaced);
}

namespace {
// One clause as people write it, a number it describes and one it does not.
struct TWording {
    const char* Clause;
    const char* Fits;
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
    TEval eval;
    eval.ClearVariables();
    for (int i = 0; i < names.Count(); ++i) {
        eval.SetVariable(names[i],
                         static_cast<float>(number.at(static_cast<std::size_t>(i)) - '0'));
    }
    const std::size_t eq = equation.find('=');
    float left = 0;
    float right = 0;
    EXPECT_TRUE(eval.Evaluate(Trim(equation.substr(0, eq)), left)) << eval.GetErrorMessage();
    EXPECT_TRUE(eval.Evaluate(Trim(equation.substr(eq + 1)), right)) << eval.GetErrorMessage();
    return left == right;
}
} // namespace

TEST(ShippedTables, CommonWordingsBecomeEquationsOfTheDigits) {
    TTempDir dir;
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    ASSERT_TRUE(form.LoadTables(DataDir + TablesFile));
    form.TablesLoaded = true;
    form.BatchMode = true;
    for (const TWording& w : Wordings) {
        SCOPED_TRACE(w.Clause);
        form.problem.Lines = {std::string("Find a six digit number in which ") + w.Clause + "."};
        ASSERT_TRUE(form.ParseProblem());
        std::vector<std::string> equations;
        for (const TSentenceRec& rec : form.Sentences) {
            if (rec.WorkText.find('=') != std::string::npos) {
                equations.push_back(rec.WorkText);
            }
        }
        ASSERT_EQ(equations.size(), 1u);
        ASSERT_EQ(form.ProblemNames.Count(), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(form.ProblemNames[i], DigitVariables[static_cast<std::size_t>(i)]);
        }
        SCOPED_TRACE(equations[0]);
        EXPECT_TRUE(Holds(equations[0], form.ProblemNames, w.Fits));
        EXPECT_FALSE(Holds(equations[0], form.ProblemNames, w.Fails));
    }
    EXPECT_TRUE(host.Messages.empty());
}
