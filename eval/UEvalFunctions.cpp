// The evaluator's functions. Both evaluation paths call these, so a value and a
// fault come out the same whichever path computed them.
#include "eval/UEvalFunctions.h"

#include "eval/UEvalArith.h"
#include "eval/UPrimeTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace {

const TFunctionInfo Functions[] = {
    {TFunction::Mod, "mod", 2, false},
    {TFunction::Lt, "lt", 2, false},
    {TFunction::Gt, "gt", 2, false},
    {TFunction::Le, "le", 2, false},
    {TFunction::Ge, "ge", 2, false},
    {TFunction::Eq, "eq", 2, false},
    {TFunction::Ne, "ne", 2, false},
    {TFunction::Not, "not", 1, false},
    {TFunction::All, "all", 1, true},
    {TFunction::Any, "any", 1, true},
    {TFunction::NoneOf, "none", 1, true},
    {TFunction::Count, "count", 1, true},
    {TFunction::Sum, "sum", 1, true},
    {TFunction::Min, "min", 1, true},
    {TFunction::Max, "max", 1, true},
    {TFunction::AllDiff, "alldiff", 1, true},
    {TFunction::Distinct, "distinct", 1, true},
    {TFunction::Inc, "inc", 1, true},
    {TFunction::Dec, "dec", 1, true},
    {TFunction::NonDec, "nondec", 1, true},
    {TFunction::NonInc, "noninc", 1, true},
    {TFunction::Num, "num", 1, true},
    {TFunction::DivBy, "divby", 2, true},
    {TFunction::Prime, "prime", 1, false},
    {TFunction::Square, "square", 1, false},
    {TFunction::Palin, "palin", 1, true},
    {TFunction::Anagram, "anagram", 2, false},
    {TFunction::Placed, "placed", 2, true},
    {TFunction::Misplaced, "misplaced", 2, true},
    {TFunction::Cube, "cube", 1, false},
    {TFunction::Perm, "perm", 2, true},
};

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

float Truth(bool holds) {
    return holds ? 1.0f : 0.0f;
}

bool IsWhole(float x) {
    return std::trunc(x) == x;
}

bool IsDigitValue(float x) {
    return x >= 0.0f && x <= 9.0f && IsWhole(x);
}

bool AllDigits(const float* args, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsDigitValue(args[i])) {
            return false;
        }
    }
    return true;
}

// Holds when every neighbouring pair, left to right, stands in the relation.
template <class TRelation> float Ordered(const float* args, std::size_t count, TRelation holds) {
    for (std::size_t i = 1; i < count; ++i) {
        if (!holds(args[i - 1], args[i])) {
            return 0.0f;
        }
    }
    return 1.0f;
}

// The number whose decimal digits are the arguments, most significant first.
float Number(const float* args, std::size_t count) {
    if (!AllDigits(args, count)) {
        float value = args[0];
        for (std::size_t i = 1; i < count; ++i) {
            value = EvalArith::Add(EvalArith::Multiply(value, 10.0f), args[i]);
        }
        return value;
    }
    if (count <= 18) {
        std::int64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            value = value * 10 + static_cast<std::int64_t>(args[i]);
        }
        return static_cast<float>(value); // one rounding, to nearest
    }
    // Too long for 64 bits: the digits as text, read with one rounding.
    std::string text(count, '0');
    for (std::size_t i = 0; i < count; ++i) {
        text[i] = static_cast<char>('0' + static_cast<int>(args[i]));
    }
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        EvalArith::RaiseOverflow();
    }
    return value;
}

using TWide = unsigned __int128;

// (a + b) mod m for a, b below m, without passing 2^128.
TWide AddMod(TWide a, TWide b, TWide m) {
    return a >= m - b ? a - (m - b) : a + b;
}

// Whether the number whose digits are digits[0..count) is a multiple of m.
bool DigitsDivisibleBy(const float* digits, std::size_t count, float m) {
    // Every whole binary32 value fits 128 bits exactly.
    const TWide modulus = static_cast<TWide>(std::fabs(m));
    if (modulus <= 0xFFFFFFFFu) {
        const auto small = static_cast<std::uint64_t>(modulus);
        std::uint64_t rest = 0;
        for (std::size_t i = 0; i < count; ++i) {
            rest = (rest * 10 + static_cast<std::uint64_t>(digits[i])) % small;
        }
        return rest == 0;
    }
    TWide rest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const TWide twice = AddMod(rest, rest, modulus);
        const TWide eightTimes =
            AddMod(AddMod(twice, twice, modulus), AddMod(twice, twice, modulus), modulus);
        rest = AddMod(AddMod(eightTimes, twice, modulus), static_cast<TWide>(digits[i]) % modulus,
                      modulus);
    }
    return rest == 0;
}

bool IsPrimeValue(float x) {
    if (!IsWhole(x) || x < 2.0f) {
        return false;
    }
    // From 2^24 on, every binary32 value is a multiple of 2.
    if (x >= 16777216.0f) {
        return false;
    }
    return TPrimeTable::Get().IsPrime(static_cast<std::uint64_t>(x));
}

bool IsSquareNumber(std::uint64_t n) {
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
    while (root > 0 && root > n / root) {
        --root;
    }
    while (root + 1 <= n / (root + 1)) {
        ++root;
    }
    return root * root == n;
}

bool IsSquareValue(float x) {
    if (!IsWhole(x) || x < 0.0f) {
        return false;
    }
    const TWide n = static_cast<TWide>(x);
    TWide root = static_cast<TWide>(std::sqrt(static_cast<long double>(x)));
    while (root > 0 && root > n / root) {
        --root;
    }
    while (root + 1 <= n / (root + 1)) {
        ++root;
    }
    return root * root == n;
}

// Whether x and y are whole numbers from 0 to 2^24 written with the same
// digits, each as often: one is the other's digits in some order. Past 2^24
// a binary32 value may be a rounded one whose digits say nothing, so the
// answer there is no.
bool AnagramValue(float x, float y) {
    const auto counted = [](float v, std::array<int, 10>& counts) {
        if (!IsWhole(v) || v < 0.0f || v > 16777216.0f) {
            return false;
        }
        auto n = static_cast<std::uint32_t>(v);
        do {
            ++counts[n % 10];
            n /= 10;
        } while (n != 0);
        return true;
    };
    std::array<int, 10> a{};
    std::array<int, 10> b{};
    return counted(x, a) && counted(y, b) && a == b;
}

// Whether a function compares two halves of its arguments.
bool TakesTwoHalves(TFunction function) {
    return function == TFunction::Placed || function == TFunction::Misplaced ||
           function == TFunction::Perm;
}

// Of the first half (the number's digits) and the second (the code's), how many
// stand in their place, and how many values the halves share in all, each
// value as often as both hold it.
float PlacedOrMisplaced(TFunction function, const float* args, std::size_t count) {
    const std::size_t half = count / 2;
    const float* digits = args;
    const float* code = args + half;
    std::size_t placed = 0;
    for (std::size_t i = 0; i < half; ++i) {
        placed += digits[i] == code[i];
    }
    if (function == TFunction::Placed) {
        return static_cast<float>(placed);
    }
    // Each value of the code takes one equal digit not taken yet; a pairing
    // of the places that match is among the largest, so the shared count
    // less those places is what is right but out of place.
    std::array<bool, 64> room{};
    std::vector<bool> more; // only for a list no expression can hold
    if (half > room.size()) {
        more.assign(half, false);
    }
    const auto isTaken = [&](std::size_t i) { return more.empty() ? room[i] : more[i]; };
    const auto take = [&](std::size_t i) {
        if (more.empty()) {
            room[i] = true;
        } else {
            more[i] = true;
        }
    };
    std::size_t shared = 0;
    for (std::size_t j = 0; j < half; ++j) {
        for (std::size_t i = 0; i < half; ++i) {
            if (!isTaken(i) && digits[i] == code[j]) {
                take(i);
                ++shared;
                break;
            }
        }
    }
    return static_cast<float>(shared - placed);
}

// Whether n is the cube of a whole number.
bool IsCubeNumber(TWide n) {
    // The largest root whose cube fits 128 bits: 2^(128/3) rounded down.
    const TWide largestRoot = 6981463658331;
    auto cubed = [](TWide r) { return r * r * r; };
    auto root = static_cast<TWide>(std::cbrt(static_cast<long double>(n)));
    root = std::min(root, largestRoot);
    while (root > 0 && cubed(root) > n) {
        --root;
    }
    while (root < largestRoot && cubed(root + 1) <= n) {
        ++root;
    }
    return cubed(root) == n;
}

bool IsCubeValue(float x) {
    // Every whole binary32 value fits 128 bits exactly.
    if (!IsWhole(x) || x < 0.0f) {
        return false;
    }
    return IsCubeNumber(static_cast<TWide>(x));
}

// Whether the second half of the arguments is the first half in some order;
// never for an odd count, nor where a value is not a number.
bool HalvesRearranged(const float* args, std::size_t count) {
    if (count % 2 != 0) {
        return false;
    }
    const std::size_t half = count / 2;
    std::array<float, 32> firstRoom{};
    std::array<float, 32> secondRoom{};
    std::vector<float> firstMore; // only for a list no expression can hold
    std::vector<float> secondMore;
    float* first = firstRoom.data();
    float* second = secondRoom.data();
    if (half > firstRoom.size()) {
        firstMore.assign(args, args + half);
        secondMore.assign(args + half, args + count);
        first = firstMore.data();
        second = secondMore.data();
    } else {
        std::copy(args, args + half, first);
        std::copy(args + half, args + count, second);
    }
    for (std::size_t i = 0; i < half; ++i) {
        if (std::isnan(first[i]) || std::isnan(second[i])) {
            return false;
        }
    }
    std::sort(first, first + half);
    std::sort(second, second + half);
    return std::equal(first, first + half, second);
}

} // namespace

const TFunctionInfo* FindFunction(std::string_view name) {
    for (const TFunctionInfo& info : Functions) {
        const std::string_view known = info.Name;
        if (known.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            same = LowerAscii(name[i]) == known[i];
        }
        if (same) {
            return &info;
        }
    }
    return nullptr;
}

std::string ArgumentCountError(const TFunctionInfo& info, const std::string& written,
                               std::size_t count) {
    if (TakesTwoHalves(info.Function) && count >= info.Arguments && count % 2 != 0) {
        return "Function " + written + " needs an even number of arguments";
    }
    if (info.AtLeast ? count >= info.Arguments : count == info.Arguments) {
        return {};
    }
    return "Function " + written + " needs " + (info.AtLeast ? "at least " : "") +
           std::to_string(info.Arguments) + (info.Arguments == 1 ? " argument" : " arguments");
}

float CallFunction(TFunction function, const float* args, std::size_t count) {
    switch (function) {
    case TFunction::Mod:
        if (args[1] == 0.0f) {
            throw TEvalMathError(TEvalMathError::InvalidOperation);
        }
        return std::fmod(args[0], args[1]);
    case TFunction::Lt:
        return Truth(args[0] < args[1]);
    case TFunction::Gt:
        return Truth(args[0] > args[1]);
    case TFunction::Le:
        return Truth(args[0] <= args[1]);
    case TFunction::Ge:
        return Truth(args[0] >= args[1]);
    case TFunction::Eq:
        return Truth(args[0] == args[1]);
    case TFunction::Ne:
        return Truth(args[0] != args[1]);
    case TFunction::Not:
        return Truth(args[0] == 0.0f);
    case TFunction::All:
    case TFunction::Any:
    case TFunction::NoneOf:
    case TFunction::Count: {
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < count; ++i) {
            nonZero += args[i] != 0.0f;
        }
        if (function == TFunction::All) {
            return Truth(nonZero == count);
        }
        if (function == TFunction::Any) {
            return Truth(nonZero > 0);
        }
        if (function == TFunction::NoneOf) {
            return Truth(nonZero == 0);
        }
        return static_cast<float>(nonZero);
    }
    case TFunction::Sum: {
        float sum = args[0];
        for (std::size_t i = 1; i < count; ++i) {
            sum = EvalArith::Add(sum, args[i]);
        }
        return sum;
    }
    case TFunction::Min:
    case TFunction::Max: {
        float best = args[0];
        for (std::size_t i = 1; i < count; ++i) {
            if (function == TFunction::Min ? args[i] < best : args[i] > best) {
                best = args[i];
            }
        }
        return best;
    }
    case TFunction::AllDiff:
    case TFunction::Distinct: {
        std::size_t different = 0;
        for (std::size_t i = 0; i < count; ++i) {
            bool seen = false;
            for (std::size_t j = 0; j < i && !seen; ++j) {
                seen = args[j] == args[i];
            }
            different += !seen;
        }
        return function == TFunction::AllDiff ? Truth(different == count)
                                              : static_cast<float>(different);
    }
    case TFunction::Inc:
        return Ordered(args, count, [](float a, float b) { return a < b; });
    case TFunction::Dec:
        return Ordered(args, count, [](float a, float b) { return a > b; });
    case TFunction::NonDec:
        return Ordered(args, count, [](float a, float b) { return a <= b; });
    case TFunction::NonInc:
        return Ordered(args, count, [](float a, float b) { return a >= b; });
    case TFunction::Num:
        return Number(args, count);
    case TFunction::DivBy:
        if (args[0] == 0.0f || !IsWhole(args[0])) {
            throw TEvalMathError(TEvalMathError::InvalidOperation);
        }
        if (!AllDigits(args + 1, count - 1)) {
            return 0.0f;
        }
        return Truth(DigitsDivisibleBy(args + 1, count - 1, args[0]));
    case TFunction::Prime:
        return Truth(IsPrimeValue(args[0]));
    case TFunction::Square:
        return Truth(IsSquareValue(args[0]));
    case TFunction::Palin:
        for (std::size_t i = 0; i < count / 2; ++i) {
            if (args[i] != args[count - 1 - i]) {
                return 0.0f;
            }
        }
        return 1.0f;
    case TFunction::Anagram:
        return Truth(AnagramValue(args[0], args[1]));
    case TFunction::Placed:
    case TFunction::Misplaced:
        return PlacedOrMisplaced(function, args, count);
    case TFunction::Cube:
        return Truth(IsCubeValue(args[0]));
    case TFunction::Perm:
        return Truth(HalvesRearranged(args, count));
    case TFunction::None:
        break;
    }
    // Only a list put together by hand can name no function.
    throw TEvalMathError(TEvalMathError::InvalidOperation);
}

bool TakesExactNumber(TFunction function) {
    return function == TFunction::Prime || function == TFunction::Square ||
           function == TFunction::Cube || function == TFunction::Mod;
}

std::int64_t ExactNumber(const float* args, std::size_t count) {
    if (count > 18 || !AllDigits(args, count)) {
        return -1;
    }
    std::int64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = value * 10 + static_cast<std::int64_t>(args[i]);
    }
    return value;
}

float CallOnNumber(TFunction function, std::int64_t number, const float* args, std::size_t count) {
    if (number < 0 || !TakesExactNumber(function)) {
        return CallFunction(function, args, count);
    }
    const auto whole = static_cast<std::uint64_t>(number);
    switch (function) {
    case TFunction::Prime:
        return Truth(whole >= 2 && TPrimeTable::Get().IsPrime(whole));
    case TFunction::Square:
        return Truth(IsSquareNumber(whole));
    case TFunction::Cube:
        return Truth(IsCubeNumber(static_cast<TWide>(whole)));
    default:
        if (args[1] == 0.0f) {
            throw TEvalMathError(TEvalMathError::InvalidOperation);
        }
        // Below 10^18 the number is exact in the extended format, and the remainder
        // is exact in any format that holds both operands: one rounding, at the end.
        return static_cast<float>(
            std::fmod(static_cast<long double>(whole), static_cast<long double>(args[1])));
    }
}
