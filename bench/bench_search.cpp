// A whole six-digit search with six equations and no solution, so that all
// 900,000 candidates are tried: through TEval::Evaluate at every candidate,
// through the converted equations, and as a loop written by hand in C++.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "parse/USentences.h"
#include "parse/UStringList.h"
#include "search/USearch.h"

namespace {

// Of the 900,000 candidates 830,000 fail the first equation, 66,150 the
// second, 3,570 the third, 256 the fourth, 22 the fifth and 2 the sixth.
const char* const Equations[] = {
    "AA = EE - 2 ",     "BB + CC = DD ", "FF = 2 * CC ", "AA + BB + CC + DD + EE + FF = 30 ",
    "DD / 2 = BB + 1 ", "EE * FF = 12 ",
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
    std::vector<std::string> DigitVarNames = {"", "AA", "BB", "CC", "DD", "EE", "FF"};
    TBenchProblem() {
        for (const char* text : Equations) {
            TSentenceRec record;
            record.WorkText = text;
            Sentences.push_back(record);
        }
        for (const char* name : {"AA", "BB", "CC", "DD", "EE", "FF"}) {
            Names.Add(name);
        }
    }
};

void RunSearch(benchmark::State& state, bool compiled) {
    const TBenchProblem problem;
    const TSearchRequest request{problem.Sentences, problem.Names, problem.DigitVarNames, 6, false,
                                 compiled,          false};
    for (auto _ : state) {
        TCountingClient client;
        if (RunDigitSearch(request, client).Solutions != 0 || client.Lines != 0) {
            state.SkipWithError("the benchmark problem must have no solution");
            return;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 900000);
}

void BM_SearchInterpreted(benchmark::State& state) {
    RunSearch(state, false);
}
void BM_SearchCompiled(benchmark::State& state) {
    RunSearch(state, true);
}

// The same six equations written out in float, over the same enumeration:
// digits counted up in place, checks stopping at the first unequal one.
void BM_SearchHandWritten(benchmark::State& state) {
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
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 900000);
}

} // namespace

// On a shared machine the fastest repetition is the one least disturbed;
// run with --benchmark_repetitions=N --benchmark_enable_random_interleaving
// to compare the three by it.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(BM_SearchInterpreted)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SearchCompiled)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SearchHandWritten)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK_MAIN();
