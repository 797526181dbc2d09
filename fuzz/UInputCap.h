// What one fuzz input may cost. Under libFuzzer (TARNWICK_FUZZING) a harness
// reads only the head of its input, so that a run spends its time exploring
// many small inputs instead of a few huge ones; the replay program reads
// every committed input whole, so a large regression input keeps its meaning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct TInputCap {
    std::size_t Bytes = 0; // at most this many bytes
    std::size_t Lines = 0; // and at most this many lines; 0 for no line limit
};

inline std::string_view CappedInput(const std::uint8_t* data, std::size_t size, TInputCap cap) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
#ifdef TARNWICK_FUZZING
    input = input.substr(0, cap.Bytes);
    if (cap.Lines > 0) {
        std::size_t lines = 0;
        for (std::size_t i = 0; i < input.size(); ++i) {
            if (input[i] == '\n' && ++lines == cap.Lines) {
                return input.substr(0, i + 1);
            }
        }
    }
#else
    (void)cap;
#endif
    return input;
}
