// The compiled form run over ranges instead of values: the same slots in the
// same order, each operation bounding what it could give for any values in
// its operands' ranges.
#include <algorithm>
#include <array>
#include <cfloat>

#include "eval/UCompiledExpr.h"
#include "eval/UEvalApply.h"

namespace {

bool Finite(float x) {
    return std::fabs(x) <= FLT_MAX;
}

// Treats the operands as independent: x - x with x in 1..9 gives -8..8, wider than the true 0 but
// still holding it.
TValueRange ArithRange(TOpCode op, const TValueRange& a, const TValueRange& b) {
    if (a.MayFault || b.MayFault) {
        return TValueRange::Unknown();
    }
    // Two points give the very value the evaluator would compute, rounding included; a fault
    // becomes Unknown instead of an exception.
    if (a.IsPoint() && b.IsPoint()) {
        try {
            return TValueRange::Point(EvalArith::Apply(op, a.Lo, b.Lo));
        } catch (const TEvalMathError&) {
            return TValueRange::Unknown();
        }
    }
    // Rounding to nearest keeps the order, so the exact extremes, which lie at
    // the corners, round to the extremes of the rounded results.
    float lo = 0.0f;
    float hi = 0.0f;
    bool whole = a.Whole && b.Whole;
    switch (op) {
    case TOpCode::Add:
        lo = a.Lo + b.Lo;
        hi = a.Hi + b.Hi;
        break;
    case TOpCode::Subtract:
        // The smallest difference pairs the lowest left with the highest right: 5..9 less 2..3
        // gives 2..7.
        lo = a.Lo - b.Hi;
        hi = a.Hi - b.Lo;
        break;
    case TOpCode::Multiply:
    case TOpCode::Divide: {
        if (op == TOpCode::Divide) {
            if (b.Lo <= 0.0f && b.Hi >= 0.0f) {
                return TValueRange::Unknown(); // a zero divisor faults
            }
            // A quotient of whole numbers need not be whole, as 1 / 2 shows; their sums,
            // differences and products stay whole even when rounded.
            whole = false;
        }
        // The signs decide which corner is extreme, so all four are tried: -2..3 times 4..5 gives
        // -8, -10, 12 and 15, hence -10..15. A divisor range lies wholly on one side of zero by
        // now, which is what puts the extreme quotients at the corners.
        const std::array<float, 4> corners =
            op == TOpCode::Multiply
                ? std::array<float, 4>{a.Lo * b.Lo, a.Lo * b.Hi, a.Hi * b.Lo, a.Hi * b.Hi}
                : std::array<float, 4>{a.Lo / b.Lo, a.Lo / b.Hi, a.Hi / b.Lo, a.Hi / b.Hi};
        lo = *std::min_element(corners.begin(), corners.end());
        hi = *std::max_element(corners.begin(), corners.end());
        break;
    }
    default:
        return TValueRange::Unknown();
    }
    if (!Finite(lo) || !Finite(hi)) {
        return TValueRange::Unknown(); // some choice may overflow
    }
    return TValueRange::Between(lo, hi, whole);
}

} // namespace

TValueRange TCompiledExpr::EvaluateRange(const TValueRange* ranges) const {
    // Only a program that yields a value has a range; one without slots gives 0, as Run does.
    if (Outcome != TOutcome::Value || Slots.empty()) {
        return Outcome == TOutcome::Value ? TValueRange::Point(0.0f) : TValueRange::Unknown();
    }
    // Run keeps the top outside its array; here the top is an entry too, hence the extra room.
    std::array<TValueRange, TEval::CallStackRoom + 1> stack;
    std::array<TNumberRange, TEval::CallStackRoom + 1> numbers;
    std::size_t depth = 0;
    std::size_t waiting = 0;
    const auto operand = [&](const TSlot& slot) {
        return slot.Code == TSlotCode::LoadVar || slot.Code == TSlotCode::PushVar ||
                       (slot.Code >= TSlotCode::AddVar && slot.Code <= TSlotCode::DivideVar)
                   ? ranges[slot.Position]
                   : TValueRange::Point(slot.Number);
    };
    for (const TSlot& slot : Slots) {
        switch (slot.Code) {
        case TSlotCode::LoadVar:
        case TSlotCode::LoadConst:
        case TSlotCode::PushVar:
        case TSlotCode::PushConst:
            stack[depth++] = operand(slot);
            break;
        case TSlotCode::Add:
        case TSlotCode::Subtract:
        case TSlotCode::Multiply:
        case TSlotCode::Divide: {
            const auto op = static_cast<TOpCode>(static_cast<std::uint8_t>(slot.Code) -
                                                 static_cast<std::uint8_t>(TSlotCode::Add));
            // The left operand lies deeper, which matters for Subtract and Divide.
            stack[depth - 2] = ArithRange(op, stack[depth - 2], stack[depth - 1]);
            --depth;
            break;
        }
        case TSlotCode::AddVar:
        case TSlotCode::SubtractVar:
        case TSlotCode::MultiplyVar:
        case TSlotCode::DivideVar:
        case TSlotCode::AddConst:
        case TSlotCode::SubtractConst:
        case TSlotCode::MultiplyConst:
        case TSlotCode::DivideConst: {
            // The Const kinds follow the Var kinds in TSlotCode, so one comparison finds the base
            // to count from: SubtractConst is 1 past AddConst, and 1 is the code of Subtract.
            const TSlotCode base =
                slot.Code >= TSlotCode::AddConst ? TSlotCode::AddConst : TSlotCode::AddVar;
            const auto op = static_cast<TOpCode>(static_cast<std::uint8_t>(slot.Code) -
                                                 static_cast<std::uint8_t>(base));
            stack[depth - 1] = ArithRange(op, stack[depth - 1], operand(slot));
            break;
        }
        case TSlotCode::Call:
        case TSlotCode::CallNumber:
        case TSlotCode::CallOnNumber: {
            // The popped arguments stay readable through args, but the result goes where the first
            // of them lies, so both CallRange and NumberRange must run before the push.
            depth -= slot.Count;
            const TValueRange* args = &stack[depth];
            TValueRange result;
            if (slot.Code == TSlotCode::CallOnNumber) {
                result = CallOnNumberRange(slot.Function, numbers[--waiting], args, slot.Count);
            } else {
                result = CallRange(slot.Function, args, slot.Count);
                if (slot.Code == TSlotCode::CallNumber) {
                    numbers[waiting++] = NumberRange(args, slot.Count);
                }
            }
            stack[depth++] = result;
            break;
        }
        }
    }
    return stack[0];
}

bool TCompiledExpr::HasTailRules() const {
    for (const TSlot& slot : Slots) {
        // CallOnNumber appears only where a function that takes the exact number has a #num as its
        // first argument; #divby needs no such pairing, since it reads the digits itself.
        if (slot.Code == TSlotCode::CallOnNumber ||
            (slot.Code == TSlotCode::Call && slot.Function == TFunction::DivBy)) {
            return true;
        }
    }
    return false;
}

// Plain slots count 1 each, and the number tests weigh far more than other calls: #prime over a
// #num of three variables costs 3 + 10 + 41 = 54, while "EE-2" costs 2.
int TCompiledExpr::Cost() const {
    int cost = 0;
    for (const TSlot& slot : Slots) {
        if (slot.Code < TSlotCode::Call) {
            ++cost;
            continue;
        }
        switch (slot.Function) {
        case TFunction::Prime:
        case TFunction::Square:
        case TFunction::Cube:
        case TFunction::DivBy:
            cost += 40 + slot.Count;
            break;
        default:
            cost += 4 + 2 * slot.Count;
            break;
        }
    }
    return cost;
}
