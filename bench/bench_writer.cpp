// Writing a puzzle: a nine-digit one at each level, and a three-digit one
// beside it, each timed from the number to the proved text.
#include <benchmark/benchmark.h>

#include "commands/UForm1.h"
#include "commands/USilentHost.h"
#include "commands/UPuzzleWriter.h"

namespace {
const TParseState& ShippedTables() {
    static TSilentHost host;
    static TForm1 form(host, std::string(TARNWICK_SOURCE_DIR) + "/data/");
    static const bool loaded = form.LoadTables(form.ProgramDir() + "DigitProblemTables.ini");
    (void)loaded;
    return form;
}

void BM_WritePuzzle(benchmark::State& state, const char* number) {
    const TParseState& tables = ShippedTables();
    const TPuzzleLevel level = static_cast<TPuzzleLevel>(state.range(0));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const TWrittenPuzzle puzzle = WritePuzzle(tables, {number, level, seed++, 0});
        if (puzzle.Text.empty()) {
            state.SkipWithError(puzzle.Error.c_str());
            return;
        }
        benchmark::DoNotOptimize(puzzle.Text.data());
    }
}
} // namespace

BENCHMARK_CAPTURE(BM_WritePuzzle, nine_digits, "384917265")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WritePuzzle, three_digits, "384")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
