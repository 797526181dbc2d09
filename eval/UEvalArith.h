// The four operations of the evaluator in binary32, with the arithmetic faults.
// Shared by the text evaluator, the compiled form and the functions so that all
// round alike and fault at the same operation.
#pragma once

#include "eval/UEvalMathError.h"

#include <cfloat>
#include <cmath>

namespace EvalArith {

[[noreturn, gnu::cold, gnu::noinline]] inline void RaiseOverflow() {
    throw TEvalMathError(TEvalMathError::Overflow);
}

[[noreturn, gnu::cold, gnu::noinline]] inline void RaiseDivision(float dividend) {
    throw TEvalMathError(dividend == 0.0f ? TEvalMathError::InvalidOperation
                                          : TEvalMathError::DivisionByZero);
}

// Operands are always finite, so + - * / never give NaN here; a result whose
// rounded magnitude passes FLT_MAX comes out as an infinity and is the overflow.
inline float Checked(float result) {
    if (!(std::fabs(result) <= FLT_MAX)) [[unlikely]] {
        RaiseOverflow();
    }
    return result;
}

inline float Add(float a, float b) {
    return Checked(a + b);
}
inline float Subtract(float a, float b) {
    return Checked(a - b);
}
inline float Multiply(float a, float b) {
    return Checked(a * b);
}
inline float Divide(float a, float b) {
    if (b == 0.0f) [[unlikely]] {
        RaiseDivision(a);
    }
    return Checked(a / b);
}

} // namespace EvalArith
