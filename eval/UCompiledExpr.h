// An expression converted once against the names an evaluator holds, then
// evaluated any number of times for new variable values.
#pragma once

#include "eval/UEvalArith.h"
#include "eval/UTEval.h"
#include "eval/UValueRange.h"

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
    [[gnu::always_inline]] inline bool Evaluate(const float* values, float& value) const;
    // The error text that eval.GetErrorMessage() would give right after a false result.
    const std::string& ErrorText() const;
    // Positions in eval.Variables of the variables whose values can change the
    // outcome, sorted and each once; empty when the outcome depends on none.
    std::vector<int> VariablesRead() const;
    // The range that holds every outcome Evaluate could give while each
    // values[i] lies in ranges[i]; MayFault when some choice could fault or
    // give no value.
    TValueRange EvaluateRange(const TValueRange* ranges) const;
    // A rough count of the work of one Evaluate, for putting cheap checks first.
    int Cost() const;
    // Whether a range of the outcome can narrow once the last digits of a
    // number are known (#prime, #square or #mod of a #num, #divby), before
    // the leading ones are.
    bool HasTailRules() const;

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
        DivideConst,
        // The calls come last, so that one comparison finds them all.
        Call,        // a function over the top Count entries, the top included
        CallNumber,  // a #num call whose exact number a CallOnNumber takes
        CallOnNumber // a call whose first argument is a CallNumber's value
    };
    // A merged slot is made by counting the operation's code from the first code
    // of its kind, so each kind must list the four operations in their own order.
    static constexpr bool MergedCodesFollowOperations() {
        const TOpCode operations[] = {TOpCode::Add, TOpCode::Subtract, TOpCode::Multiply,
                                      TOpCode::Divide};
        const TSlotCode kinds[][4] = {
            {TSlotCode::Add, TSlotCode::Subtract, TSlotCode::Multiply, TSlotCode::Divide},
            {TSlotCode::AddVar, TSlotCode::SubtractVar, TSlotCode::MultiplyVar,
             TSlotCode::DivideVar},
            {TSlotCode::AddConst, TSlotCode::SubtractConst, TSlotCode::MultiplyConst,
             TSlotCode::DivideConst}};
        for (const auto& kind : kinds) {
            for (int i = 0; i < 4; ++i) {
                if (static_cast<int>(kind[i]) - static_cast<int>(kind[0]) !=
                    static_cast<int>(operations[i])) {
                    return false;
                }
            }
        }
        return true;
    }
    struct TSlot {
        TSlotCode Code;
        TFunction Function;
        std::uint16_t Count;
        std::int32_t Position;
        float Number;
    };
    enum class TOutcome : std::uint8_t {
        Value,         // the program's result is the value
        Rejected,      // the conversion gave false
        Raises,        // the conversion raised an arithmetic fault
        RunsThenFails, // the program runs (and may fault) but leaves other than one value
    };

    // Most equation sides are a name, a number, or one operation on them ("EE-2"):
    // those are evaluated inline, without entering the slot loop.
    enum class TFast : std::uint8_t { Other, Load, LoadThenOperate };

    // Programs converted with the small room run a loop with the small stack and
    // without the call case, which would slow their plain operations.
    template <bool WithCalls> float Run(const float* values) const;
    bool EvaluateOther(const float* values, float& value) const;
    [[gnu::always_inline]] static inline float Operate(const TSlot& slot, float top,
                                                       const float* values);

    std::vector<TSlot> Slots;
    TFast Fast = TFast::Other;
    bool HasCalls = false; // converted with the room of a text that calls functions
    TSlot First{};         // copies of the first two slots, for the inline cases
    TSlot Second{};
    TOutcome Outcome = TOutcome::Rejected;
    const char* FaultText = nullptr;
    std::string Error;
};

inline float TCompiledExpr::Operate(const TSlot& slot, float top, const float* values) {
    switch (slot.Code) {
    case TSlotCode::AddVar:
        return EvalArith::Add(top, values[slot.Position]);
    case TSlotCode::SubtractVar:
        return EvalArith::Subtract(top, values[slot.Position]);
    case TSlotCode::MultiplyVar:
        return EvalArith::Multiply(top, values[slot.Position]);
    case TSlotCode::DivideVar:
        return EvalArith::Divide(top, values[slot.Position]);
    case TSlotCode::AddConst:
        return EvalArith::Add(top, slot.Number);
    case TSlotCode::SubtractConst:
        return EvalArith::Subtract(top, slot.Number);
    case TSlotCode::MultiplyConst:
        return EvalArith::Multiply(top, slot.Number);
    default:
        return EvalArith::Divide(top, slot.Number);
    }
}

inline bool TCompiledExpr::Evaluate(const float* values, float& value) const {
    if (Fast == TFast::Other) {
        return EvaluateOther(values, value);
    }
    float top = First.Code == TSlotCode::LoadVar ? values[First.Position] : First.Number;
    if (Fast == TFast::LoadThenOperate) {
        top = Operate(Second, top, values);
    }
    value = top;
    return true;
}
