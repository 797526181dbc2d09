// The exact form of a side: the evaluator's own conversion, read into steps
// over fractions of 64-bit integers, each operation checked for overflow.
#include "eval/UExactExpr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {
using TWide = __int128;

// Brings a 128-bit intermediate back to 64 bits. On false out keeps its old value, and Evaluate
// turns the failure into Overflow.
bool Narrow(TWide wide, std::int64_t& out) {
    if (wide > INT64_MAX || wide < INT64_MIN) {
        return false;
    }
    out = static_cast<std::int64_t>(wide);
    return true;
}

// p / q in lowest terms with q > 0; false past 64 bits.
bool Make(TWide p, TWide q, TFraction& out) {
    // The sign moves to the numerator, so 3 / -6 goes on as -3 / 6 and ends as -1 / 2.
    // CompareExact relies on q being positive.
    if (q < 0) {
        p = -p;
        q = -q;
    }
    TWide a = p < 0 ? -p : p;
    TWide b = q;
    // Euclid's algorithm leaves the greatest common divisor in a: for -6 / 4 the pair runs (6, 4),
    // (4, 2), (2, 0), giving -3 / 2. With p = 0 it leaves q itself, so zero is stored as 0 / 1.
    while (b != 0) {
        const TWide t = a % b;
        a = b;
        b = t;
    }
    if (a > 1) {
        p /= a;
        q /= a;
    }
    return Narrow(p, out.P) && Narrow(q, out.Q);
}

// Enough because Make reduces every result: 4 / 2 is held as 2 / 1.
bool IsWhole(const TFraction& f) {
    return f.Q == 1;
}

} // namespace

// Cross-multiplies, which keeps the order because both denominators are positive: 1/3 against 1/2
// compares 1 * 2 with 1 * 3 and gives -1. The products of two 64-bit values fit in 128 bits.
int CompareExact(const TFraction& left, const TFraction& right) {
    const TWide a = static_cast<TWide>(left.P) * right.Q;
    const TWide b = static_cast<TWide>(right.P) * left.Q;
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Walks the postfix once, turning each entry into a step and keeping in bounds a stack of
// magnitudes that moves as Evaluate's stack of values will. Every early return leaves Readable
// false, even when Steps already holds part of the side.
TExactExpr::TExactExpr(const TEval& eval, const std::string& expression, int maxVariable) {
    TEval scratch;
    scratch.Variables = eval.Variables;
    scratch.Expression = expression;
    try {
        if (!scratch.BuildPostfix()) {
            return;
        }
    } catch (const TEvalMathError&) {
        // A fault during conversion makes the side unusable instead of leaving the constructor.
        return;
    }
    // Neither the walk below nor Evaluate checks for too few operands before popping, so a postfix
    // of faulty shape is refused first.
    if (TEval::MeasurePostfix(scratch.Postfix, scratch.Room()).Fault !=
        TEval::TPostfixShape::TFault::None) {
        return;
    }
    std::vector<double> bounds; // per waiting value, its largest magnitude
    double largest = 0.0;
    for (const TEval::TPostfixEntry& entry : scratch.Postfix) {
        const TOpObj& obj = entry.Obj;
        TStep step{};
        double bound = 0.0;
        if (obj.Kind == TTokenKind::Variable) {
            step.Code = TCode::Var;
            step.Position = obj.Position();
            bound = maxVariable;
        } else if (obj.Kind == TTokenKind::Constant) {
            const float number = obj.Number();
            // The limit lies below 2^63, about 9.22e18, so the cast to 64 bits is defined.
            if (!std::isfinite(number) || std::trunc(number) != number ||
                std::fabs(number) >= 9.0e18f) {
                return;
            }
            step.Code = TCode::Const;
            step.Number = static_cast<std::int64_t>(number);
            bound = std::fabs(number);
        } else if (obj.OpCode == TOpCode::Function) {
            const std::size_t takes = TEval::OperandsTaken(obj);
            // The operands are the topmost takes bounds, first argument first. The pointer is read
            // before bounds shrinks.
            const double* args = bounds.data() + bounds.size() - takes;
            switch (obj.Function) {
            case TFunction::Num:
                // Digits 0 to 9 form a number below ten to their count: three arguments stay under
                // 1000.
                bound = std::pow(10.0, static_cast<double>(takes));
                break;
            case TFunction::Mod:
                // A remainder is smaller in magnitude than its divisor, whatever the dividend.
                bound = args[1];
                break;
            case TFunction::Sum:
                bound = std::accumulate(args, args + takes, 0.0);
                break;
            case TFunction::Min:
            case TFunction::Max:
                bound = *std::max_element(args, args + takes);
                break;
            default:
                return; // read by the binary32 form only
            }
            step.Code = TCode::Call;
            step.Function = obj.Function;
            step.Count = static_cast<std::uint16_t>(takes);
            bounds.resize(bounds.size() - takes);
        } else {
            const double right = bounds.back();
            const double left = bounds[bounds.size() - 2];
            bounds.resize(bounds.size() - 2);
            switch (obj.OpCode) {
            case TOpCode::Add:
                step.Code = TCode::Add;
                bound = left + right;
                break;
            case TOpCode::Subtract:
                step.Code = TCode::Subtract;
                bound = left + right;
                break;
            case TOpCode::Multiply:
                step.Code = TCode::Multiply;
                bound = left * right;
                break;
            case TOpCode::Divide:
                // A whole divisor other than 0 makes nothing larger; a
                // fraction may, and is then read by the binary32 form.
                step.Code = TCode::Divide;
                bound = left * std::max(1.0, right);
                break;
            default:
                return;
            }
        }
        bounds.push_back(bound);
        // Keeps the largest over all steps, not the last one: 5000 * 5000 reaches 25000000, past
        // 2^24 = 16777216, even when a later step brings the result down again.
        largest = std::max(largest, bound);
        Steps.push_back(step);
    }
    if (bounds.size() != 1) {
        return;
    }
    Bound = largest;
    Readable = true;
}

// Replays Steps on a stack of fractions, with values indexed by each step's Position. value is
// written only when the outcome is Value. Ask Usable first, since a refused side may hold only
// some of its steps.
TExactExpr::TOutcome TExactExpr::Evaluate(const float* values, TFraction& value) const {
    std::array<TFraction, TEval::CallStackRoom> stack;
    std::size_t size = 0;
    for (const TStep& step : Steps) {
        switch (step.Code) {
        case TCode::Var: {
            const float v = values[step.Position];
            // NaN fails the first test, as it differs from itself, and an infinity fails the
            // second; both come out as NotWhole.
            if (std::trunc(v) != v || std::fabs(v) >= 9.0e18f) {
                return TOutcome::NotWhole;
            }
            stack[size++] = {static_cast<std::int64_t>(v), 1};
            break;
        }
        case TCode::Const:
            stack[size++] = {step.Number, 1};
            break;
        case TCode::Call: {
            TFraction* args = &stack[size - step.Count];
            TFraction result;
            if (step.Function == TFunction::Num) {
                TWide number = 0;
                for (std::size_t i = 0; i < step.Count; ++i) {
                    if (!IsWhole(args[i]) || args[i].P < 0 || args[i].P > 9) {
                        return TOutcome::NotWhole;
                    }
                    number = number * 10 + args[i].P;
                    // Tested after each digit, so number is at most INT64_MAX before the next
                    // multiplication by 10 and cannot overflow 128 bits. Arguments 1, 2, 3 run 1,
                    // 12, 123.
                    if (number > INT64_MAX) {
                        return TOutcome::Overflow;
                    }
                }
                result = {static_cast<std::int64_t>(number), 1};
            } else if (step.Function == TFunction::Mod) {
                // Tested before the zero divisor, so #mod of 1/2 and 0 is NotWhole, not a Fault.
                if (!IsWhole(args[0]) || !IsWhole(args[1])) {
                    return TOutcome::NotWhole;
                }
                if (args[1].P == 0) {
                    return TOutcome::Fault;
                }
                result = {args[0].P % args[1].P, 1};
            } else {
                // #sum, #min, #max
                result = args[0];
                for (std::size_t i = 1; i < step.Count; ++i) {
                    if (step.Function == TFunction::Sum) {
                        // result is operand and output at once, which works because Make takes its
                        // operands by value: 1/2 + 1/3 becomes 5 / 6. A partial sum past 64 bits
                        // is an Overflow even if later terms would bring it back.
                        if (!Make(static_cast<TWide>(result.P) * args[i].Q +
                                      static_cast<TWide>(args[i].P) * result.Q,
                                  static_cast<TWide>(result.Q) * args[i].Q, result)) {
                            return TOutcome::Overflow;
                        }
                    } else {
                        const int order = CompareExact(args[i], result);
                        if (step.Function == TFunction::Min ? order < 0 : order > 0) {
                            result = args[i];
                        }
                    }
                }
            }
            size -= step.Count;
            stack[size++] = result;
            break;
        }
        default: {
            // The right operand is on top. The left one is copied because out refers to its slot,
            // where the result replaces it.
            const TFraction b = stack[--size];
            const TFraction a = stack[size - 1];
            const TWide ap = a.P;
            const TWide aq = a.Q;
            const TWide bp = b.P;
            const TWide bq = b.Q;
            bool fits = true;
            TFraction& out = stack[size - 1];
            switch (step.Code) {
            case TCode::Add:
                fits = Make(ap * bq + bp * aq, aq * bq, out);
                break;
            case TCode::Subtract:
                fits = Make(ap * bq - bp * aq, aq * bq, out);
                break;
            case TCode::Multiply:
                fits = Make(ap * bp, aq * bq, out);
                break;
            default:
                // Without this test Make would receive a zero denominator.
                if (bp == 0) {
                    return TOutcome::Fault;
                }
                // Multiplies by the reciprocal: 1/2 over -3/4 gives 4 / -6, which Make turns into
                // -2 / 3.
                fits = Make(ap * bq, aq * bp, out);
                break;
            }
            if (!fits) {
                return TOutcome::Overflow;
            }
            break;
        }
        }
    }
    value = stack[0];
    return TOutcome::Value;
}
