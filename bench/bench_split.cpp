// Splitting a 20 MB problem text, beside reading the same bytes from disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

#include "app/UTextFile.h"
#include "parse/UParseState.h"

namespace {
std::string MakeProblemBytes(std::size_t size) {
    const std::string phrase = "the second digit is three more than the fifth-digit, ";
    std::string text;
    text.reserve(size + phrase.size());
    int n = 0;
    while (text.size() < size) {
        text += phrase;
        if (++n % 8 == 0) {
            text += "\r\n";
        }
    }
    return text;
}

const std::string& ProblemPath() {
    static const std::string path = [] {
        std::string p = "/tmp/tarnwick-bench-split.txt";
        std::ofstream(p, std::ios::binary) << MakeProblemBytes(20u << 20);
        return p;
    }();
    return path;
}

void BM_ReadFile20MB(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadWholeFile(ProblemPath()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (20 << 20));
}

void BM_ReadAndSplit20MB(benchmark::State& state) {
    TParseState parse;
    for (auto _ : state) {
        parse.SplitSentences(SplitLines(ReadWholeFile(ProblemPath())));
        benchmark::DoNotOptimize(parse.Sentences.data());
    }
    state.counters["phrases"] = static_cast<double>(parse.Sentences.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (20 << 20));
}
} // namespace

BENCHMARK(BM_ReadFile20MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSplit20MB)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
