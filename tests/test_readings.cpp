// Puzzles written by hand in many wordings, each folder with the answers a
// brute force over every number gives (truth.py): tests/fixtures/wordings/
// (textbook and puzzle-page clue lists), tests/fixtures/forums/ (longer
// prose of puzzle sites, forums and textbooks, "How many ...?" and "Find
// all", and puzzles beyond a program over one number's digits) and
// tests/fixtures/riddles/ (classroom "mystery number" riddles). Each is
// solved with the shipped tables as a user brings it: the answer line
// removed, "Stop search at first solution" on. A plain success (exit status
// 0) must always be the right number: a misread ends "not read", "several
// numbers" or "not solved", never as a wrong number called solved, and a
// puzzle beyond a digit program never ends as a plain success. The puzzles
// the tables read right (read.txt) must stay read right: every number that
// fits listed, and no other.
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
const std::string ShippedTables = std::string(TARNWICK_SOURCE_DIR) + "/data/DigitProblemTables.ini";

bool IsAnswerLine(const std::string& line) {
    const std::string text = Trim(line);
    return text.starts_with("//") && Trim(text.substr(2)).starts_with("Answer");
}

bool IsBeyondLine(const std::string& line) {
    const std::string text = Trim(line);
    return text.starts_with("//") && Trim(text.substr(2)).starts_with("Beyond a digit program");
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
    // The file says the puzzle goes beyond a digit program: it has no answer
    // to state.
    bool Beyond = false;
    // As a user brings it: the first solution and the verdict on it.
    TProblemResult Result;
    // Searched to the end: every number that meets what the tables read.
    TProblemResult Every;
};

// Every puzzle of a corpus solved without its answer line, by name.
std::map<std::string, TReading> ReadCorpus(const std::filesystem::path& corpus) {
    std::map<std::string, TReading> out;
    TTempDir dir;
    dir.Write("DigitProblemTables.ini", ReadFile(ShippedTables));
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() != ".txt" || entry.path().filename() == "read.txt") {
            continue;
        }
        const std::string text = ReadFile(entry.path().string());
        std::string bare;
        const std::string name = entry.path().filename().string();
        for (const std::string& line : SplitLines(text)) {
            if (IsBeyondLine(line)) {
                out[name].Beyond = true;
            } else if (!IsAnswerLine(line)) {
                bare += line + "\n";
            }
        }
        dir.Write(name, bare);
        out[name].Truth = TrueAnswers(text);
    }
    TScriptedHost host;
    TForm1 form(host, dir.Dir());
    form.FormCreate();
    form.Stopfirst = true; // as "tarnwick-cli solve" without --all
    for (const TProblemResult& result : form.BacktestBtnClick().Problems) {
        out[result.Name].Result = result;
    }
    form.Stopfirst = false; // as "tarnwick-cli solve --all"
    for (const TProblemResult& result : form.BacktestBtnClick().Problems) {
        out[result.Name].Every = result;
    }
    return out;
}

class Readings : public testing::TestWithParam<std::string> {
protected:
    std::filesystem::path Corpus() const {
        return std::filesystem::path(TARNWICK_TEST_DATA) / GetParam();
    }

    const std::map<std::string, TReading>& All() const {
        static std::map<std::string, std::map<std::string, TReading>> cache;
        auto found = cache.find(GetParam());
        if (found == cache.end()) {
            found = cache.emplace(GetParam(), ReadCorpus(Corpus())).first;
        }
        return found->second;
    }

    std::set<std::string> ListedAsRead() const {
        std::set<std::string> names;
        std::istringstream lines(ReadFile((Corpus() / "read.txt").string()));
        for (std::string line; std::getline(lines, line);) {
            line = Trim(line);
            if (!line.empty() && !line.starts_with("#")) {
                names.insert(line);
            }
        }
        return names;
    }
};
} // namespace

TEST_P(Readings, EveryPuzzleStatesItsTrueAnswers) {
    ASSERT_GE(All().size(), 100u);
    for (const auto& [name, reading] : All()) {
        EXPECT_NE(reading.Truth.empty(), !reading.Beyond)
            << name << " states no answer, or one beyond a digit program";
        EXPECT_TRUE(reading.Result.Searched || reading.Beyond)
            << name << ": " << reading.Result.Fault;
    }
}

TEST_P(Readings, APlainSuccessIsAlwaysTheRightNumber) {
    int plain = 0;
    for (const auto& [name, reading] : All()) {
        if (reading.Result.Verdict != TVerdict::Solved) {
            continue;
        }
        ++plain;
        std::vector<std::string> found = reading.Result.Solutions;
        std::sort(found.begin(), found.end());
        EXPECT_FALSE(reading.Beyond) << name << " goes beyond a digit program but is called solved";
        EXPECT_EQ(found, reading.Truth) << name << " is called solved with other numbers";
    }
    EXPECT_GT(plain, 0) << "a check that never sees a plain success proves nothing";
}

// A puzzle of which no phrase is left out was read whole: its numbers are
// then the puzzle's own, so losing the answer ("not solved") is a misread
// too, only a less harmful one.
TEST_P(Readings, APuzzleReadWholeKeepsItsAnswer) {
    int whole = 0;
    for (const auto& [name, reading] : All()) {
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

TEST_P(Readings, ThePuzzlesReadRightStayReadRight) {
    const std::set<std::string> listed = ListedAsRead();
    ASSERT_FALSE(listed.empty());
    for (const std::string& name : listed) {
        SCOPED_TRACE(name);
        ASSERT_EQ(All().count(name), 1u) << "read.txt names a file the corpus lacks";
        const TReading& reading = All().at(name);
        if (reading.Truth.size() == 1) {
            EXPECT_EQ(reading.Result.Verdict, TVerdict::Solved);
            EXPECT_EQ(reading.Result.Solutions, reading.Truth);
        } else {
            // "How many ...?", "Find all": every number that fits, listed.
            EXPECT_EQ(reading.Every.Verdict, TVerdict::SeveralSolutions);
            EXPECT_TRUE(reading.Every.Complete);
            std::vector<std::string> found = reading.Every.AllFound();
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, reading.Truth);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpora, Readings, testing::Values("wordings", "forums", "riddles"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });
