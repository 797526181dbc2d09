// One operator code applied to two operands: the step of the text evaluator
// and the compiled form alike.
#pragma once

#include "eval/UEvalArith.h"
#include "eval/UTEval.h"

namespace EvalArith {

inline float Apply(TOpCode op, float a, float b) {
    switch (op) {
    case TOpCode::Add:
        return Add(a, b);
    case TOpCode::Subtract:
        return Subtract(a, b);
    case TOpCode::Multiply:
        return Multiply(a, b);
    default:
        return Divide(a, b);
    }
}

} // namespace EvalArith
