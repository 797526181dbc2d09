// The compiled form: the evaluator's own conversion, run once on a scratch
// evaluator, flattened into slots that are then interpreted on a fixed stack.
#include "eval/UCompiledExpr.h"

#include "eval/UEvalArith.h"

#include <algorithm>
#include <array>

namespace {

const char* const FailedToEvaluate = "System error, validate expression failed to evaluate";

} // namespace

TCompiledExpr::TCompiledExpr(const TEval& eval, const std::string& expression) {
    // The conversion depends on the names only, never on the values, so its whole
    // outcome (rejection, text, overflowing constant) is known once and for all.
    TEval scratch;
    scratch.Variables = eval.Variables;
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

    const auto isPush = [](TSlotCode code) {
        return code == TSlotCode::PushVar || code == TSlotCode::PushConst;
    };
    std::size_t depth = 0;
    bool refused = false;
    for (const TEval::TPostfixEntry& entry : scratch.Postfix) {
        const TOpObj& obj = entry.Obj;
        if (obj.Kind == TTokenKind::Variable || obj.Kind == TTokenKind::Constant) {
            const bool isVariable = obj.Kind == TTokenKind::Variable;
            if (depth == TEval::StackRoom ||
                (isVariable && (obj.Position() < 0 || static_cast<std::size_t>(obj.Position()) >=
                                                          eval.Variables.size()))) {
                refused = true; // cannot come out of a successful conversion
                break;
            }
            TSlot slot{};
            if (depth == 0) {
                slot.Code = isVariable ? TSlotCode::LoadVar : TSlotCode::LoadConst;
            } else {
                slot.Code = isVariable ? TSlotCode::PushVar : TSlotCode::PushConst;
            }
            slot.Position = isVariable ? obj.Position() : 0;
            slot.Number = isVariable ? 0.0f : obj.Number();
            Slots.push_back(slot);
            ++depth;
            continue;
        }
        const auto op = static_cast<std::uint8_t>(obj.OpCode);
        if (obj.Kind != TTokenKind::Operator || op > static_cast<std::uint8_t>(TOpCode::Divide) ||
            depth < 2) {
            refused = true; // cannot come out of a successful conversion either
            break;
        }
        // Pushing an operand and applying the operator at once does the same
        // operations in the same order, so values and faults stay the same.
        if (!Slots.empty() && isPush(Slots.back().Code)) {
            const bool fromVariable = Slots.back().Code == TSlotCode::PushVar;
            const auto base =
                static_cast<std::uint8_t>(fromVariable ? TSlotCode::AddVar : TSlotCode::AddConst);
            Slots.back().Code = static_cast<TSlotCode>(base + op);
        } else {
            Slots.push_back(
                {static_cast<TSlotCode>(static_cast<std::uint8_t>(TSlotCode::Add) + op), 0, 0.0f});
        }
        --depth;
    }
    if (refused) {
        Slots.clear();
        Outcome = TOutcome::Rejected;
        Error = FailedToEvaluate;
        return;
    }
    Outcome = depth == 1 ? TOutcome::Value : TOutcome::RunsThenFails;
    if (Outcome == TOutcome::RunsThenFails) {
        Error = FailedToEvaluate;
        return;
    }
    // With one value left, a second slot can only be an operation on the first.
    First = Slots[0];
    if (Slots.size() == 1) {
        Fast = TFast::Load;
    } else if (Slots.size() == 2) {
        Second = Slots[1];
        Fast = TFast::LoadThenOperate;
    }
}

float TCompiledExpr::Run(const float* values) const {
    if (Slots.empty()) {
        return 0.0f;
    }
    // The first slot always loads an operand onto the empty stack; taking it out of
    // the loop leaves a plain variable or "EE-2" with one dispatch or none.
    const TSlot* slot = Slots.data();
    const TSlot* const end = slot + Slots.size();
    float top = slot->Code == TSlotCode::LoadVar ? values[slot->Position] : slot->Number;
    std::array<float, TEval::StackRoom> stack;
    std::size_t below = 0; // entries under the top, which is held in top
    for (++slot; slot != end; ++slot) {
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
            top = EvalArith::Add(stack[--below], top);
            break;
        case TSlotCode::Subtract:
            top = EvalArith::Subtract(stack[--below], top);
            break;
        case TSlotCode::Multiply:
            top = EvalArith::Multiply(stack[--below], top);
            break;
        case TSlotCode::Divide:
            top = EvalArith::Divide(stack[--below], top);
            break;
        case TSlotCode::AddVar:
            top = EvalArith::Add(top, values[slot->Position]);
            break;
        case TSlotCode::SubtractVar:
            top = EvalArith::Subtract(top, values[slot->Position]);
            break;
        case TSlotCode::MultiplyVar:
            top = EvalArith::Multiply(top, values[slot->Position]);
            break;
        case TSlotCode::DivideVar:
            top = EvalArith::Divide(top, values[slot->Position]);
            break;
        case TSlotCode::AddConst:
            top = EvalArith::Add(top, slot->Number);
            break;
        case TSlotCode::SubtractConst:
            top = EvalArith::Subtract(top, slot->Number);
            break;
        case TSlotCode::MultiplyConst:
            top = EvalArith::Multiply(top, slot->Number);
            break;
        case TSlotCode::DivideConst:
            top = EvalArith::Divide(top, slot->Number);
            break;
        }
    }
    return top;
}

bool TCompiledExpr::EvaluateOther(const float* values, float& value) const {
    switch (Outcome) {
    case TOutcome::Value:
        value = Run(values);
        return true;
    case TOutcome::Raises:
        throw TEvalMathError(FaultText);
    case TOutcome::RunsThenFails:
        // The operations before the surplus operand still run and may fault first.
        (void)Run(values);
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
