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
    Palin
};

struct TFunctionInfo {
    TFunction Function;
    const char* Name;       // lower case, without the "#"
    std::uint8_t Arguments; // exactly this many, or at least this many when AtLeast
    bool AtLeast;
};

// The function of that name (ASCII letters, case ignored), or nullptr.
const TFunctionInfo* FindFunction(std::string_view name);

// The rejection of a call to written (the name as the expression holds it, with
// its "#") with the wrong number of arguments; empty when count is accepted.
std::string ArgumentCountError(const TFunctionInfo& info, const std::string& written,
                               std::size_t count);

// The value of the function over count arguments (count already accepted).
// Raises TEvalMathError for the faults: a zero divisor of #mod, a divisor of
// #divby that is not a whole number other than 0, a #sum or #num that overflows.
float CallFunction(TFunction function, const float* args, std::size_t count);
