// Whole digit searches side by side. A six-digit problem with six equations
// and no solution: by digit prefix (what the program does), every candidate
// in turn through the converted equations and through TEval::Evaluate, and
// as two loops written by hand in C++ (counting up in place, and nested).
// A nine-digit problem with eight equations and no solution: by digit
// prefix and every candidate in turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "parse/USentences.h"
#include "parse/UStringList.h"
#include "search/USearch.h"

namespace {

// Of the 900,000 candidates 830,000 fail the first equation, 66,150 the
// second, 3,570 the third, 256 the fourth, 22 the fifth and 2 the sixth.
const std::vector<std::string> SixDigitEquations = {
    "AA = EE - 2 ",     "BB + CC = DD ", "FF = 2 * CC ", "AA + BB + CC + DD + EE + FF = 30 ",
    "DD / 2 = BB + 1 ", "EE * FF = 12 ",
};

// Every digit but the last is held by some relation to the ones before it,
// and the nine digits cannot add up to 100.
const std::vector<std::string> NineDigitEquations = {
    "BB = AA + 1 ",        "CC + DD = 12 ",
    "EE = (AA + CC) / 2 ", "FF <> EE ",
    "GG >= DD - BB ",      "HH > GG ",
    "II < HH - AA ",       "AA + BB + CC + DD + EE + FF + GG + HH + II = 100 ",
};

class TCountingClient : public TSearchClient {
public:
    int Lines = 0;
    void AppendLine(const std::string&) override { ++Lines; }
    bool EvalError(const TSideError& error) override { throw std::logic_error(error.Text); }
};

struct TBenchProblem {
    std::vector<TSentenceRec> Sentences;
    TStringList Names{true};
    std::vector<std::string> DigitVarNames = {"",   "AA", "BB", "CC", "DD",
                                              "EE", "FF", "GG", "HH", "II"};
    int DigitCount;
    TBenchProblem(const std::vector<std::string>& equations, int digitCount)
        : DigitCount(digitCount) {
        for (const std::string& text : equations) {
            Sentences.emplace_back().WorkText = text;
        }
        for (int k = 1; k <= digitCount; ++k) {
            Names.Add(DigitVarNames[static_cast<std::size_t>(k)]);
        }
    }
};

void RunSearch(benchmark::State& state, const std::vector<std::string>& equations, int digitCount,
               bool compiled, bool pruned) {
    const TBenchProblem problem(equations, digitCount);
    const TSearchRequest request{
        problem.Sentences, problem.Names, problem.DigitVarNames, digitCount, false,
        compiled,          pruned};
    for (auto _ : state) {
        TCountingClient client;
        if (RunDigitSearch(request, client).Solutions != 0 || client.Lines != 0) {
            state.SkipWithError("the benchmark problem must have no solution");
            return;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 9 *
                            IntPower(10, digitCount - 1));
}

void BM_SixDigitsPruned(benchmark::State& state) {
    RunSearch(state, SixDigitEquations, 6, true, true);
}
void BM_SixDigitsPlain(benchmark::State& state) {
    RunSearch(state, SixDigitEquations, 6, true, false);
}
void BM_SixDigitsInterpreted(benchmark::State& state) {
    RunSearch(state, SixDigitEquations, 6, false, false);
}
void BM_NineDigitsPruned(benchmark::State& state) {
    RunSearch(state, NineDigitEquations, 9, true, true);
}
void BM_NineDigitsPlain(benchmark::State& state) {
    RunSearch(state, NineDigitEquations, 9, true, false);
}

// The same six equations written out in float, over the same enumeration:
// digits counted up in place, checks stopping at the first unequal one.
void BM_SixDigitsHandCounting(benchmark::State& state) {
    for (auto _ : state) {
        std::array<float, 6> d = {1, 0, 0, 0, 0, 0};
        int solutions = 0;
        for (int left = 900000; left > 0; --left) {
            const float a = d[0], b = d[1], c = d[2], dd = d[3], e = d[4], f = d[5];
            if (a == e - 2.0f && b + c == dd && f == 2.0f * c && a + b + c + dd + e + f == 30.0f &&
                dd / 2.0f == b + 1.0f && e * f == 12.0f) {
                ++solutions;
            }
            if (left > 1) {
                int position = 5;
                while (d[position] == 9.0f) {
                    d[position] = 0.0f;
                    --position;
                }
                d[position] += 1.0f;
            }
        }
        if (solutions != 0) {
            state.SkipWithError("the benchmark problem must have no solution");
            return;
        }
        benchmark::DoNotOptimize(solutions);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 900000);
}

// The six equations in the innermost of six nested float loops, as one
// would write the search by hand; the compiler may hoist what it can.
void BM_SixDigitsHandNested(benchmark::State& state) {
    for (auto _ : state) {
        int solutions = 0;
        float first = 1.0f;
        benchmark::DoNotOptimize(first);
        for (float a = first; a <= 9.0f; a += 1.0f) {
            for (float b = 0.0f; b <= 9.0f; b += 1.0f) {
                for (float c = 0.0f; c <= 9.0f; c += 1.0f) {
                    for (float dd = 0.0f; dd <= 9.0f; dd += 1.0f) {
                        for (float e = 0.0f; e <= 9.0f; e += 1.0f) {
                            for (float f = 0.0f; f <= 9.0f; f += 1.0f) {
                                if (a == e - 2.0f && b + c == dd && f == 2.0f * c &&
                                    a + b + c + dd + e + f == 30.0f && dd / 2.0f == b + 1.0f &&
                                    e * f == 12.0f) {
                                    ++solutions;
                                }
                            }
                        }
                    }
                }
            }
        }
        if (solutions != 0) {
            state.SkipWithError("the benchmark problem must have no solution");
            return;
        }
        benchmark::DoNotOptimize(solutions);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 900000);
}

} // namespace

// On a shared machine the fastest repetition is the one least disturbed;
// run with --benchmark_repetitions=N --benchmark_enable_random_interleaving
// to compare them by it.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(BM_SixDigitsPruned)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SixDigitsPlain)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SixDigitsInterpreted)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SixDigitsHandCounting)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SixDigitsHandNested)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_NineDigitsPruned)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
// Nine hundred million candidates take seconds: one pass per repetition.
BENCHMARK(BM_NineDigitsPlain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_MAIN();
