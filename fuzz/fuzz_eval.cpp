// Feeds arbitrary bytes to TEval::Evaluate as an expression and checks that the
// compiled form of the same text agrees: same result, same bits, same error text,
// same arithmetic fault. Any disagreement aborts, and so does a compiled outcome
// that changes with a variable it says it does not read.
#include "eval/UCompiledExpr.h"
#include "eval/UTEval.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const Names[] = {"AA", "BB", "CC", "DD", "EE", "A", "B", "X"};
constexpr std::size_t NameCount = sizeof(Names) / sizeof(Names[0]);

// Value sets chosen to reach every fault: zeros for the divisions, huge values for
// the overflows, denormals for gradual underflow, plain digits as the search uses.
const float ValueSets[][NameCount] = {
    {1, 0, 0, 3, 9, 2, 5, 7},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {3e38f, 2e38f, -3e38f, 1e-45f, 1e-38f, 0.1f, 7, FLT_MAX},
    {9, 8, 7, 6, 5, 4, 3, 2},
};

struct TOutcome {
    bool Result = false;
    std::uint32_t Bits = 0;
    std::string Error;
    std::string Fault;
};

TOutcome RunCompiled(const TCompiledExpr& compiled, const float* values) {
    TOutcome outcome;
    float value = -1.0f;
    try {
        outcome.Result = compiled.Evaluate(values, value);
        outcome.Error = outcome.Result ? "" : compiled.ErrorText();
    } catch (const TEvalMathError& fault) {
        outcome.Fault = fault.what();
    }
    if (outcome.Result) {
        outcome.Bits = std::bit_cast<std::uint32_t>(value);
    }
    return outcome;
}

bool operator==(const TOutcome& a, const TOutcome& b) {
    return a.Result == b.Result && a.Bits == b.Bits && a.Error == b.Error && a.Fault == b.Fault;
}

[[noreturn]] void Disagree(const std::string& expression, const char* what) {
    std::fprintf(stderr, "compiled form disagrees (%s) on \"%s\"\n", what, expression.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string expression(reinterpret_cast<const char*>(data), size);
    TEval eval;
    for (const char* name : Names) {
        eval.SetVariable(name, 0.0f);
    }
    const TCompiledExpr compiled(eval, expression);
    for (const auto& values : ValueSets) {
        for (std::size_t i = 0; i < NameCount; ++i) {
            eval.Variables[i].Value = values[i];
        }
        TOutcome direct;
        float value = -1.0f;
        try {
            direct.Result = eval.Evaluate(expression, value);
            direct.Error = direct.Result ? "" : eval.GetErrorMessage();
        } catch (const TEvalMathError& fault) {
            direct.Fault = fault.what();
        }
        if (direct.Result) {
            direct.Bits = std::bit_cast<std::uint32_t>(value);
            if (!(value >= -FLT_MAX && value <= FLT_MAX)) {
                Disagree(expression, "value not finite");
            }
        } else if (value != -1.0f) {
            Disagree(expression, "output written on a false result");
        }

        const TOutcome fast = RunCompiled(compiled, values);
        if (direct.Result != fast.Result) {
            Disagree(expression, "result");
        }
        if (direct.Bits != fast.Bits) {
            Disagree(expression, "value");
        }
        if (direct.Error != fast.Error) {
            Disagree(expression, "error text");
        }
        if (direct.Fault != fast.Fault) {
            Disagree(expression, "fault");
        }
    }
    // The search skips candidates on the strength of what a side reads: every
    // other variable, changed, must leave the outcome as it was.
    const std::vector<int> read = compiled.VariablesRead();
    for (const auto& values : ValueSets) {
        float changed[NameCount];
        for (std::size_t i = 0; i < NameCount; ++i) {
            const bool isRead =
                std::find(read.begin(), read.end(), static_cast<int>(i)) != read.end();
            changed[i] = isRead ? values[i] : values[i] + 1.0f;
        }
        if (!(RunCompiled(compiled, values) == RunCompiled(compiled, changed))) {
            Disagree(expression, "a variable it does not read");
        }
    }
    return 0;
}
