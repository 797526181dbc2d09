// The stages on one very long phrase: cleaning and equation building at
// 10,000 and 100,000 words, beside splitting the same text. Linear stages
// take ten times as long for ten times the words.
#include <benchmark/benchmark.h>

#include <string>

#include "parse/UParseState.h"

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
} // namespace

BENCHMARK(BM_Split)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanSentence)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildEquation)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllStages)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
