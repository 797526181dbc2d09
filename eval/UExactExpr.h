// An expression of whole numbers evaluated exactly, as a fraction of 64-bit
// integers, for the sides whose values pass what binary32 holds exactly
// (past 2^24: a nine-digit number, its square, four times an eight-digit
// one). Only names, whole constants, the four operations, #num, #mod, #sum,
// #min and #max are read; any other side is left to the binary32 form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eval/UTEval.h"

// A value p / q in lowest terms, q > 0.
struct TFraction {
    std::int64_t P = 0;
    std::int64_t Q = 1;
};

class TExactExpr {
public:
    // What one evaluation came to: a value; a step that has no exact whole
    // reading (#num of a value that is no digit, #mod of a fraction), which
    // the binary32 form then decides; a fault (a division by zero), as in
    // binary32; or a value past 64 bits, which makes its relation false.
    enum class TOutcome : std::uint8_t { Value, NotWhole, Fault, Overflow };

    // Converts as eval would; the side is Usable only when every entry is
    // one the exact form reads. Variables are taken to hold values from
    // -maxVariable to maxVariable.
    TExactExpr(const TEval& eval, const std::string& expression, int maxVariable);
    bool Usable() const { return Readable; }
    // Whether some step may pass 2^24 in magnitude, where binary32 rounds.
    bool Wide() const { return Readable && Bound > 16777216.0; }
    TOutcome Evaluate(const float* values, TFraction& value) const;

private:
    enum class TCode : std::uint8_t { Var, Const, Add, Subtract, Multiply, Divide, Call };
    struct TStep {
        TCode Code;
        TFunction Function = TFunction::None;
        std::uint16_t Count = 0;
        std::int32_t Position = 0;
        std::int64_t Number = 0;
    };
    std::vector<TStep> Steps;
    bool Readable = false;
    double Bound = 0.0; // the largest magnitude any step may reach
};

// -1, 0 or 1 as left is less than, equal to or greater than right.
int CompareExact(const TFraction& left, const TFraction& right);
