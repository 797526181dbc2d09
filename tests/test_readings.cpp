// Puzzles written by hand in many wordings (tests/fixtures/wordings/, each
// with the answers a brute force over every number gives, truth.py), solved
// with the shipped tables as a user brings them: the answer line removed,
// "Stop search at first solution" on. A plain success (exit status 0) must
// always be the right number: a misread ends "not read", "several numbers"
// or "not solved", never as a wrong number called solved. The puzzles the
// tables read right (read.txt) must stay read right.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "UScriptedHost.h"
#include "UTempDir.h"
#include "UTestText.h"
#include "commands/UForm1.h"
#include "parse/UTextOps.h"

namespace {
const std::filesystem::path Corpus = std::filesystem::path(TARNWICK_TEST_DATA) / "wordings";
const std::string ShippedTables = std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini";

bool IsAnswerLine(const std::string& line) {
    const std::string text = Trim(line);
    return text.starts_with("//") && Trim(text.substr(2)).starts_with("Answer");
}

// The numbers of the file's answer line ("// Answer 574." or "// Answers
// 12 34."), in order.
std::vector<std::string> TrueAnswers(const std::string& text) {
    std::vector<std::string> numbers;
    for (const std::string& line : SplitLines(text)) {
        if (!IsAnswerLine(line)) {
            continue;
        }
        numbers.clear();
        std::string current;
        for (const char c : line + " ") {
            if (c >= '0' && c <= '9') {
                current += c;
            } else if (!current.empty()) {
                numbers.push_back(current);
                current.clear();
            }
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

struct TReading {
    std::vector<std::string> Truth;
    TProblemResult Result;
};

// Every puzzle of the corpus solved without its answer line, by name.
const std::map<std::string, TReading>& Readings() {
    static const std::map<std::string, TReading> readings = [] {
        std::map<std::string, TReading> out;
        TTempDir dir;
        dir.Write("DigitProblemTables.ini", ReadFile(ShippedTables));
        for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
            if (entry.path().extension() != ".txt" || entry.path().filename() == "read.txt") {
                continue;
            }
            const std::string text = ReadFile(entry.path().string());
            std::string bare;
            for (const std::string& line : SplitLines(text)) {
                if (!IsAnswerLine(line)) {
                    bare += line + "\n";
                }
            }
            const std::string name = entry.path().filename().string();
            dir.Write(name, bare);
            out[name].Truth = TrueAnswers(text);
        }
        TScriptedHost host;
        TForm1 form(host, dir.Dir());
        form.FormCreate();
        form.Stopfirst = true; // as "tarnwick-cli solve" without --all
        const TCommandResult backtest = form.BacktestBtnClick();
        for (const TProblemResult& result : backtest.Problems) {
            out[result.Name].Result = result;
        }
        return out;
    }();
    return readings;
}

std::set<std::string> ListedAsRead() {
    std::set<std::string> names;
    std::istringstream lines(ReadFile((Corpus / "read.txt").string()));
    for (std::string line; std::getline(lines, line);) {
        line = Trim(line);
        if (!line.empty() && !line.starts_with("#")) {
            names.insert(line);
        }
    }
    return names;
}
} // namespace

TEST(Readings, EveryPuzzleStatesItsTrueAnswers) {
    ASSERT_GE(Readings().size(), 150u);
    for (const auto& [name, reading] : Readings()) {
        EXPECT_FALSE(reading.Truth.empty()) << name << " states no answer";
        EXPECT_TRUE(reading.Result.Searched) << name << ": " << reading.Result.Fault;
    }
}

TEST(Readings, APlainSuccessIsAlwaysTheRightNumber) {
    int plain = 0;
    for (const auto& [name, reading] : Readings()) {
        if (reading.Result.Verdict != TVerdict::Solved) {
            continue;
        }
        ++plain;
        std::vector<std::string> found = reading.Result.Solutions;
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, reading.Truth) << name << " is called solved with other numbers";
    }
    EXPECT_GT(plain, 0) << "a check that never sees a plain success proves nothing";
}

// A puzzle of which no phrase is left out was read whole: its numbers are
// then the puzzle's own, so losing the answer ("not solved") is a misread
// too, only a less harmful one.
TEST(Readings, APuzzleReadWholeKeepsItsAnswer) {
    int whole = 0;
    for (const auto& [name, reading] : Readings()) {
        if (!LeftOutSentences(reading.Result.Phrases).empty() || reading.Truth.size() != 1) {
            continue;
        }
        ++whole;
        const std::vector<std::string> found = reading.Result.AllFound();
        EXPECT_NE(std::find(found.begin(), found.end(), reading.Truth[0]), found.end())
            << name << " was read whole but its answer " << reading.Truth[0] << " was lost";
    }
    EXPECT_GT(whole, 0);
}

TEST(Readings, ThePuzzlesReadRightStayReadRight) {
    const std::set<std::string> listed = ListedAsRead();
    ASSERT_FALSE(listed.empty());
    for (const std::string& name : listed) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Readings().count(name), 1u) << "read.txt names a file the corpus lacks";
        const TReading& reading = Readings().at(name);
        EXPECT_EQ(reading.Result.Verdict, TVerdict::Solved);
        EXPECT_EQ(reading.Result.Solutions, reading.Truth);
    }
}
