// Tarnwick side by side with what one would write by hand, measured in one
// run and printed as ratios at the end:
// - whole process: tarnwick-cli solve on each problem against bench_handloop,
//   the nested loop with early checks as a program of its own;
// - search alone: the form's search of the parsed problem against the same
//   loop in this process;
// - start-up: tarnwick-cli --version against a C++ program that prints and
//   exits;
// - a nine-digit problem with a clause over all digits, one whose clauses
//   read only its last three digits and one whose digits must add up to 85,
//   each against the plain nine-digit problem, whole process;
// - a backtest of 1,000 files on one worker and on eight.
// Run with --benchmark_repetitions=N to take the fastest of N.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "UHandLoops.h"
#include "UQuietHost.h"
#include "commands/UForm1.h"

extern char** environ;

namespace {

std::string Dir; // the problem files, and the backtest folder under it

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ProblemPath(const HandLoops::TCase& c) {
    return Dir + "/" + c.Name + ".txt";
}

// Runs a program with its output thrown away and waits for it.
void Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot run " + args[0]);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
}

void ProcessCli(benchmark::State& state, const HandLoops::TCase* c) {
    for (auto _ : state) {
        Spawn({TARNWICK_CLI, "solve", ProblemPath(*c), "--quiet"});
    }
}

void ProcessHand(benchmark::State& state, const HandLoops::TCase* c) {
    for (auto _ : state) {
        Spawn({BENCH_HANDLOOP, c->Name});
    }
}

void SearchOurs(benchmark::State& state, const HandLoops::TCase* c) {
    TQuietHost host;
    TForm1 form(host, std::filesystem::path(TARNWICK_CLI).parent_path().string());
    form.FormCreate();
    form.LoadProblem(ProblemPath(*c));
    form.BatchMode = true;
    form.ParseProblem();
    for (auto _ : state) {
        form.SentenceDisplayMemo.Lines.clear();
        benchmark::DoNotOptimize(form.SearchSolutions());
    }
}

void SearchHand(benchmark::State& state, const HandLoops::TCase* c) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(HandLoops::FirstSolution(*c));
    }
}

void Version(benchmark::State& state) {
    for (auto _ : state) {
        Spawn({TARNWICK_CLI, "--version"});
    }
}

void Hello(benchmark::State& state) {
    for (auto _ : state) {
        Spawn({BENCH_HELLO});
    }
}

void Backtest(benchmark::State& state, int workers) {
    TQuietHost host;
    TForm1 form(host, Dir + "/backtest");
    form.FormCreate();
    form.BacktestWorkers = workers;
    for (auto _ : state) {
        benchmark::DoNotOptimize(form.BacktestBtnClick());
    }
}

// The fastest time of each benchmark, in seconds.
class TFastestReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Fastest;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.function_name;
            const auto at = Fastest.find(name);
            Fastest[name] = at == Fastest.end() ? seconds : std::min(at->second, seconds);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrepareFiles() {
    char pattern[] = "/tmp/tarnwick-bench-XXXXXX";
    Dir = mkdtemp(pattern);
    for (const HandLoops::TCase& c : HandLoops::Cases()) {
        WriteFile(ProblemPath(c), c.Text);
    }
    // A thousand files: the shipped samples over and over, with the tables.
    const std::filesystem::path data = TARNWICK_SOURCE_DIR "/data";
    const std::string folder = Dir + "/backtest";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(data / "DigitProblemTables.ini", folder + "/DigitProblemTables.ini");
    std::vector<std::filesystem::path> samples;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().extension() == ".txt") {
            samples.push_back(entry.path());
        }
    }
    std::sort(samples.begin(), samples.end());
    for (int i = 0; i < 1000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/p%04d.txt", i);
        std::filesystem::copy_file(samples[static_cast<std::size_t>(i) % samples.size()],
                                   folder + name);
    }
}

} // namespace

int main(int argc, char** argv) {
    PrepareFiles();
    std::vector<std::pair<std::string, std::string>> ratios;
    for (const HandLoops::TCase& c : HandLoops::Cases()) {
        const std::string name = c.Name;
        benchmark::RegisterBenchmark(("process/cli/" + name).c_str(), ProcessCli, &c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("process/hand/" + name).c_str(), ProcessHand, &c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("search/ours/" + name).c_str(), SearchOurs, &c)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("search/hand/" + name).c_str(), SearchHand, &c)
            ->Unit(benchmark::kMicrosecond);
        ratios.emplace_back("process/cli/" + name, "process/hand/" + name);
        ratios.emplace_back("search/ours/" + name, "search/hand/" + name);
    }
    for (const char* nine : {"different-odd9", "last-three9", "sum85-9"}) {
        ratios.emplace_back(std::string("process/cli/") + nine, "process/cli/chain9");
    }
    benchmark::RegisterBenchmark("start/version", Version)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("start/hello", Hello)->Unit(benchmark::kMillisecond);
    ratios.emplace_back("start/version", "start/hello");
    benchmark::RegisterBenchmark("backtest1000/1", Backtest, 1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("backtest1000/8", Backtest, 8)->Unit(benchmark::kMillisecond);
    ratios.emplace_back("backtest1000/1", "backtest1000/8");

    benchmark::Initialize(&argc, argv);
    TFastestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nSide by side (fastest run each; ratio = first / second):\n");
    for (const auto& [first, second] : ratios) {
        const auto a = reporter.Fastest.find(first);
        const auto b = reporter.Fastest.find(second);
        if (a != reporter.Fastest.end() && b != reporter.Fastest.end() && b->second > 0) {
            std::printf("  %-28s / %-28s %8.2f\n", first.c_str(), second.c_str(),
                        a->second / b->second);
        }
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(Dir);
    return 0;
}
