// The stages on one very long phrase: cleaning and equation building at
// 10,000 and 100,000 words, beside splitting the same text. Linear stages
// take ten times as long for ten times the words.
//
// The parse pass over a problem of many ordinary phrases (the samples over
// and over, 128 KiB and 1 MiB) with the shipped tables, and over a 1 MiB
// problem with tables of thousands of short UnNeeded and DigitNames keys:
// each with cleaning as it is (plain = 0) and with the plain cleaning that
// runs every key over every phrase (plain = 1), side by side.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "parse/UParseState.h"
#include "parse/UTextOps.h"

namespace {
const char* const Tables = "[FirstWords]\nthe=\n"
                           "[UnNeeded]\nthe=\ndigit=\nof=\nand=\n"
                           "[Numbers]\ntwo=2\nthree=3\ntwice=2*\n"
                           "[DigitNames]\nfirst=AA\nsecond=BB\nthird=CC\n"
                           "fourth=DD\nfifth=EE\nsixth=FF\n"
                           "[Denominators]\nhalf=/2\n"
                           "[OpWords]\n"
                           "&V is &N less than &V=&V = &V - &N\n"
                           "&V is &N more than &V=&V + &N\n"
                           "&V is &D of &V=&V &D\n"
                           "in &N years=\"&V + &N =\"\n"
                           "&N &V=&N &V\n";

// One phrase of about the given number of words (no phrase-ending mark).
std::string LongPhrase(int words) {
    const std::string piece = "the first digit is two less than the fifth digit and "
                              "the fourth is three more than last and sum last 3 of CC "
                              "the first 2 same and the third is half of the second ";
    int perPiece = 0;
    for (char c : piece) {
        perPiece += c == ' ' ? 1 : 0;
    }
    std::string text = "Find a six digit number with ";
    for (int n = 6; n < words; n += perPiece) {
        text += piece;
    }
    return text;
}

struct TPrepared {
    TParseState State;
    TSentenceRec Split;   // as the split leaves the phrase
    TSentenceRec Cleaned; // after cleaning and number conversion
    explicit TPrepared(int words) {
        State.LoadTablesContent(Tables);
        State.SplitSentences({LongPhrase(words)});
        Split = State.Sentences[0];
        State.CleanSentence(0);
        State.ConvertNumbers(0);
        Cleaned = State.Sentences[0];
    }
};

void BM_Split(benchmark::State& state) {
    TParseState parse;
    const std::string text = LongPhrase(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        parse.SplitSentences({text});
        benchmark::DoNotOptimize(parse.Sentences.data());
    }
    state.counters["words"] = parse.Sentences[0].Words.Count();
}

void BM_CleanSentence(benchmark::State& state) {
    TPrepared p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        p.State.Sentences[0] = p.Split;
        state.ResumeTiming();
        p.State.CleanSentence(0);
        benchmark::DoNotOptimize(p.State.Sentences[0].WorkText.data());
    }
    state.counters["words"] = p.Split.Words.Count();
}

void BM_BuildEquation(benchmark::State& state) {
    TPrepared p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        p.State.Sentences[0] = p.Cleaned;
        state.ResumeTiming();
        p.State.BuildEquation(0);
        benchmark::DoNotOptimize(p.State.Sentences[0].WorkText.data());
    }
    state.counters["words"] = p.Cleaned.Words.Count();
    state.counters["result words"] = p.State.Sentences[0].Words.Count();
}

void BM_AllStages(benchmark::State& state) {
    TPrepared p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        p.State.Sentences[0] = p.Split;
        state.ResumeTiming();
        p.State.CleanSentence(0);
        benchmark::DoNotOptimize(p.State.FindNames(0));
        p.State.ConvertNumbers(0);
        p.State.BuildEquation(0);
        benchmark::DoNotOptimize(p.State.Sentences[0].WorkText.data());
    }
}
std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The samples, one after the other, until the text reaches the size.
std::vector<std::string> SampleLines(std::size_t size) {
    std::string samples;
    for (int n = 0; n < 12; ++n) {
        const std::string name =
            "data/Problem" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".txt";
        samples += ReadSource(name) + "\n";
    }
    std::string text;
    while (text.size() < size) {
        text += samples;
    }
    return SplitLines(text);
}

// 8,000 keys of two letters (as many as the key buffer holds are read,
// repeats included) and 3,000 DigitNames keys of four, drawn from a fixed
// seed; the shipped tables for the rest.
std::string HostileTables() {
    std::uint32_t seed = 7;
    const auto letter = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<char>('a' + (seed >> 16) % 26);
    };
    std::string tables = ReadSource("data/DigitProblemTables.ini") + "\n[UnNeeded]\n";
    for (int i = 0; i < 8000; ++i) {
        tables += std::string{letter(), letter()} + "=\n";
    }
    tables += "[DigitNames]\n";
    for (int i = 0; i < 3000; ++i) {
        tables += std::string{letter(), letter(), letter(), letter()} + "=x" + letter() + "\n";
    }
    return tables;
}

// The stages of the parse pass over every phrase, as the window runs them
// without the trace.
void ParsePass(TParseState& state, const std::vector<std::string>& lines) {
    state.SplitSentences(lines);
    state.ReadDigitCount();
    for (std::size_t i = 0; i < state.Sentences.size(); ++i) {
        const int index = static_cast<int>(i);
        const TSentenceRec& rec = state.Sentences[i];
        if (rec.IsComment || rec.RawText.back() == '?') {
            continue;
        }
        state.CleanSentence(index);
        const std::string& cleaned = state.Sentences[i].WorkText;
        if (Contains(cleaned, "all digits") || Contains(cleaned, "sum all") ||
            state.FindNames(index)) {
            state.ConvertNumbers(index);
            state.BuildEquation(index);
        }
    }
    state.GuardReadings();
}

void RunParsePass(benchmark::State& state, const std::string& tables, std::size_t size) {
    TParseState parse;
    parse.LoadTablesContent(tables);
    parse.PlainCleaning = state.range(0) != 0;
    const std::vector<std::string> lines = SampleLines(size);
    for (auto _ : state) {
        ParsePass(parse, lines);
        benchmark::DoNotOptimize(parse.Sentences.data());
    }
    state.counters["phrases"] = static_cast<double>(parse.Sentences.size());
    state.counters["UnNeeded"] = parse.UnNeeded.Count();
    state.counters["DigitNames"] = parse.DigitNames.Count();
}

void BM_ParseSamples128KiB(benchmark::State& state) {
    RunParsePass(state, ReadSource("data/DigitProblemTables.ini"), std::size_t{128} << 10);
}
void BM_ParseSamples1MiB(benchmark::State& state) {
    RunParsePass(state, ReadSource("data/DigitProblemTables.ini"), std::size_t{1} << 20);
}
void BM_ParseHostileTables1MiB(benchmark::State& state) {
    RunParsePass(state, HostileTables(), std::size_t{1} << 20);
}
} // namespace

BENCHMARK(BM_ParseSamples128KiB)->ArgName("plain")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSamples1MiB)->ArgName("plain")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseHostileTables1MiB)
    ->ArgName("plain")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Split)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanSentence)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildEquation)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllStages)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
