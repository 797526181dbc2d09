// When a long piece of work next tells how far it got: by the time spent,
// not by the work done, so that the window answers however much one step
// of the work costs.
#pragma once

#include <chrono>
#include <cstdint>

// How long work may run between two progress reports.
inline constexpr std::chrono::milliseconds ProgressEvery{50};

class TProgressClock {
public:
    explicit TProgressClock(std::chrono::steady_clock::duration every = ProgressEvery)
        : Every(every), Next(std::chrono::steady_clock::now() + every) {}

    // Called once per step of the work; true when a report is due. The
    // clock is read only every few steps: a step may cost nanoseconds, and
    // even the costliest steps within the limits take a few milliseconds,
    // so a handful of them never holds a report back for long.
    bool Due() {
        if ((++Steps & (StepsPerReading - 1)) != 0) [[likely]] {
            return false;
        }
        return DueNow();
    }

    // Reads the clock at once: for steps that are each known to be long.
    bool DueNow() {
        const auto now = std::chrono::steady_clock::now();
        if (now < Next) {
            return false;
        }
        Next = now + Every;
        return true;
    }

private:
    static constexpr std::uint32_t StepsPerReading = 8;
    std::chrono::steady_clock::duration Every;
    std::chrono::steady_clock::time_point Next;
    std::uint32_t Steps = 0;
};
