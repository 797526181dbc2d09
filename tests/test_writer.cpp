// The puzzle writer: every puzzle it writes is solved by the backtest with
// exactly its stated answer, needs each of its clues, and comes out the same
// for the same seed; a worksheet of a hundred is written and solved whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "commands/UForm1.h"
#include "commands/UPuzzleWriter.h"

namespace {
// Ends in a slash because file names are appended to it directly.
const std::string DataDir = std::string(TARNWICK_SOURCE_DIR) + "/data/";

// Gives each test a form that has the shipped tables loaded. If loading fails, the assertion in
// SetUp keeps the test body from running.
class PuzzleWriter : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Form.LoadTables(DataDir + "DigitProblemTables.ini")); }

    // Every file of dir backtested: the names of those not solved with
    // exactly their stated answer.
    std::vector<std::string> Unsolved(const TTempDir& dir) {
        // The backtest reads the tables of the folder it runs.
        std::filesystem::copy_file(DataDir + "DigitProblemTables.ini",
                                   dir.File("DigitProblemTables.ini"));
        // A host and form apart from those that wrote the puzzles, so solving relies only on the
        // files in the folder and not on anything the writer left in its form.
        TScriptedHost host;
        TForm1 form(host, dir.Dir());
        form.TablesLoaded = form.LoadTables(dir.File("DigitProblemTables.ini"));
        EXPECT_TRUE(form.TablesLoaded);
        const TCommandResult result = form.BacktestFolder(dir.Dir());
        std::vector<std::string> failed;
        for (const TProblemResult& problem : result.Problems) {
            // The verdict alone is not enough: the file must state exactly one answer, and the
            // numbers found must be that one and no other.
            if (problem.Verdict != TVerdict::Solved || problem.StatedAnswers.size() != 1 ||
                problem.AllFound() != problem.StatedAnswers) {
                failed.push_back(problem.Name + ": " + problem.VerdictText());
            }
        }
        return failed;
    }

    // Must stay above Form, since members are built in the order they are declared and Form is
    // constructed with it.
    TScriptedHost Host;
    TForm1 Form{Host, DataDir};
};

// Rebuilds a puzzle in the layout the writer uses, one phrase to a line and the answer comment
// last, but leaves out the phrase at index skip.
std::string Without(const std::vector<std::string>& phrases, std::size_t skip,
                    const std::string& number) {
    std::string text;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        if (i != skip) {
            text += phrases[i] + "\n";
        }
    }
    return text + "// Answer " + number + ".\n";
}

TEST_F(PuzzleWriter, EachLevelWritesAProvedPuzzleThatNeedsEveryClue) {
    // Two to nine digits, zeros, repeated digits, all digits equal.
    const char* const numbers[] = {"12",     "90",      "303",      "7000",     "35468",
                                   "354681", "1000001", "55555555", "987654321", "100000000"};
    const TPuzzleLevel levels[] = {TPuzzleLevel::Easy, TPuzzleLevel::Medium, TPuzzleLevel::Hard};
    TTempDir dir;
    int written = 0;
    for (const char* number : numbers) {
        for (TPuzzleLevel level : levels) {
            SCOPED_TRACE(std::string(number) + " at level " +
                         std::to_string(static_cast<int>(level)));
            // The fields are number, level, seed and the most clues allowed. A 0 in the last does
            // not forbid clues.
            const TWrittenPuzzle puzzle = WritePuzzle(Form, {number, level, 11, 0});
            ASSERT_EQ(puzzle.Error, "");
            ASSERT_FALSE(puzzle.Text.empty());
            EXPECT_NE(puzzle.Text.find("// Answer " + std::string(number) + ".\n"),
                      std::string::npos);
            // The counter runs across numbers and levels, so the 10 * 3 = 30 puzzles get separate
            // files and are backtested together after the loops.
            dir.Write("p" + std::to_string(++written) + ".txt", puzzle.Text);
            // The opening is phrase 0; each clue after it is needed.
            for (std::size_t clue = 1; clue < puzzle.Phrases.size(); ++clue) {
                std::string why;
                EXPECT_FALSE(ProvePuzzle(Form, Without(puzzle.Phrases, clue, number), number, why))
                    << "not needed: " << puzzle.Phrases[clue];
                // The reason matters as much as the refusal. A puzzle could also fail because a
                // phrase is not understood, and that would say nothing about whether the clue is
                // needed.
                EXPECT_EQ(why, "more than one number meets every clue") << puzzle.Phrases[clue];
            }
        }
    }
    EXPECT_EQ(Unsolved(dir), std::vector<std::string>{});
}

TEST_F(PuzzleWriter, TheSameSeedWritesTheSamePuzzleAndAnotherSeedMostOftenAnother) {
    const TPuzzleRequest request{"4729", TPuzzleLevel::Medium, 5, 0};
    const std::string first = WritePuzzle(Form, request).Text;
    EXPECT_EQ(WritePuzzle(Form, request).Text, first);
    std::set<std::string> texts;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        texts.insert(WritePuzzle(Form, {"4729", TPuzzleLevel::Medium, seed, 0}).Text);
    }
    // Two different texts among six seeds are enough, because separate seeds are allowed to arrive
    // at the same puzzle.
    EXPECT_GT(texts.size(), 1u);
}

TEST_F(PuzzleWriter, RefusesWhatItCannotWrite) {
    struct TCase {
        std::string Number;
        int MaxClues;
        std::string Error;
    } cases[] = {
        {"7", 0, "the number must have two to nine digits, the first not 0"},
        {"0123", 0, "the number must have two to nine digits, the first not 0"},
        {"1234567890", 0, "the number must have two to nine digits, the first not 0"},
        {"12a4", 0, "the number must have two to nine digits, the first not 0"},
        {"987654321", 1, "the puzzle for 987654321 needs "},
    };
    // Only the beginning of the message is compared, since the one about too few clues goes on
    // after "needs ". A refused request must also leave the text empty.
    for (const TCase& c : cases) {
        const TWrittenPuzzle puzzle = WritePuzzle(Form, {c.Number, TPuzzleLevel::Hard, 2, c.MaxClues});
        EXPECT_EQ(puzzle.Text, "") << c.Number;
        EXPECT_EQ(puzzle.Error.substr(0, c.Error.size()), c.Error) << c.Number;
    }
    // Tables without the wording can write nothing.
    TScriptedHost host;
    // Knows the data folder but never has LoadTables called, so it has no wordings.
    TForm1 bare(host, DataDir);
    EXPECT_EQ(WritePuzzle(bare, {"42", TPuzzleLevel::Easy, 1, 0}).Error,
              "the tables have no PuzzleClues section with an opening: no puzzle can be worded");
}

TEST_F(PuzzleWriter, AWordingTheTablesCannotReadIsNeverPrinted) {
    // The shipped tables with a wording of their own in which only the
    // digits themselves are readable.
    std::ifstream in(DataDir + "DigitProblemTables.ini", std::ios::binary);
    std::stringstream shipped;
    shipped << in.rdbuf();
    std::string tables = shipped.str();
    const std::size_t section = tables.find("[PuzzleClues]");
    // Finds where the next section starts, which ends the one being replaced. If the section
    // itself is missing, the search starts at npos and also fails, so the one assertion below
    // covers both cases.
    const std::size_t next = tables.find("\n[", section);
    ASSERT_NE(next, std::string::npos);
    // Cuts the section out and adds the new one at the end. The + 1 skips the line break, so the
    // rest starts at its opening bracket.
    tables = tables.substr(0, section) + tables.substr(next + 1) +
             "\n[PuzzleClues]\n"
             "opening=Find a {n}-digit number.\n"
             "value=The {a} digit is {v}.\n"
             "more=Zorbly {a} snarfs {k} over {b}.\n"
             "equal=Zorbly {a} matches {b}.\n"
             "sum=Zorbly the total is {s}.\n";
    TTempDir dir;
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    ASSERT_TRUE(form.LoadTables(dir.Write("voice.ini", tables)));
    const TWrittenPuzzle puzzle = WritePuzzle(form, {"352", TPuzzleLevel::Easy, 3, 0});
    ASSERT_EQ(puzzle.Error, "");
    // Of the new wordings only the one for a digit's value can be read back, so the puzzle has to
    // state all three digits. The clues in the "Zorbly" wordings must be dropped without an error.
    EXPECT_EQ(puzzle.Text, "Find a 3-digit number.\nThe first digit is 3.\nThe second digit is 5.\n"
                           "The third digit is 2.\n// Answer 352.\n");
    // At the medium level, which states no digit, nothing readable is left.
    EXPECT_EQ(WritePuzzle(form, {"352", TPuzzleLevel::Medium, 3, 0}).Error,
              "no set of clues the tables word makes 352 the only answer");
}

TEST_F(PuzzleWriter, AWorksheetOfAHundredIsWrittenAndEveryPuzzleSolved) {
    // A length of 0 asks for mixed lengths, which the set of sizes from 3 to 9 confirms further
    // down.
    const std::vector<std::string> numbers = SheetNumbers(100, 0, 2026);
    ASSERT_EQ(numbers.size(), 100u);
    std::set<std::size_t> lengths;
    TTempDir dir;
    std::vector<TWrittenPuzzle> puzzles;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        lengths.insert(numbers[i].size());
        // Goes through the three levels in turn, which relies on their values being 0, 1 and 2.
        const TPuzzleLevel level = static_cast<TPuzzleLevel>(i % 3);
        puzzles.push_back(WritePuzzle(Form, {numbers[i], level, 2026 + i, 0}));
        ASSERT_EQ(puzzles.back().Error, "") << numbers[i];
        // Counting from 100 gives all names three digits, so sorting by name keeps the order of
        // the sheet.
        dir.Write("sheet" + std::to_string(100 + i) + ".txt", puzzles.back().Text);
    }
    EXPECT_EQ(lengths, (std::set<std::size_t>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Unsolved(dir), std::vector<std::string>{});
    const std::string sheet = SheetText(puzzles, numbers);
    // Position 0 means that the sheet opens with the first puzzle, with no heading before it.
    EXPECT_EQ(sheet.find("Puzzle 1\n" + puzzles[0].Phrases[0] + "\n"), 0u);
    // The answers are numbered from 1 like the puzzles, so numbers[99] is listed as 100.
    EXPECT_NE(sheet.find("\nAnswers\n1. " + numbers[0] + "\n"), std::string::npos);
    EXPECT_NE(sheet.find("\n100. " + numbers[99] + "\n"), std::string::npos);
    // The answers are at the end only: no answer comment inside the sheet.
    EXPECT_EQ(sheet.find("// Answer"), std::string::npos);
}
} // namespace
