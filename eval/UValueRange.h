// The values an expression can still take while some of its variables are
// unknown: a closed range in binary32 that holds every value the evaluator
// would give for any choice of them, and whether any choice could fault.
// The search uses it to drop a prefix that no completion can satisfy.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "eval/UEvalFunctions.h"

struct TValueRange {
    float Lo = 0.0f;
    float Hi = 0.0f;
    bool Whole = true;     // every value in it a whole number
    bool MayFault = false; // some choice raises an arithmetic fault

    static TValueRange Point(float value) {
        return {value, value, std::trunc(value) == value, false};
    }
    static TValueRange Between(float lo, float hi, bool whole) { return {lo, hi, whole, false}; }
    // Nothing known: what a side that may fault gives.
    static TValueRange Unknown() {
        const float inf = std::numeric_limits<float>::infinity();
        return {-inf, inf, false, true};
    }
    bool IsPoint() const { return Lo == Hi && !MayFault; }
    bool Excludes(float value) const { return value < Lo || value > Hi; }
};

// The range of a call over argument ranges (count accepted by the function).
TValueRange CallRange(TFunction function, const TValueRange* args, std::size_t count);

// The range of the exact number that #num forms over these argument ranges,
// when every choice makes each argument a whole digit 0 to 9: the smallest and
// largest number and the trailing digits that every choice shares.
struct TNumberRange {
    bool Exact = false; // every choice gives an exact number
    std::int64_t Lo = 0;
    std::int64_t Hi = 0;
    int KnownTail = 0;     // how many of the last digits are fixed
    std::int64_t Tail = 0; // those digits as a number
};
TNumberRange NumberRange(const TValueRange* args, std::size_t count);

// The range of a call that takes the exact number of a #num call (see
// CallOnNumber) whose arguments had the ranges numberArgs.
TValueRange CallOnNumberRange(TFunction function, const TNumberRange& number,
                              const TValueRange* args, std::size_t count);
