// An expression converted once against the names an evaluator holds, then
// evaluated any number of times for new variable values.
#pragma once

#include "eval/UTEval.h"

#include <cstdint>
#include <string>
#include <vector>

class TCompiledExpr {
public:
    TCompiledExpr(const TEval& eval,
                  const std::string& expression); // converts once; must not change eval
    // Exactly what eval.Evaluate(expression, value) would do with these
    // variable values (values[i] is the value of eval.Variables[i]): same
    // true/false, bit-identical value, TEvalMathError with the same text in
    // the same cases (including a constant that overflows, which Evaluate
    // raises while converting). values must hold as many entries as
    // eval.Variables held at construction.
    bool Evaluate(const float* values, float& value) const;
    // The error text that eval.GetErrorMessage() would give right after a false result.
    const std::string& ErrorText() const;

private:
    // One slot of the flat program. The top of the stack lives in a register; a
    // "Var" or "Const" operator takes its right operand straight from the slot.
    enum class TSlotCode : std::uint8_t {
        LoadVar,
        LoadConst,
        PushVar,
        PushConst,
        Add,
        Subtract,
        Multiply,
        Divide,
        AddVar,
        SubtractVar,
        MultiplyVar,
        DivideVar,
        AddConst,
        SubtractConst,
        MultiplyConst,
        DivideConst
    };
    struct TSlot {
        TSlotCode Code;
        std::int32_t Position;
        float Number;
    };
    enum class TOutcome : std::uint8_t {
        Value,         // the program's result is the value
        Rejected,      // the conversion gave false
        Raises,        // the conversion raised an arithmetic fault
        RunsThenFails, // the program runs (and may fault) but leaves other than one value
    };

    [[gnu::always_inline]] inline float Run(const float* values) const;
    bool EvaluateUnusual(const float* values, float& value) const;

    std::vector<TSlot> Slots;
    TOutcome Outcome = TOutcome::Rejected;
    const char* FaultText = nullptr;
    std::string Error;
};
