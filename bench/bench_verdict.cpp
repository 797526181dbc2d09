// What the verdict costs, side by side on the shipped samples: the search
// that ends with its first solution against the one that looks on past it
// for another (as "Solve it" with "Stop search at first solution" does), and
// a whole parse pass against the judging of its phrases within it.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UQuietHost.h"
#include "commands/UForm1.h"
#include "commands/UPhraseVerdict.h"
#include "search/USearch.h"

namespace {

// Parses fifteen sample problems into forms on first use and runs four timings over that one
// shared set. The search and judging timings build a request from the sentences, names and digit
// count that ParseProblem left in each form, while the parse timing calls ParseProblem again on
// the same forms. One iteration covers the whole set, so a reported time is for all the samples
// together and not for one problem.
class TCountingClient : public TSearchClient {
public:
    int Lines = 0;
    // The text is dropped and only counted, so storing output adds nothing to the measured search.
    void AppendLine(const std::string&) override { ++Lines; }
    bool EvalError(const TSideError&) override { return false; }
};

// Every sample, parsed once.
struct TSamples {
    // Declared ahead of Forms because members are destroyed in reverse order: the forms, built on
    // this host, must go before it does.
    TQuietHost Host;
    std::vector<std::unique_ptr<TForm1>> Forms;
    TSamples() {
        const std::string dir = std::string(TARNWICK_SOURCE_DIR) + "/data/";
        // Numbers below ten get a leading zero: 7 gives Problem07.txt and 12 gives Problem12.txt.
        for (int i = 0; i <= 14; ++i) {
            auto form = std::make_unique<TForm1>(Host, dir);
            form->TablesLoaded = form->LoadTables(dir + "DigitProblemTables.ini");
            form->LoadProblem(dir + "Problem" + (i < 10 ? "0" : "") + std::to_string(i) + ".txt");
            form->BatchMode = true;
            form->ParseProblem();
            Forms.push_back(std::move(form));
        }
    }
};

const TSamples& Samples() {
    // Built on the first call. The benchmarks call Samples before their timing loops, so loading
    // and the first parse stay out of the figures.
    static const TSamples samples;
    return samples;
}

void SearchFirst(benchmark::State& state, int lookPast) {
    const TSamples& samples = Samples();
    for (auto _ : state) {
        for (const auto& form : samples.Forms) {
            TCountingClient client;
            TSearchRequest request{form->Sentences,
                                   form->ProblemNames,
                                   form->DigitVarNames,
                                   form->DigitCount,
                                   true,
                                   true};
            request.LookPast = lookPast;
            benchmark::DoNotOptimize(RunDigitSearch(request, client).Solutions);
        }
    }
}

void BM_FirstSolutionOnly(benchmark::State& state) {
    SearchFirst(state, 0);
}
void BM_FirstSolutionThenLookPast(benchmark::State& state) {
    SearchFirst(state, 1);
}

void BM_ParsePass(benchmark::State& state) {
    const TSamples& samples = Samples();
    for (auto _ : state) {
        for (const auto& form : samples.Forms) {
            // The const on samples stops at the unique_ptr, so this works on the shared forms
            // themselves. What it leaves in them is what later benchmarks measure.
            benchmark::DoNotOptimize(form->ParseProblem());
        }
    }
}

void BM_JudgePhrases(benchmark::State& state) {
    const TSamples& samples = Samples();
    std::vector<TPhraseStage> built;
    for (auto _ : state) {
        for (const auto& form : samples.Forms) {
            // Refilled for each form, because the list needs exactly one stage per sentence and
            // the forms may differ in length. Keeping the vector outside the loop lets its memory
            // be reused.
            built.assign(form->Sentences.size(), TPhraseStage::Built);
            const TSearchRequest request{form->Sentences,
                                         form->ProblemNames,
                                         form->DigitVarNames,
                                         form->DigitCount,
                                         true,
                                         true};
            benchmark::DoNotOptimize(JudgePhrases(request, built));
        }
    }
}

} // namespace

BENCHMARK(BM_FirstSolutionOnly);
BENCHMARK(BM_FirstSolutionThenLookPast);
BENCHMARK(BM_ParsePass);
BENCHMARK(BM_JudgePhrases);
BENCHMARK_MAIN();
