// The shipped tables on clauses about the set of digits and the whole
// number: the puzzles of fixtures/digit-sets (lists of digits, ranges, how
// many different digits, one digit twice, palindromes, squares, cubes,
// factors, bounds, number words), each with the truth its check.py finds
// by brute force. Every puzzle the tables read is solved with exactly its
// numbers; the few they cannot read yet leave a phrase out, so that none
// ends as a plain success with wrong numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"

namespace {
const std::string ShippedTables = std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini";
const std::filesystem::path Corpus = std::filesystem::path(TARNWICK_TEST_DATA) / "digit-sets";

// Puzzles whose clause about some digits by position the shipped tables do
// not read yet ("its last three digits are all 5", "has 8 as its first
// digit", a question that goes on with "whose").
const std::set<std::string> NotReadYet = {"s14.txt", "s17.txt", "s18.txt",
                                          "s34.txt", "s43.txt", "s53.txt"};

// The numbers of the last "// Answer ..." line.
std::vector<std::string> StatedNumbers(const std::string& text) {
    const std::size_t at = text.rfind("// Answer");
    std::vector<std::string> numbers;
    if (at == std::string::npos) {
        return numbers;
    }
    std::string number;
    for (std::size_t i = at; i < text.size() && text[i] != '\n'; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            number += text[i];
        } else if (!number.empty()) {
            numbers.push_back(number);
            number.clear();
        }
    }
    if (!number.empty()) {
        numbers.push_back(number);
    }
    return numbers;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
} // namespace

TEST(DigitSets, EachPuzzleIsSolvedExactlyOrLeavesAPhraseOut) {
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", ReadFile(ShippedTables));
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    ASSERT_TRUE(form.TablesLoaded);
    form.Stopfirst = false;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 54u);
    int solved = 0;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        const std::string text = ReadFile(file.string());
        const std::vector<std::string> stated = StatedNumbers(text);
        ASSERT_FALSE(stated.empty());
        form.problem.Lines = Lines(text);
        const TExplainReport report = form.ExplainProblem();
        EXPECT_TRUE(report.Fault.empty()) << report.Fault;
        const TCommandResult result = form.SolvebtnClick();
        ASSERT_EQ(result.Problems.size(), 1u);
        if (NotReadYet.count(name) != 0) {
            EXPECT_FALSE(report.LeftOut.empty())
                << "reads whole now; take it off NotReadYet: " << report.Summary;
            continue;
        }
        EXPECT_TRUE(report.LeftOut.empty()) << report.Summary;
        EXPECT_EQ(result.Problems[0].Solutions, stated);
        solved += result.Problems[0].Solutions == stated;
    }
    EXPECT_EQ(solved, static_cast<int>(files.size() - NotReadYet.size()));
}
