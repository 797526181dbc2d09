// The benchmark problems, each as the English a user writes and as the loop
// one would write by hand for it in C++: digits fixed from the first, each
// clause checked as soon as the digits it reads are fixed. The whole-process
// and search benchmarks run both; bench_handloop runs the loops as a program.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace HandLoops {

using TDigits = std::array<int, 9>;
// Whether the digits fixed so far (positions 0 to fixed - 1) pass the
// clauses that read only them.
using TCheck = bool (*)(const TDigits& d, int fixed);

struct TCase {
    const char* Name;
    int Digits;
    std::string Text;
    TCheck Check;
};

// A chain falling by one from the first digit, and the digit sum of
// 9, 8, 7, ...: found once the first digit reaches 9.
inline bool Chain(const TDigits& d, int fixed, int digits) {
    const int p = fixed - 1;
    if (p > 0 && d[p] + 1 != d[p - 1]) {
        return false;
    }
    if (fixed == digits) {
        int sum = 0;
        for (int i = 0; i < digits; ++i) {
            sum += d[i];
        }
        return sum == digits * (19 - digits) / 2;
    }
    return true;
}

template <int N> bool ChainOf(const TDigits& d, int fixed) {
    return Chain(d, fixed, N);
}

inline std::string ChainText(int digits) {
    static const char* const ordinals[] = {"first", "second",  "third",  "fourth", "fifth",
                                           "sixth", "seventh", "eighth", "ninth"};
    std::string text = "Find a " + std::to_string(digits) + "-digit number.";
    for (int p = 1; p < digits; ++p) {
        text += std::string(" The ") + ordinals[p] + " digit is one less than the " +
                ordinals[p - 1] + " digit.";
    }
    return text + " The digits add up to " + std::to_string(digits * (19 - digits) / 2) + ".\n";
}

// All nine digits different and all odd: there are only five odd digits.
inline bool DifferentAndOdd(const TDigits& d, int fixed) {
    const int p = fixed - 1;
    if (d[p] % 2 == 0) {
        return false;
    }
    for (int i = 0; i < p; ++i) {
        if (d[i] == d[p]) {
            return false;
        }
    }
    return true;
}

// The last three digits add up to 26 and are each 9: never.
inline bool LastThree(const TDigits& d, int fixed) {
    if (fixed >= 7 && d[fixed - 1] != 9) {
        return false;
    }
    return fixed < 9 || d[6] + d[7] + d[8] == 26;
}

// Nine digits adding up to 85: at most 81, but the loop learns it at the end.
inline bool Sum85(const TDigits& d, int fixed) {
    if (fixed < 9) {
        return true;
    }
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        sum += d[i];
    }
    return sum == 85;
}

inline const std::vector<TCase>& Cases() {
    static const std::vector<TCase> cases = {
        {"chain3", 3, ChainText(3), ChainOf<3>},
        {"chain4", 4, ChainText(4), ChainOf<4>},
        {"chain5", 5, ChainText(5), ChainOf<5>},
        {"chain6", 6, ChainText(6), ChainOf<6>},
        {"chain7", 7, ChainText(7), ChainOf<7>},
        {"chain8", 8, ChainText(8), ChainOf<8>},
        {"chain9", 9, ChainText(9), ChainOf<9>},
        {"different-odd9", 9,
         "Find a nine-digit number. All the digits are different. The digits are all odd.\n",
         DifferentAndOdd},
        {"last-three9", 9,
         "Find a nine-digit number. The seventh digit is 9. The eighth digit is 9. The ninth "
         "digit is 9. The last three digits sum to 26.\n",
         LastThree},
        {"sum85-9", 9, "Find a nine-digit number. The digits add up to 85.\n", Sum85},
    };
    return cases;
}

// The first number the loop finds, or -1 for none.
inline std::int64_t FirstSolution(const TCase& c) {
    TDigits d{};
    std::int64_t found = -1;
    // Nested loops, one per digit, as a recursion over the positions.
    auto descend = [&](auto& self, int position) -> bool {
        for (int digit = position == 0 ? 1 : 0; digit <= 9; ++digit) {
            d[static_cast<std::size_t>(position)] = digit;
            if (!c.Check(d, position + 1)) {
                continue;
            }
            if (position + 1 == c.Digits) {
                found = 0;
                for (int i = 0; i < c.Digits; ++i) {
                    found = found * 10 + d[static_cast<std::size_t>(i)];
                }
                return true;
            }
            if (self(self, position + 1)) {
                return true;
            }
        }
        return false;
    };
    descend(descend, 0);
    return found;
}

} // namespace HandLoops
