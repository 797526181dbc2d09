// The compiled form: the evaluator's own conversion, run once on a scratch
// evaluator, flattened into slots that are then interpreted on a fixed stack.
#include "eval/UCompiledExpr.h"

#include "eval/UEvalApply.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

TCompiledExpr::TCompiledExpr(const TEval& eval, const std::string& expression) {
    static_assert(MergedCodesFollowOperations());
    // The conversion depends on the names only, never on the values, so its whole
    // outcome (rejection, text, overflowing constant) is known once and for all.
    TEval scratch;
    scratch.Variables = eval.Variables;
    scratch.WhileConverting = eval.WhileConverting;
    scratch.Expression = expression;
    bool converted = false;
    try {
        converted = scratch.BuildPostfix();
    } catch (const TEvalMathError& fault) {
        Outcome = TOutcome::Raises;
        FaultText = fault.what();
        return;
    }
    if (!converted) {
        Outcome = TOutcome::Rejected;
        Error = scratch.GetErrorMessage();
        return;
    }

    // A converted list has passed the shape walk, so the stack is empty only
    // before its first operand and every operator finds its operands.
    const TEval::TPostfixShape shape = TEval::MeasurePostfix(scratch.Postfix, scratch.Room());
    HasCalls = scratch.Room() == TEval::CallStackRoom;
    if (shape.Fault != TEval::TPostfixShape::TFault::None) {
        Outcome = TOutcome::Rejected; // cannot come out of a successful conversion
        Error = TEvalText::FailedToEvaluate;
        return;
    }
    // For each value the list would leave waiting, the slot of the #num call that
    // made it, or -1: a function that takes the exact number reads it from there.
    std::vector<std::ptrdiff_t> madeBy;
    Slots.reserve(scratch.Postfix.size());
    std::size_t entries = 0;
    for (const TEval::TPostfixEntry& entry : scratch.Postfix) {
        if (++entries % TEval::ConversionStride == 0 && eval.WhileConverting &&
            !eval.WhileConverting()) [[unlikely]] {
            Slots.clear();
            Outcome = TOutcome::Rejected;
            Error = TEvalText::ConversionStopped;
            return;
        }
        const TOpObj& obj = entry.Obj;
        const std::size_t takes = TEval::OperandsTaken(obj);
        std::ptrdiff_t made = -1;
        bool onNumber = false;
        if (obj.OpCode == TOpCode::Function) {
            const std::ptrdiff_t first = madeBy[madeBy.size() - takes];
            onNumber = first >= 0 && TakesExactNumber(obj.Function);
            if (onNumber) {
                Slots[static_cast<std::size_t>(first)].Code = TSlotCode::CallNumber;
            }
            if (obj.Function == TFunction::Num) {
                made = static_cast<std::ptrdiff_t>(Slots.size());
            }
        }
        madeBy.resize(madeBy.size() - takes);
        madeBy.push_back(made);
        if (obj.Kind == TTokenKind::Variable || obj.Kind == TTokenKind::Constant) {
            const bool isVariable = obj.Kind == TTokenKind::Variable;
            TSlot slot{};
            if (Slots.empty()) {
                slot.Code = isVariable ? TSlotCode::LoadVar : TSlotCode::LoadConst;
            } else {
                slot.Code = isVariable ? TSlotCode::PushVar : TSlotCode::PushConst;
            }
            slot.Position = isVariable ? obj.Position() : 0;
            slot.Number = isVariable ? 0.0f : obj.Number();
            Slots.push_back(slot);
            continue;
        }
        if (obj.OpCode == TOpCode::Function) {
            TSlot slot{};
            slot.Code = onNumber ? TSlotCode::CallOnNumber : TSlotCode::Call;
            slot.Function = obj.Function;
            slot.Count = static_cast<std::uint16_t>(TEval::OperandsTaken(obj));
            Slots.push_back(slot);
            HasCalls = true; // so the loop without calls never meets one
            continue;
        }
        const auto op = static_cast<std::uint8_t>(obj.OpCode);
        // Pushing an operand and applying the operator at once does the same
        // operations in the same order, so values and faults stay the same.
        const TSlotCode last = Slots.back().Code;
        if (last == TSlotCode::PushVar || last == TSlotCode::PushConst) {
            const TSlotCode base =
                last == TSlotCode::PushVar ? TSlotCode::AddVar : TSlotCode::AddConst;
            Slots.back().Code = static_cast<TSlotCode>(static_cast<std::uint8_t>(base) + op);
        } else {
            TSlot slot{};
            slot.Code = static_cast<TSlotCode>(static_cast<std::uint8_t>(TSlotCode::Add) + op);
            Slots.push_back(slot);
        }
    }
    Outcome = shape.Depth == 1 ? TOutcome::Value : TOutcome::RunsThenFails;
    if (Outcome == TOutcome::RunsThenFails) {
        Error = TEvalText::FailedToEvaluate;
        scratch.ReleasePostfix();
        return;
    }
    // With one value left, a second slot can only be an operation or a call on the
    // first; only the operations are inlined.
    First = Slots[0];
    if (Slots.size() == 1) {
        Fast = TFast::Load;
    } else if (Slots.size() == 2 && Slots[1].Code < TSlotCode::Call) {
        Second = Slots[1];
        Fast = TFast::LoadThenOperate;
    }
    scratch.ReleasePostfix();
}

template <bool WithCalls> float TCompiledExpr::Run(const float* values) const {
    if (Slots.empty()) {
        return 0.0f;
    }
    // The first slot always loads an operand onto the empty stack; taking it out of
    // the loop leaves a plain variable or "EE-2" with one dispatch or none.
    const TSlot* slot = Slots.data();
    const TSlot* const end = slot + Slots.size();
    float top = slot->Code == TSlotCode::LoadVar ? values[slot->Position] : slot->Number;
    std::array<float, WithCalls ? TEval::CallStackRoom : TEval::StackRoom> stack;
    std::size_t below = 0; // entries under the top, which is held in top
    // The exact numbers of the #num calls whose values wait for a call that takes
    // them; a call takes the one made last, since calls nest.
    [[maybe_unused]] std::array<std::int64_t, WithCalls ? TEval::CallStackRoom : 1> numbers;
    [[maybe_unused]] std::size_t waiting = 0;
    for (++slot; slot != end; ++slot) {
        if constexpr (WithCalls) {
            if (slot->Code >= TSlotCode::Call) {
                // The arguments lie side by side once the top joins them.
                stack[below] = top;
                below -= slot->Count - 1u;
                const float* const args = &stack[below];
                if (slot->Code == TSlotCode::Call) {
                    top = CallFunction(slot->Function, args, slot->Count);
                } else if (slot->Code == TSlotCode::CallNumber) {
                    top = CallFunction(slot->Function, args, slot->Count);
                    numbers[waiting++] = ExactNumber(args, slot->Count);
                } else {
                    top = CallOnNumber(slot->Function, numbers[--waiting], args, slot->Count);
                }
                continue;
            }
        }
        switch (slot->Code) {
        case TSlotCode::LoadVar:
        case TSlotCode::LoadConst:
            break; // only ever first
        case TSlotCode::PushVar:
            stack[below++] = top;
            top = values[slot->Position];
            break;
        case TSlotCode::PushConst:
            stack[below++] = top;
            top = slot->Number;
            break;
        case TSlotCode::Add:
        case TSlotCode::Subtract:
        case TSlotCode::Multiply:
        case TSlotCode::Divide:
            top = EvalArith::Apply(static_cast<TOpCode>(static_cast<std::uint8_t>(slot->Code) -
                                                        static_cast<std::uint8_t>(TSlotCode::Add)),
                                   stack[--below], top);
            break;
        default:
            top = Operate(*slot, top, values);
            break;
        }
    }
    return top;
}

bool TCompiledExpr::EvaluateOther(const float* values, float& value) const {
    switch (Outcome) {
    case TOutcome::Value:
        value = HasCalls ? Run<true>(values) : Run<false>(values);
        return true;
    case TOutcome::Raises:
        throw TEvalMathError(FaultText);
    case TOutcome::RunsThenFails:
        // The operations before the surplus operand still run and may fault first.
        (void)(HasCalls ? Run<true>(values) : Run<false>(values));
        return false;
    default:
        return false;
    }
}

const std::string& TCompiledExpr::ErrorText() const {
    return Error;
}

std::vector<int> TCompiledExpr::VariablesRead() const {
    // A rejected side keeps no slots; one that runs and then fails keeps them,
    // since its operations may still fault.
    std::vector<int> positions;
    for (const TSlot& slot : Slots) {
        switch (slot.Code) {
        case TSlotCode::LoadVar:
        case TSlotCode::PushVar:
        case TSlotCode::AddVar:
        case TSlotCode::SubtractVar:
        case TSlotCode::MultiplyVar:
        case TSlotCode::DivideVar:
            positions.push_back(slot.Position);
            break;
        default:
            break;
        }
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}
