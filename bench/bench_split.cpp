// Splitting a 20 MB problem text into phrases, beside reading the same
// bytes from disk, and 20 MB of phrases with clauses joined and marks inside
// clauses, split without and with the clause tables. (The program itself
// refuses problem files over 1 MiB; the split is measured on its own so that
// its cost stays linear.)
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/UTextFile.h"
#include "parse/UParseState.h"

namespace {
constexpr std::size_t TextSize = 20u << 20;

std::string MakeProblemBytes(std::size_t size, const std::string& phrase) {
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
        std::ofstream(p, std::ios::binary)
            << MakeProblemBytes(TextSize, "the second digit is three more than the fifth-digit, ");
        return p;
    }();
    return path;
}

// Phrases with two clauses joined by "and", and marks inside one clause.
const std::string ClausePhrases = "the first digit is 3 and the second digit is the sum of the "
                                  "third and fourth digits, the digits 1, 2 and 5 are used, "
                                  "the number is 40,000 more than 2.5 million; ";

// Clause tables of the size the shipped ones have: tens of entries.
std::string ClauseTables() {
    std::string tables = "[ClauseBreaks]\nand=\nand the=\nand its=\nand my=\nbut=\nwhile=\n"
                         "[ClauseVerbs]\n";
    for (const char* verb : {"is", "are", "equals", "exceeds", "makes", "gives", "has", "add",
                             "adds", "total", "totals", "reads", "form", "forms", "sum"}) {
        tables += std::string(verb) + "=\n";
    }
    tables += "[ClauseJoins]\n&N, &N=\n&N,&N=\n&N.&N=\nleft to right,=\n";
    for (int i = 0; i < 30; ++i) {
        tables += "word" + std::to_string(i) + " " + std::to_string(i) + ",=\n";
    }
    return tables;
}

// The same 20 MB of such phrases split without and with the clause tables.
void BM_SplitClausePhrases20MB(benchmark::State& state) {
    const std::vector<std::string> lines = SplitLines(MakeProblemBytes(TextSize, ClausePhrases));
    TParseState parse;
    if (state.range(0) != 0) {
        parse.LoadTablesContent(ClauseTables());
    }
    for (auto _ : state) {
        parse.SplitSentences(lines);
        benchmark::DoNotOptimize(parse.Sentences.data());
    }
    state.counters["phrases"] = static_cast<double>(parse.Sentences.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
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
BENCHMARK(BM_SplitClausePhrases20MB)
    ->ArgName("tables")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
