// tarnwick-cli --json: every document holds to docs/tarnwick-result.schema.json,
// and says what the display and the verdict lines say, for the fixtures and
// for every shipped sample.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "UJsonSchema.h"
#include "URunProcess.h"
#include "UTempDir.h"
#include "UTestText.h"

namespace {
namespace fs = std::filesystem;
using TJson = nlohmann::json;

const std::string Cli = TARNWICK_CLI;
const std::string Source = TARNWICK_SOURCE_DIR;
const std::string Fixtures = std::string(TARNWICK_TEST_DATA) + "/cli/";
const std::string Tables = Fixtures + "tables.ini";
const std::string ShippedTables = Source + "/data/DigitProblemTables.ini";

const TJsonSchemaCheck& Schema() {
    static const TJsonSchemaCheck schema(
        TJson::parse(ReadFile(Source + "/docs/tarnwick-result.schema.json")));
    return schema;
}

TRun RunCli(const std::vector<std::string>& args, const std::string& stdinFrom = "") {
    TRunOptions options;
    options.InFrom = stdinFrom;
    return RunProcess(Cli, args, options);
}

// The document a run wrote, checked against the schema.
TJson Document(const TRun& run) {
    const TJson document = TJson::parse(run.Out);
    const std::vector<std::string> errors = Schema().Errors(document);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors) << "\n" << run.Out;
    return document;
}

// The solutions of a display: each block after "Solution #N" as the number
// its digits form and the name=digit pairs it lists.
struct TShownSolution {
    std::string Number;
    std::map<std::string, std::string> Digits;
};

std::vector<TShownSolution> ShownSolutions(const std::string& display) {
    std::vector<TShownSolution> solutions;
    bool inBlock = false;
    std::istringstream lines(display);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Solution #")) {
            solutions.emplace_back();
            inBlock = true;
        } else if (inBlock && line.find('=') != std::string::npos &&
                   line.find(' ') == std::string::npos) {
            const std::size_t equals = line.find('=');
            solutions.back().Digits[line.substr(0, equals)] = line.substr(equals + 1);
            solutions.back().Number += line.substr(equals + 1);
        } else {
            inBlock = false;
        }
    }
    return solutions;
}

std::string LastLine(const std::string& text) {
    const TLines lines = SplitLines(text);
    return lines.empty() ? "" : lines.back();
}

// The JSON solutions in the display's terms.
std::vector<TShownSolution> JsonSolutions(const TJson& problem) {
    std::vector<TShownSolution> solutions;
    for (const TJson& solution : problem["solutions"]) {
        TShownSolution shown;
        for (const auto& [name, digit] : solution["digits"].items()) {
            shown.Digits[name] = digit.is_null() ? "" : std::to_string(digit.get<int>());
        }
        // The digits of the number in the order of the digit variables.
        shown.Number = std::to_string(solution["number"].get<long long>());
        solutions.push_back(shown);
    }
    return solutions;
}

void ExpectSameSolutions(const std::vector<TShownSolution>& shown,
                         const std::vector<TShownSolution>& json) {
    ASSERT_EQ(shown.size(), json.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(json[i].Digits, shown[i].Digits) << "solution " << i + 1;
        EXPECT_EQ(json[i].Number, shown[i].Number) << "solution " << i + 1;
    }
}
} // namespace

// The checker itself: a document the schema refuses is found out, so that
// the checks below can fail.
TEST(JsonSchema, TheCheckFindsADocumentThatBreaksTheSchema) {
    TJson good = Document(RunCli({"solve", "--json", Fixtures + "solved.txt", "-t", Tables}));
    EXPECT_TRUE(Schema().Errors(good).empty());
    const std::vector<std::function<void(TJson&)>> breaks = {
        [](TJson& d) { d.erase("problems"); },
        [](TJson& d) { d["command"] = "frobnicate"; },
        [](TJson& d) { d["problems"][0]["digitCount"] = "five"; },
        [](TJson& d) { d["problems"][0]["solutions"][0]["digits"]["AA"] = 10; },
        [](TJson& d) { d["problems"][0]["phrases"][0]["sentence"] = 0; },
        [](TJson& d) { d["problems"][0]["surprise"] = true; },
        [](TJson& d) { d["problems"][0]["verdict"]["kind"] = "fine"; },
    };
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        TJson broken = good;
        breaks[i](broken);
        EXPECT_FALSE(Schema().Errors(broken).empty()) << "break " << i;
    }
}

// One document on stdout for every command and every way it can end; the
// messages stay on stderr and the exit status is the one without --json.
TEST(CliJson, EveryCommandWritesOneDocumentThatHoldsToTheSchema) {
    TTempDir dir;
    fs::copy_file(Fixtures + "solved.txt", dir.File("solved.txt"));
    fs::copy_file(Fixtures + "unsolved.txt", dir.File("unsolved.txt"));
    fs::copy_file(Fixtures + "evalerror.txt", dir.File("evalerror.txt"));
    const std::vector<std::vector<std::string>> cases = {
        {"solve", Fixtures + "solved.txt", "-t", Tables},
        {"solve", "-a", Fixtures + "solved.txt", "-t", Tables},
        {"solve", "-q", Fixtures + "unsolved.txt", "-t", Tables},
        {"solve", Fixtures + "evalerror.txt", "-t", Tables},
        {"solve", Fixtures + "divzero.txt", "-t", Tables},
        {"solve", dir.File("missing.txt"), "-t", Tables},
        {"solve", Fixtures + "solved.txt", "-t", dir.File("none.ini")},
        {"backtest", dir.Dir(), "-t", Tables},
        {"backtest", dir.File("nowhere"), "-t", Tables},
        {"explain", Fixtures + "evalerror.txt", "-t", Tables},
        {"explain", dir.File("missing.txt"), "-t", Tables},
    };
    for (std::vector<std::string> args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const TRun plain = RunCli(args);
        args.push_back("--json");
        const TRun json = RunCli(args);
        const TJson document = Document(json);
        EXPECT_EQ(document["command"], args[0]);
        EXPECT_EQ(json.Status, plain.Status);
        EXPECT_EQ(json.Err, plain.Err);
        if (plain.Status == 2) {
            // Ended before a result: no records, and the message why.
            EXPECT_TRUE(document["problems"].empty());
            ASSERT_TRUE(document["fault"].is_string());
            EXPECT_NE(plain.Err.find(document["fault"].get<std::string>()), std::string::npos);
        } else {
            EXPECT_TRUE(document["fault"].is_null());
            EXPECT_FALSE(document["problems"].empty());
        }
    }
}

// A solve's record, field by field, for a fixture whose reading is known.
TEST(CliJson, ASolveRecordsEachPhraseTheEquationsAndTheVerdict) {
    const TRun run = RunCli({"solve", "-", "--json", "-t", Tables}, Fixtures + "evalerror.txt");
    const TJson problem = Document(run)["problems"][0];
    EXPECT_EQ(problem["file"], "-");
    EXPECT_EQ(problem["digitCount"], 5);
    ASSERT_EQ(problem["phrases"].size(), 2u);
    EXPECT_EQ(problem["phrases"][0]["kind"], "passed over");
    EXPECT_EQ(problem["phrases"][0]["verdict"], "passed over: Variable today not defined");
    EXPECT_EQ(problem["phrases"][0]["finalText"], "AA = today");
    EXPECT_EQ(problem["phrases"][1]["kind"], "read");
    EXPECT_EQ(problem["equations"], TJson::parse(R"([{"sentence": 2, "text": "AA = EE - 2"}])"));
    EXPECT_EQ(problem["names"], TJson::parse(R"(["AA", "BB", "CC", "DD", "EE"])"));
    EXPECT_EQ(problem["solutions"][0]["number"], 10003);
    EXPECT_EQ(problem["sideErrors"],
              TJson::parse(R"([{"sentence": 1, "text": "Variable today not defined"}])"));
    EXPECT_EQ(problem["verdict"]["kind"], "solved despite errors");
    EXPECT_EQ(problem["exitStatus"], run.Status);
    EXPECT_EQ("tarnwick-cli: " + problem["verdict"]["line"].get<std::string>(), LastLine(run.Err));
    EXPECT_GE(problem["seconds"].get<double>(), 0.0);
}

// Bytes that are no UTF-8 are read as Latin-1, as the window shows them,
// and the document stays valid JSON.
TEST(CliJson, TextThatIsNotUtf8IsCarriedAsLatin1) {
    TTempDir dir;
    const std::string path = dir.Write("caf\xE9.txt", "Find a five digit number where first is "
                                                      "two less than fifth. Caf\xE9!\n");
    const TJson document = Document(RunCli({"solve", "--json", path, "-t", Tables}));
    const TJson& problem = document["problems"][0];
    EXPECT_EQ(problem["file"], "caf\xC3\xA9.txt");
    EXPECT_EQ(problem["phrases"].back()["text"], "Caf\xC3\xA9!");
}

// Every shipped sample: the solutions and digit maps are those the display
// lists, the verdict line and exit status those of the plain run; the
// backtest's records carry each file's result line and its summary.
TEST(CliJson, AgreesWithTheDisplayForTheSamples) {
    TTempDir dir;
    for (const auto& entry : fs::directory_iterator(Source + "/data")) {
        if (entry.path().filename().string().starts_with("Problem")) {
            fs::copy_file(entry.path(), dir.File(entry.path().filename().string()));
        }
    }
    const TLines samples = ProblemListing(dir.Dir());
    ASSERT_GE(samples.size(), 10u);
    for (const std::string& name : samples) {
        SCOPED_TRACE(name);
        const std::vector<std::string> args = {"solve", "--all", dir.File(name), "-t",
                                               ShippedTables};
        const TRun plain = RunCli(args);
        std::vector<std::string> jsonArgs = args;
        jsonArgs.push_back("--json");
        const TRun json = RunCli(jsonArgs);
        const TJson problem = Document(json)["problems"][0];
        ExpectSameSolutions(ShownSolutions(plain.Out), JsonSolutions(problem));
        EXPECT_EQ("tarnwick-cli: " + problem["verdict"]["line"].get<std::string>(),
                  LastLine(plain.Err));
        EXPECT_EQ(problem["exitStatus"], plain.Status);
        EXPECT_EQ(json.Status, plain.Status);
        // Each equation is a text of the trace (which sets the commas of a
        // call apart: blanks aside).
        const auto bare = [](std::string text) {
            std::erase(text, ' ');
            return text;
        };
        const std::string trace = bare(plain.Out);
        for (const TJson& equation : problem["equations"]) {
            EXPECT_NE(trace.find("\"" + bare(equation["text"].get<std::string>()) + "\""),
                      std::string::npos)
                << equation;
        }
    }

    const TRun plain = RunCli({"backtest", dir.Dir(), "-t", ShippedTables});
    const TRun json = RunCli({"backtest", "--json", dir.Dir(), "-t", ShippedTables});
    const TJson document = Document(json);
    TLines resultLines;
    for (const std::string& line : SplitLines(plain.Out)) {
        if (IsBacktestResultLine(line)) {
            resultLines.push_back(line);
        }
    }
    TLines jsonLines;
    for (const TJson& problem : document["problems"]) {
        jsonLines.push_back(problem["file"].get<std::string>() + "  " +
                            problem["verdict"]["text"].get<std::string>());
    }
    EXPECT_EQ(jsonLines, resultLines);
    EXPECT_EQ("tarnwick-cli: " + document["summary"]["line"].get<std::string>(),
              LastLine(plain.Err));
    EXPECT_EQ(document["summary"]["files"], samples.size());
    EXPECT_EQ(json.Status, plain.Status);
}

// explain --json: the phrases with their verdicts, the summary and the
// report's lines as explain prints them.
TEST(CliJson, AnExplainRecordHoldsTheReport) {
    const std::vector<std::string> args = {"explain", Fixtures + "solved.txt", "-t", Tables};
    const TRun plain = RunCli(args);
    std::vector<std::string> jsonArgs = args;
    jsonArgs.push_back("--json");
    const TRun json = RunCli(jsonArgs);
    const TJson problem = Document(json)["problems"][0];
    TLines lines;
    for (const TJson& line : problem["report"]) {
        lines.push_back(line.get<std::string>());
    }
    lines.push_back("");
    lines.push_back(problem["summary"].get<std::string>());
    EXPECT_EQ(lines, SplitLines(plain.Out));
    EXPECT_EQ(problem["leftOut"], TJson::parse("[3]"));
    EXPECT_EQ(problem["phrases"][2]["kind"], "not read");
    EXPECT_EQ(json.Status, plain.Status);
}
