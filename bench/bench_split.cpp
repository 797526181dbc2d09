// Splitting a 20 MB problem text into phrases, beside reading the same
// bytes from disk. (The program itself refuses problem files over 1 MiB;
// the split is measured on its own so that its cost stays linear.)
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "app/UTextFile.h"
#include "parse/UParseState.h"

namespace {
constexpr std::size_t TextSize = 20u << 20;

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
        std::ofstream(p, std::ios::binary) << MakeProblemBytes(TextSize);
        return p;
    }();
    return path;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_Read20MB(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadBytes(ProblemPath()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
}

void BM_SplitLinesAndPhrases20MB(benchmark::State& state) {
    const std::string bytes = ReadBytes(ProblemPath());
    TParseState parse;
    for (auto _ : state) {
        parse.SplitSentences(SplitLines(bytes));
        benchmark::DoNotOptimize(parse.Sentences.data());
    }
    state.counters["phrases"] = static_cast<double>(parse.Sentences.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
}
} // namespace

BENCHMARK(BM_Read20MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitLinesAndPhrases20MB)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
