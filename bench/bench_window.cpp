// Opening the window on a hostile Problem00.txt, beside opening it on the
// first sample: one 1 MiB line without a blank, 524,000 phrases on one
// line, and 524,000 short lines. Each run creates the window (which loads
// the problem), shows it and lets it paint once. Runs on the offscreen
// platform unless QT_QPA_PLATFORM names another (xcb under Xvfb, say).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>

#include "gui/UMainWindow.h"

namespace {
// A program directory holding the shipped tables and the given problem.
std::string ProgramDirWith(const std::string& name, const std::string& problem) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(TARNWICK_SOURCE_DIR "/data/DigitProblemTables.ini",
                               dir / "DigitProblemTables.ini",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "Problem00.txt", std::ios::binary) << problem;
    return dir.string();
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

void OpenWindow(benchmark::State& state, const std::string& dir) {
    for (auto _ : state) {
        TMainWindow window(dir);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Form().problem.Lines.size());
    }
}

void BM_OpenFirstSample(benchmark::State& state) {
    std::ifstream sample(TARNWICK_SOURCE_DIR "/data/Problem00.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(sample)),
                           std::istreambuf_iterator<char>());
    OpenWindow(state, ProgramDirWith("tarnwick-bench-window-sample", text));
}
void BM_OpenOneMiBLine(benchmark::State& state) {
    OpenWindow(state, ProgramDirWith("tarnwick-bench-window-line", std::string(1u << 20, 'x')));
}
void BM_Open524000Phrases(benchmark::State& state) {
    OpenWindow(state, ProgramDirWith("tarnwick-bench-window-phrases", Repeated("a,", 524000)));
}
void BM_Open524000Lines(benchmark::State& state) {
    OpenWindow(state, ProgramDirWith("tarnwick-bench-window-lines", Repeated("a\n", 524000)));
}
} // namespace

BENCHMARK(BM_OpenFirstSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOneMiBLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Open524000Phrases)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Open524000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QApplication::setFont(WindowFont());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
