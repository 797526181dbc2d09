// Evaluate, which converts its text at every call, against the compiled form on
// the same equation side and the same values, side by side in one run.
#include "eval/UCompiledExpr.h"
#include "eval/UTEval.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::string TypicalSide = "(AA+BB)*2-CC/4";
const std::string ShortSide = "EE-2";

TEval MakeEval() {
    TEval eval;
    const char* names[] = {"AA", "BB", "CC", "DD", "EE"};
    for (const char* name : names) {
        eval.SetVariable(name, 0.0f);
    }
    return eval;
}

// The values change at every evaluation, as they do for the candidates of a search.
void SetDigits(std::vector<float>& values, unsigned candidate) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[values.size() - 1 - i] = static_cast<float>(candidate % 10);
        candidate /= 10;
    }
}

void BM_Evaluate(benchmark::State& state, const std::string& side) {
    TEval eval = MakeEval();
    std::vector<float> values(eval.Variables.size());
    unsigned candidate = 10000;
    for (auto _ : state) {
        SetDigits(values, candidate++);
        for (std::size_t i = 0; i < values.size(); ++i) {
            eval.Variables[i].Value = values[i];
        }
        float value = 0.0f;
        benchmark::DoNotOptimize(eval.Evaluate(side, value));
        benchmark::DoNotOptimize(value);
    }
}

void BM_Compiled(benchmark::State& state, const std::string& side) {
    TEval eval = MakeEval();
    const TCompiledExpr compiled(eval, side);
    std::vector<float> values(eval.Variables.size());
    unsigned candidate = 10000;
    for (auto _ : state) {
        SetDigits(values, candidate++);
        float value = 0.0f;
        benchmark::DoNotOptimize(compiled.Evaluate(values.data(), value));
        benchmark::DoNotOptimize(value);
    }
}

// The cost of changing the values alone, to read the two figures above against.
void BM_SetDigitsOnly(benchmark::State& state) {
    std::vector<float> values(5);
    unsigned candidate = 10000;
    for (auto _ : state) {
        SetDigits(values, candidate++);
        benchmark::DoNotOptimize(values.data());
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_Evaluate, typical, TypicalSide);
BENCHMARK_CAPTURE(BM_Compiled, typical, TypicalSide);
BENCHMARK_CAPTURE(BM_Evaluate, short, ShortSide);
BENCHMARK_CAPTURE(BM_Compiled, short, ShortSide);
BENCHMARK(BM_SetDigitsOnly);

BENCHMARK_MAIN();
