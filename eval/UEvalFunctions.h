// The functions an expression may call as #name(argument, ...): their names,
// how many arguments each takes, and their values in binary32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class TFunction : std::uint8_t {
    None,
    Mod,
    Lt,
    Gt,
    Le,
    Ge,
    Eq,
    Ne,
    Not,
    All,
    Any,
    NoneOf,
    Count,
    Sum,
    Min,
    Max,
    AllDiff,
    Distinct,
    Inc,
    Dec,
    NonDec,
    NonInc,
    Num,
    DivBy,
    Prime,
    Square,
    Palin,
    Anagram,
    Placed,
    Misplaced,
    Cube,
    Perm
};

struct TFunctionInfo {
    TFunction Function;
    const char* Name;       // lower case, without the "#"
    std::uint8_t Arguments; // exactly this many, or at least this many when AtLeast
    bool AtLeast;
};

// The function of that name (ASCII letters, case ignored), or nullptr.
const TFunctionInfo* FindFunction(std::string_view name);

// #placed and #misplaced compare two lists of equal length, the digits of the
// number and those of a guessed code: how many stand in the same place, and
// how many more the two lists share but in other places, each value counted
// as often as both lists hold it (the count of a code-breaking game).

// The rejection of a call to written (the name as the expression holds it, with
// its "#") with the wrong number of arguments; empty when count is accepted.
std::string ArgumentCountError(const TFunctionInfo& info, const std::string& written,
                               std::size_t count);

// The value of the function over count arguments (count already accepted).
// Raises TEvalMathError for the faults: a zero divisor of #mod, a divisor of
// #divby that is not a whole number other than 0, a #sum or #num that overflows.
float CallFunction(TFunction function, const float* args, std::size_t count);

// The exact number: #prime, #square and #mod, when their first argument is
// directly a call of #num, work on the whole number that #num forms rather than
// on its rounded value, so that they stay right past 2^24.

// Whether function works on the exact number of a #num call as its first argument.
bool TakesExactNumber(TFunction function);

// The number that #num forms from these arguments when they are all whole digits
// 0 to 9 and at most 18 of them, so that it is exact in 64 bits; -1 otherwise.
std::int64_t ExactNumber(const float* args, std::size_t count);

// The value of the function over count arguments whose first is the value of a
// #num call that formed number (-1 when it formed none exactly: then the value
// is CallFunction's). The faults are CallFunction's.
float CallOnNumber(TFunction function, std::int64_t number, const float* args, std::size_t count);
