// Evaluate, which converts its text at every call, against the compiled form on
// the same equation side and the same values, side by side in one run.
#include "eval/UCompiledExpr.h"
#include "eval/UPrimeTable.h"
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

// Long sides, as table values can grow a phrase: converting one must take time in
// proportion to its length. Each shape at 1 MiB and at its full size shows it.
std::string NestedParentheses(std::size_t bytes) {
    return std::string(bytes / 2, '(') + "AA" + std::string(bytes / 2, ')');
}
std::string ParenthesisPairs(std::size_t bytes) {
    std::string side;
    side.reserve(bytes);
    while (side.size() + 2 <= bytes) {
        side += "()";
    }
    return side;
}
std::string Operands(std::size_t count) {
    std::string side = "AA";
    side.reserve(3 * count);
    for (std::size_t i = 1; i < count; ++i) {
        side += "+BB";
    }
    return side;
}

void BM_ConvertLong(benchmark::State& state, const std::string& side) {
    TEval eval = MakeEval();
    for (auto _ : state) {
        float value = 0.0f;
        benchmark::DoNotOptimize(eval.Evaluate(side, value));
    }
    state.counters["MiB"] = static_cast<double>(side.size()) / (1 << 20);
}

constexpr std::size_t MiB = std::size_t{1} << 20;

// What the first prime test of a five-digit number costs: building the sieve.
void BM_FirstPrimeTest(benchmark::State& state) {
    for (auto _ : state) {
        const TPrimeTable table;
        benchmark::DoNotOptimize(table.IsPrime(99991));
    }
}

// A prime test of a nine-digit number, past the sieve.
void BM_PrimeNineDigits(benchmark::State& state) {
    const TPrimeTable& table = TPrimeTable::Get();
    std::uint64_t n = 100000001;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.IsPrime(n));
        n = n >= 999999999 ? 100000001 : n + 2;
    }
}

// A prime test as the search makes it, for each candidate.
void BM_PrimeOfCandidate(benchmark::State& state) {
    TEval eval = MakeEval();
    const TCompiledExpr compiled(eval, "#prime(#num(AA,BB,CC,DD,EE))");
    std::vector<float> values(eval.Variables.size());
    unsigned candidate = 10000;
    for (auto _ : state) {
        SetDigits(values, candidate);
        candidate = candidate == 99999 ? 10000 : candidate + 1;
        float value = 0.0f;
        benchmark::DoNotOptimize(compiled.Evaluate(values.data(), value));
        benchmark::DoNotOptimize(value);
    }
}

} // namespace

BENCHMARK(BM_FirstPrimeTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimeNineDigits);
BENCHMARK(BM_PrimeOfCandidate);

BENCHMARK_CAPTURE(BM_ConvertLong, nested_1MiB, NestedParentheses(MiB))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertLong, nested_16MiB, NestedParentheses(16 * MiB))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertLong, pairs_1MiB, ParenthesisPairs(MiB))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertLong, pairs_16MiB, ParenthesisPairs(16 * MiB))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertLong, operands_1MiB, Operands(MiB / 3))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertLong, operands_1M, Operands(1000000))->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Evaluate, typical, TypicalSide);
BENCHMARK_CAPTURE(BM_Compiled, typical, TypicalSide);
BENCHMARK_CAPTURE(BM_Evaluate, short, ShortSide);
BENCHMARK_CAPTURE(BM_Compiled, short, ShortSide);
BENCHMARK(BM_SetDigitsOnly);

BENCHMARK_MAIN();
