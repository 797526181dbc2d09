// Tests of the expression evaluator (TEval) and its compiled form (TCompiledExpr).
#include "eval/UCompiledExpr.h"
#include "eval/UPrimeTable.h"
#include "eval/UTEval.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Names as the digit search registers them, plus a few one-letter names.
const std::vector<std::string> StandardNames = {"AA", "BB", "CC", "DD", "EE", "A", "B", "C"};

// Values are matched to StandardNames by position. A list shorter than the names leaves the rest
// at 0, as {1, 4, 0} gives AA 1, BB 4, CC 0 and zeros after that, and entries past the last name
// are ignored. Because the names are set in this order on a new evaluator, index i of
// eval.Variables is index i of StandardNames, and the tests that write or list positions rely on
// that.
TEval MakeEval(const std::vector<float>& values = {3, 4, 5, 6, 7, 1, 2, 8}) {
    TEval eval;
    for (std::size_t i = 0; i < StandardNames.size(); ++i) {
        eval.SetVariable(StandardNames[i], i < values.size() ? values[i] : 0.0f);
    }
    return eval;
}

// Copies the values out in the order of eval.Variables. That is the layout the compiled form reads
// through the bare pointer it is given, so the order here must stay that of the evaluator's own
// list.
std::vector<float> ValuesOf(const TEval& eval) {
    std::vector<float> values;
    for (const TEval::TVariable& variable : eval.Variables) {
        values.push_back(variable.Value);
    }
    return values;
}

// Everything a caller can observe of one evaluation.
struct TOutcome {
    // False both for a rejection and for a raised fault. Fault has to be looked at as well to tell
    // the two apart.
    bool Result = false;
    // Held as the raw bits and not as a float, so that comparing two outcomes tells 0.0 from -0.0,
    // which compare equal as floats. A last-bit rounding difference shows too.
    std::optional<std::uint32_t> Bits; // the value, when the result is true
    std::string Error;                 // the error text, when the result is false
    std::string Fault;                 // the arithmetic fault raised, if any

    // Memberwise comparison: two outcomes agree when result, bits, error text and fault text all
    // match.
    bool operator==(const TOutcome&) const = default;
};

// GoogleTest prints outcomes with this when a comparison fails. It has to stay in the namespace of
// TOutcome, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const TOutcome& outcome) {
    out << "{result " << outcome.Result;
    if (outcome.Bits) {
        // The decimal form alone may look the same for two values that differ in the last bit, so
        // the bits are shown in hex next to it. std::hex stays set on a stream until changed,
        // hence the std::dec afterwards.
        out << ", value " << std::bit_cast<float>(*outcome.Bits) << " (0x" << std::hex
            << *outcome.Bits << std::dec << ")";
    }
    return out << ", error \"" << outcome.Error << "\", fault \"" << outcome.Fault << "\"}";
}

// Turns the three ways an evaluation can end into one comparable record. When the call throws, the
// assignment to Result does not happen, so a fault leaves Result false, Bits empty and Error
// blank. An exception of another type is not caught here and fails the test.
TOutcome EvaluateDirect(TEval& eval, const std::string& expression) {
    TOutcome outcome;
    float value = 0.0f;
    try {
        outcome.Result = eval.Evaluate(expression, value);
        if (outcome.Result) {
            outcome.Bits = std::bit_cast<std::uint32_t>(value);
        } else {
            // Read on a false result alone: the evaluator keeps the text of an earlier failure
            // through later successes, so after a true result the text could belong to another
            // expression.
            outcome.Error = eval.GetErrorMessage();
        }
    } catch (const TEvalMathError& fault) {
        outcome.Fault = fault.what();
    }
    return outcome;
}

// Mirrors EvaluateDirect step by step for the compiled form, so that equal behaviour gives equal
// records. The values must hold an entry for every position the expression reads, since only a
// pointer is passed on.
TOutcome EvaluateCompiled(const TCompiledExpr& compiled, const std::vector<float>& values) {
    TOutcome outcome;
    float value = 0.0f;
    try {
        outcome.Result = compiled.Evaluate(values.data(), value);
        if (outcome.Result) {
            outcome.Bits = std::bit_cast<std::uint32_t>(value);
        } else {
            outcome.Error = compiled.ErrorText();
        }
    } catch (const TEvalMathError& fault) {
        outcome.Fault = fault.what();
    }
    return outcome;
}

// Evaluates through both paths, checks they agree, and gives the direct outcome.
TOutcome EvaluateBoth(TEval& eval, const std::string& expression) {
    // Compiled before the direct evaluation runs, while the evaluator is still as the caller set
    // it up. The direct call then replaces the evaluator's expression and postfix list.
    const TCompiledExpr compiled(eval, expression);
    const TOutcome direct = EvaluateDirect(eval, expression);
    // A non-fatal EXPECT is needed here, since GoogleTest's ASSERT macros return without a value
    // and so cannot be used in a function that returns one.
    EXPECT_EQ(EvaluateCompiled(compiled, ValuesOf(eval)), direct) << "expression " << expression;
    return direct;
}

// The expected record for a success. The bits are taken from the given float, so Value(-0.0f) and
// Value(0.0f) are different expectations.
TOutcome Value(float value) {
    return {true, std::bit_cast<std::uint32_t>(value), "", ""};
}
// The expected record for a false result with a reason. The text must match to the character,
// including the "\r" that some messages hold.
TOutcome Rejected(const std::string& error) {
    return {false, std::nullopt, error, ""};
}
// The expected record for a raised fault. Error stays blank because EvaluateDirect and
// EvaluateCompiled do not read an error text after an exception.
TOutcome Faults(const std::string& fault) {
    return {false, std::nullopt, "", fault};
}

// What the random agreement tests reached, so that they can check they reached
// every kind of outcome.
struct TTally {
    int Values = 0;
    int Rejections = 0;
    int Faults = 0;
};

// Evaluates expression both ways for sets of new values, each drawn from pick,
// and fails at the first disagreement.
template <class TPick>
void ExpectAgreement(const std::string& expression, int sets, TTally& tally, TPick pick) {
    // One evaluator and one compiled form serve all the sets, while the direct path converts the
    // text afresh for each set. Since the compiled form is made before new values are drawn, a
    // value of MakeEval baked into it would show up as a disagreement.
    TEval eval = MakeEval();
    const TCompiledExpr compiled(eval, expression);
    for (int set = 0; set < sets; ++set) {
        for (TEval::TVariable& variable : eval.Variables) {
            // Called once per variable, in list order. Where pick shares its generator with the
            // code that makes the expressions, a change in the number of draws here changes the
            // expressions that follow.
            variable.Value = pick();
        }
        const TOutcome direct = EvaluateDirect(eval, expression);
        // ASSERT leaves this function only, not the test that called it. Callers that loop
        // therefore have to check HasFatalFailure themselves.
        ASSERT_EQ(EvaluateCompiled(compiled, ValuesOf(eval)), direct)
            << "expression \"" << expression << "\"";
        // The three lines add a bool as 0 or 1, and one of the counters grows for each set: a true
        // result counts as a value, a false one as a fault if a fault text is present and as a
        // rejection if not.
        tally.Values += direct.Result;
        tally.Rejections += !direct.Result && direct.Fault.empty();
        tally.Faults += !direct.Fault.empty();
    }
}

// Joins the texts of the postfix entries with single spaces, so that a whole list can be compared
// as one string. An empty list gives an empty string.
std::string PostfixText(const TEval& eval) {
    std::string text;
    for (const TEval::TPostfixEntry& entry : eval.Postfix) {
        text += (text.empty() ? "" : " ") + entry.Text;
    }
    return text;
}

// The expected messages are written out here instead of being taken from the evaluator, so a
// change of its wording makes these tests fail.
const std::string FailedToEvaluate = "The side does not come to one value: an operator is missing "
                                     "between two values, or the side is empty";
const std::string DivisionByZero = "Floating point division by zero";
const std::string InvalidOperation = "Invalid floating point operation";
const std::string Overflow = "Floating point overflow";

} // namespace

TEST(EvalPostfix, OrdersTokensByPrecedenceAndFromTheLeft) {
    struct TCase {
        const char* Expression;
        const char* Postfix;
    };
    // The rows pin how waiting operators are released. In "A+B*C-A" the minus releases the waiting
    // * and then the equal-ranking +, giving "A B C * + A -". Operators of equal rank are released
    // too, which makes "A-B-C" group from the left. An operator at the very end is left out of the
    // list, and the empty expression converts to an empty list; both still return true.
    const TCase cases[] = {
        {"AA + BB * 2", "AA BB 2 * +"},
        {"(AA + BB) * 2", "AA BB + 2 *"},
        {"EE - 2", "EE 2 -"},
        {"2*(BB+CC)", "2 BB CC + *"},
        {"A-B-C", "A B - C -"},
        {"A/B*C", "A B / C *"},
        {"A*B+C", "A B * C +"},
        {"A+B*C-A", "A B C * + A -"},
        {"((A))", "A"},
        {"A A+ 1", "AA 1 +"},
        {"aa", "aa"},
        {"AA+", "AA"},
        {"AA+BB-", "AA BB +"},
        {"", ""},
    };
    for (const TCase& c : cases) {
        TEval eval = MakeEval();
        // Set directly, without Evaluate, so that the conversion is tested alone and its list can
        // be read before an evaluation consumes it.
        eval.Expression = c.Expression;
        EXPECT_TRUE(eval.BuildPostfix()) << c.Expression;
        EXPECT_EQ(PostfixText(eval), c.Postfix) << c.Expression;
    }
}

TEST(EvalPostfix, TokenObjectsCarryKindCodeAndValue) {
    TEval eval = MakeEval();
    // Converts to aa 2.5 bb - *, which is where the five entries and the indexes below come from.
    eval.Expression = "aa*(2.5-bb)";
    ASSERT_TRUE(eval.BuildPostfix());
    // Fatal, because the lines below index the list up to entry 4.
    ASSERT_EQ(eval.Postfix.size(), 5u);
    const TOpObj& aa = eval.Postfix[0].Obj;
    EXPECT_EQ(aa.Kind, TTokenKind::Variable);
    EXPECT_EQ(aa.OpCode, TOpCode::None);
    // The position is an index into eval.Variables. The name was written in lower case but still
    // resolves to AA at index 0, as bb does to index 1.
    EXPECT_EQ(aa.Position(), 0);
    const TOpObj& number = eval.Postfix[1].Obj;
    EXPECT_EQ(number.Kind, TTokenKind::Constant);
    // An exact comparison is sound here because 2.5 has an exact binary form.
    EXPECT_EQ(number.Number(), 2.5f);
    EXPECT_EQ(eval.Postfix[2].Obj.Position(), 1);
    EXPECT_EQ(eval.Postfix[3].Obj.OpCode, TOpCode::Subtract);
    EXPECT_EQ(eval.Postfix[4].Obj.OpCode, TOpCode::Multiply);
    EXPECT_EQ(eval.Postfix[4].Obj.Kind, TTokenKind::Operator);
}

TEST(EvalPostfix, PriorityTables) {
    struct TCase {
        const char* Op;
        std::int64_t Stack;
        std::int64_t Input;
    };
    // The input priority is that of an arriving token, the stack priority that of one already
    // waiting. "(" arrives with 4, above everything waiting, and then waits with 0, so the
    // operators inside the parentheses do not release it. Unknown texts give -1 in both tables,
    // and the whole text is compared, so "**" does not pass for "*".
    const TCase cases[] = {{"*", 2, 2}, {"/", 2, 2},   {"+", 1, 1},   {"-", 1, 1},
                           {"(", 0, 4}, {")", -1, -1}, {"%", -1, -1}, {"**", -1, -1}};
    for (const TCase& c : cases) {
        EXPECT_EQ(TEval::StackPriority(c.Op), c.Stack) << c.Op;
        EXPECT_EQ(TEval::InputPriority(c.Op), c.Input) << c.Op;
    }
}

TEST(EvalPostfix, RejectedUnbalancedExpressionKeepsThePreviousList) {
    TEval eval = MakeEval();
    eval.Expression = "AA+BB";
    ASSERT_TRUE(eval.BuildPostfix());
    // Unbalanced parentheses are found before the list is touched, which is why the list of the
    // previous expression is still there afterwards.
    eval.Expression = "(AA";
    EXPECT_FALSE(eval.BuildPostfix());
    EXPECT_EQ(PostfixText(eval), "AA BB +");
    // An unknown name is found in the middle of the conversion. By then the + has released the
    // waiting *, so the list holds AA BB *, while the + itself is still waiting and does not
    // appear. A false return therefore does not tell which list is left.
    eval.Expression = "AA*BB+Q";
    EXPECT_FALSE(eval.BuildPostfix());
    EXPECT_EQ(PostfixText(eval), "AA BB *");
}

TEST(EvalValues, SinglePrecisionResults) {
    struct TCase {
        const char* Expression;
        float Expected;
    };
    // Each row runs with AA 3 and BB 4, so "AA+BB*2" is 3 + 8. The long decimals are the exact
    // values of the nearest binary32 numbers. The last row expects a negative zero, which a
    // positive zero would not match.
    const TCase cases[] = {
        {"AA+BB*2", 11.0f},
        {"(AA+BB)*2", 14.0f},
        {"BB/AA", 1.33333337306976318359375f},
        {"7", 7.0f},
        {"aa", 3.0f},
        {"A A", 3.0f}, // spaces go first: this is AA
        {"AA+", 3.0f},
        {"AA-BB", -1.0f},
        {"((((((((((AA))))))))))", 3.0f},
        // Equal in binary32, though they would differ in double precision.
        {"0.1+0.2", 0.300000011920928955078125f},
        {"0.3", 0.300000011920928955078125f},
        {"1/10+2/10", 0.300000011920928955078125f},
        {"3/10", 0.300000011920928955078125f},
        {"(0-1)*0", -0.0f},
    };
    for (const TCase& c : cases) {
        TEval eval = MakeEval();
        // Compares bit patterns, so a result worked out in a wider type and rounded at another
        // point can fail here even if it prints the same.
        EXPECT_EQ(EvaluateBoth(eval, c.Expression), Value(c.Expected)) << c.Expression;
    }
}

TEST(EvalValues, GradualUnderflowIsKept) {
    TEval eval = MakeEval();
    // The quotient is about 1e-41, below the smallest normal float of about 1.18e-38 but above the
    // smallest denormal of about 1.4e-45. With denormals flushed to zero the checks below would
    // fail.
    const TOutcome outcome =
        EvaluateBoth(eval, "0.00000000000000000000000000000000000001/1000"); // 1e-38 / 1000
    ASSERT_TRUE(outcome.Result);
    const float value = std::bit_cast<float>(*outcome.Bits);
    EXPECT_EQ(std::fpclassify(value), FP_SUBNORMAL);
    EXPECT_EQ(value, 1e-38f / 1000.0f);
    // Below half the smallest denormal the result is zero, and no error.
    EXPECT_EQ(EvaluateBoth(eval, "0.0000000000000000000000000000000000000000000014/4"),
              Value(0.0f));
}

TEST(EvalConstants, ReadInExtendedPrecisionAndRoundedOnce) {
    struct TCase {
        std::string Text;
        float Expected;
    };
    // The rows sit where a second rounding or an early limit would show. 16777217 lies midway
    // between 16777216 and 16777218 and goes to the one with the even last bit; 16777219 goes up
    // to 16777220 by the same rule. A zero with a huge exponent is still zero and not an overflow.
    const TCase cases[] = {
        {"3.5", 3.5f},
        {"12", 12.0f},
        {"1e3", 1000.0f},
        {"1E3", 1000.0f},
        {"1.", 1.0f},
        {"007", 7.0f},
        {"0.1", 0.1f},
        {"16777217", 16777216.0f}, // halfway between two floats: ties to even
        {"16777219", 16777220.0f},
        {"3.4028235e38", FLT_MAX}, // just above FLT_MAX, still rounds down to it
        {"0.0000000000000000000000000000000000000000000014", 0x1p-149f},
        {"0e999999999999", 0.0f},
        {"0." + std::string(6000, '0') + "1", 0.0f}, // below even the extended range
    };
    for (const TCase& c : cases) {
        TEval eval = MakeEval();
        EXPECT_EQ(EvaluateBoth(eval, c.Text), Value(c.Expected)) << c.Text;
    }
}

TEST(EvalErrors, RejectedExpressionsGiveFalseAndTheReason) {
    struct TCase {
        const char* Expression;
        TOutcome Expected;
    };
    // The kind of a token follows from its first character: a letter starts a name, a digit a
    // constant, and anything else is taken as an operator. Hence "A%B" is one undefined name but
    // "%B" an unrecognized operator. "1e-3" stops at the minus, so the constant judged is "1e".
    // Messages that quote the expression show it with its spaces already removed.
    const TCase cases[] = {
        {"(A+B", Rejected("Unbalanced parentheses in  expression\r(A+B")},
        {" ( A + B", Rejected("Unbalanced parentheses in  expression\r(A+B")},
        {"A+B))", Rejected("Unbalanced parentheses in  expression\rA+B))")},
        {"Q", Rejected("Variable Q not defined")},
        {"AA+BB*Q", Rejected("Variable Q not defined")},
        {"1.5.2", Rejected("Invalid constant 1.5.2")},
        {"1e", Rejected("Invalid constant 1e")},
        {"1e-3", Rejected("Invalid constant 1e")},
        {"2X", Rejected("Invalid constant 2X")},
        {"A%B", Rejected("Variable A%B not defined")},
        {"%B", Rejected("Unrecognized operator %B")},
        {".5", Rejected("Unrecognized operator .5")},
        {"A\tB", Rejected("Variable A\tB not defined")}, // only spaces are dropped
        {"A+-B", Rejected("Two adjacent operators found, \"+\" and \"-\"")},
        {"A*/B", Rejected("Two adjacent operators found, \"*\" and \"/\"")},
        {"AA = BB", Rejected("Variable AA=BB not defined")},
    };
    for (const TCase& c : cases) {
        TEval eval = MakeEval();
        // An arbitrary value that none of the rows would produce, so that a write to the output on
        // a false result is noticed.
        float value = 123.0f;
        EXPECT_EQ(EvaluateBoth(eval, c.Expression), c.Expected) << c.Expression;
        // Evaluated once more because EvaluateBoth keeps its output variable to itself, and here
        // the caller's variable is what matters.
        EXPECT_FALSE(eval.Evaluate(c.Expression, value));
        EXPECT_EQ(value, 123.0f) << "the output is untouched on a false result";
    }
}

// The one shape where a true result comes with a fresh error text: the trailing operator is
// dropped, the rest is evaluated, and the text is left as a note. The helper records do not
// compare this text, because they read the error on a false result alone.
TEST(EvalErrors, MissingOperandAtEndIsRecordedWithATrueResult) {
    TEval eval = MakeEval();
    float value = 0.0f;
    EXPECT_TRUE(eval.Evaluate("AA+", value));
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(eval.GetErrorMessage(), "Missing operand at end");
}

// The shapes that the conversion alone does not rule out.
TEST(EvalErrors, MalformedShapesAreRefusedWithAClearText) {
    // One more than the ten entries that may wait in an expression without function calls.
    const std::string eleven(11, '(');
    const std::string elevenClose(11, ')');
    std::string elevenOperands = "A";
    std::string tenOperands = "A";
    // Builds operands that stand side by side with no operator between them, so that they pile up.
    // Ten rounds add to the longer text and nine to the shorter, giving eleven and ten operands
    // with the leading A.
    for (int i = 1; i < 11; ++i) {
        elevenOperands += "(A)";
        if (i < 10) {
            tenOperands += "(A)";
        }
    }
    struct TCase {
        std::string Expression;
        TOutcome Expected;
    };
    // The limits are traced from both sides. In "A+(B+(C+(A+(B+(C)))))" five operators and five
    // parentheses wait at the innermost C, which just fits; one more + inside makes eleven. Ten
    // loose operands fit as well, but they do not come to one value, so they get the general
    // message and not the one about complexity. Several rows, such as "A(-B)", would give a
    // plausible value if the misplaced operator were accepted.
    const TCase cases[] = {
        // An operator without an operand on each side: there is no unary minus.
        {"-A", Rejected("Missing operand before operator \"-\"")},
        {"A*(-B)", Rejected("Missing operand before operator \"-\"")},
        {"A(-B)", Rejected("Missing operand before operator \"-\"")}, // not A-B
        {"A(B+)", Rejected("Missing operand after operator \"+\"")},  // not A+B
        {"(A*)+B", Rejected("Missing operand after operator \"*\"")},
        {"A*(", Rejected("Missing operand after operator \"*\"")},
        {"A+-", Rejected("Missing operand after operator \"+\"")},
        {"-Q", Rejected("Variable Q not defined")}, // the conversion's own reasons first
        {"()", Rejected("Empty parentheses in expression")},
        {"A+()B", Rejected("Empty parentheses in expression")}, // not A+B
        // Nothing, or operands with no operator between them.
        {"", Rejected(FailedToEvaluate)},
        {"   ", Rejected(FailedToEvaluate)},
        {"A(B)", Rejected(FailedToEvaluate)},
        {"(A)(B)", Rejected(FailedToEvaluate)},
        {tenOperands, Rejected(FailedToEvaluate)},
        {elevenOperands, Rejected("Expression too complex, more than 10 operands waiting")},
        // Parentheses whose counts agree but whose order does not.
        {"A)+(B", Rejected("Parentheses out of order in expression\rA)+(B")},
        {"A+B)*(C", Rejected("Parentheses out of order in expression\rA+B)*(C")},
        {")A(", Rejected("Unbalanced parentheses in  expression\r)A(")}, // last "(" unread
        {")(A", Rejected("Parentheses out of order in expression\r)(A")},
        // Nesting: ten waiting entries fit, eleven do not.
        {std::string(10, '(') + "A" + std::string(10, ')'), Value(1.0f)},
        {eleven + "A" + elevenClose,
         Rejected("Expression nested too deeply, more than 10 operators and parentheses waiting")},
        {"A+(B+(C+(A+(B+(C)))))", Value(1 + (2 + (8 + (1 + (2 + 8)))))},
        {"A+(B+(C+(A+(B+(C+A)))))",
         Rejected("Expression nested too deeply, more than 10 operators and parentheses waiting")},
    };
    for (const TCase& c : cases) {
        TEval eval = MakeEval();
        // The reason is compared as well as the refusal, so the order in which the checks run is
        // part of what is pinned.
        EXPECT_EQ(EvaluateBoth(eval, c.Expression), c.Expected) << c.Expression;
    }
}

TEST(EvalFaults, ArithmeticFaultsAreRaisedNotRecorded) {
    struct TCase {
        const char* Expression;
        // Short lists are filled up with zeros by MakeEval, so {1, 4, 0} sets AA, BB and CC and
        // leaves the others at 0.
        std::vector<float> Values; // AA BB CC DD EE A B C
        TOutcome Expected;
    };
    // A nonzero value over zero is a division by zero, while zero over zero is an invalid
    // operation. Overflow is judged after rounding: neighbours near FLT_MAX are about 2e31 apart,
    // so adding 1e31, less than half of that, rounds back to FLT_MAX and is no fault. Parentheses
    // are checked before constants are read, so "(1e39" is rejected and does not raise, while in
    // "1e39+Q" the constant comes first and raises.
    const TCase cases[] = {
        {"BB/CC", {1, 4, 0}, Faults(DivisionByZero)},
        {"BB/CC", {1, 0, 0}, Faults(InvalidOperation)},
        {"BB/CC", {1, 4, 2}, Value(2.0f)},
        {"10/(BB-CC)", {1, 5, 5}, Faults(DivisionByZero)},
        {"AA/((0-1)*0)", {1}, Faults(DivisionByZero)}, // a negative zero is zero too
        {"0/0", {}, Faults(InvalidOperation)},
        {"AA*BB", {3e38f, 10}, Faults(Overflow)},
        {"AA+BB", {FLT_MAX, FLT_MAX}, Faults(Overflow)},
        {"AA-BB", {-FLT_MAX, FLT_MAX}, Faults(Overflow)},
        {"AA/BB", {1e30f, 1e-30f}, Faults(Overflow)},
        {"3e38*10", {}, Faults(Overflow)},
        {"AA+BB", {FLT_MAX, 1e31f}, Value(FLT_MAX)}, // rounds back to FLT_MAX
        // A constant too large is raised while converting, before later tokens count.
        {"1e39", {}, Faults(Overflow)},
        {"3.4028236e38", {}, Faults(Overflow)},
        {"99999999999999999999999999999999999999999", {}, Faults(Overflow)},
        {"1e99999999999999999999", {}, Faults(Overflow)},
        {"1e39+Q", {}, Faults(Overflow)},
        {"Q+1e39", {}, Rejected("Variable Q not defined")},
        {"(1e39", {}, Rejected("Unbalanced parentheses in  expression\r(1e39")},
        // The operations before a surplus operand still run.
        {"AA(BB/CC)", {1, 2, 0}, Faults(DivisionByZero)},
        {"AA(BB/CC)", {1, 2, 3}, Rejected(FailedToEvaluate)},
        // The first faulting operation decides.
        {"AA/CC+BB*DD", {0, 3e38f, 0, 10}, Faults(InvalidOperation)},
    };
    for (const TCase& c : cases) {
        TEval eval = MakeEval(c.Values);
        // A marker text, to show below whether a fault writes to the error text.
        eval.SetError("before");
        const TOutcome outcome = EvaluateBoth(eval, c.Expression);
        EXPECT_EQ(outcome, c.Expected) << c.Expression;
        // Checked for faults alone, since a rejection replaces the marker with its own reason.
        if (!outcome.Fault.empty()) {
            EXPECT_EQ(eval.GetErrorMessage(), "before") << c.Expression;
        }
    }
}

TEST(EvalFaults, OutputIsUntouchedWhenAFaultIsRaised) {
    // BB is 4 and CC is 0, so BB/CC raises a division by zero on both paths.
    TEval eval = MakeEval({1, 4, 0});
    float value = 42.0f;
    EXPECT_THROW(eval.Evaluate("BB/CC", value), TEvalMathError);
    EXPECT_EQ(value, 42.0f);
    // Compiling does not raise anything here: the fault depends on the values and appears when the
    // compiled form is evaluated with them.
    const TCompiledExpr compiled(eval, "BB/CC");
    const std::vector<float> values = ValuesOf(eval);
    EXPECT_THROW(compiled.Evaluate(values.data(), value), TEvalMathError);
    EXPECT_EQ(value, 42.0f);
}

// Pins the state before any call. The text is "No error" and not empty, so an empty text cannot
// serve as the test for success.
TEST(EvalObject, NewEvaluatorReportsNoError) {
    TEval eval;
    EXPECT_EQ(eval.GetErrorMessage(), "No error");
    EXPECT_TRUE(eval.Variables.empty());
    EXPECT_TRUE(eval.Postfix.empty());
    EXPECT_EQ(eval.ResultValue, 0.0f);
}

TEST(EvalObject, SetVariableKeepsPositionAndUpperCases) {
    TEval eval;
    eval.SetVariable("AA", 3);
    eval.SetVariable("bb", 4);
    // Finds the entry AA whatever the case of the name and changes its value in place. A third
    // entry, or a moved one, would break code that addresses variables by position.
    eval.SetVariable("aa", 5);
    ASSERT_EQ(eval.Variables.size(), 2u);
    EXPECT_EQ(eval.Variables[0].Name, "AA");
    EXPECT_EQ(eval.Variables[0].Value, 5.0f);
    EXPECT_EQ(eval.Variables[1].Name, "BB");
    float value = 0;
    // Names in the expression are matched without regard to case: 5 * 10 + 4 is 54. After the
    // value at position 1 is set to 9, the same sum gives 59.
    ASSERT_TRUE(eval.Evaluate("Aa*10+bB", value));
    EXPECT_EQ(value, 54.0f);
    // The search writes the values by position.
    eval.Variables[1].Value = 9;
    ASSERT_TRUE(eval.Evaluate("AA*10+BB", value));
    EXPECT_EQ(value, 59.0f);
    // Removes the names along with their values, so AA is then an unknown variable and does not
    // read as 0.
    eval.ClearVariables();
    EXPECT_FALSE(eval.Evaluate("AA", value));
    EXPECT_EQ(eval.GetErrorMessage(), "Variable AA not defined");
}

// The text tells why the latest failure happened, not how the latest call went. A caller has to go
// by the returned bool and read the text after a false result.
TEST(EvalObject, ErrorTextIsNotResetBySuccess) {
    TEval eval = MakeEval();
    float value = 0;
    EXPECT_FALSE(eval.Evaluate("Q", value));
    EXPECT_TRUE(eval.Evaluate("AA", value));
    EXPECT_EQ(eval.GetErrorMessage(), "Variable Q not defined");
    eval.SetError("custom");
    EXPECT_EQ(eval.GetErrorMessage(), "custom");
}

TEST(EvalObject, APostfixListGivesOneValueOnly) {
    TEval eval = MakeEval();
    eval.Expression = "AA+BB";
    ASSERT_TRUE(eval.BuildPostfix());
    // The evaluation works inside the list itself. It writes the sum 3 + 4 over the entry of AA,
    // which turns from a variable into a constant named "Intermediate result", so the list no
    // longer describes the expression.
    ASSERT_TRUE(eval.EvaluatePostfix());
    EXPECT_EQ(eval.ResultValue, 7.0f);
    EXPECT_EQ(eval.Postfix[0].Obj.Text, "Intermediate result");
    EXPECT_EQ(eval.Postfix[0].Obj.Kind, TTokenKind::Constant);
    // Evaluated again, the consumed list would give a stale value: refused.
    EXPECT_FALSE(eval.EvaluatePostfix());
    // The refusal also clears the result, so the 7 of the first evaluation cannot be taken for a
    // new one.
    EXPECT_EQ(eval.ResultValue, 0.0f);
    EXPECT_EQ(eval.GetErrorMessage(), "System error, no converted expression to evaluate");
    // So is the partial list that a rejected conversion leaves.
    eval.Expression = "AA*BB+Q";
    // The partial list is AA BB *, which would evaluate to 12 without complaint. The refusal
    // therefore has to come from remembering that the conversion failed, not from the shape of the
    // list.
    ASSERT_FALSE(eval.BuildPostfix());
    EXPECT_FALSE(eval.EvaluatePostfix());
}

TEST(EvalObject, SurplusOperandsAreReportedByTheEvaluation) {
    // Two values left over and no value at all end in the same check for exactly one value. The
    // conversion accepts both texts. Evaluate words the same case differently, as FailedToEvaluate
    // shows, so the text depends on which method was called.
    for (const char* expression : {"A(B)", ""}) {
        TEval eval = MakeEval();
        eval.Expression = expression;
        ASSERT_TRUE(eval.BuildPostfix()) << expression;
        EXPECT_FALSE(eval.EvaluatePostfix()) << expression;
        EXPECT_EQ(eval.GetErrorMessage(), "System error, too many operands") << expression;
        EXPECT_EQ(eval.ResultValue, 0.0f);
    }
}

TEST(EvalObject, EvaluatingAfterTheNamesWereClearedIsRefused) {
    TEval eval = MakeEval();
    eval.Expression = "AA+BB";
    ASSERT_TRUE(eval.BuildPostfix());
    // The converted list still refers to positions that no longer exist. The evaluation must
    // notice this and name the variable instead of reading past the end of the emptied list.
    eval.ClearVariables();
    EXPECT_FALSE(eval.EvaluatePostfix());
    EXPECT_EQ(eval.GetErrorMessage(), "Variable AA not defined");
}

TEST(EvalCompiled, LeavesTheEvaluatorAsItWasAndServesManyValues) {
    TEval eval = MakeEval();
    // The error text, the list and the expression are given known contents first, so that any
    // trace the two compilations leave on the evaluator shows in the checks below.
    eval.SetError("kept");
    eval.Expression = "AA";
    ASSERT_TRUE(eval.BuildPostfix());
    // The trailing + is dropped as on the direct path, so the compiled form gives the value of
    // what stands before it.
    const TCompiledExpr compiled(eval, "(AA+BB)*2-CC/4+");
    // A rejected expression still gives a usable object: the constructor does not throw, and the
    // reason is kept in the object and given by ErrorText after a false evaluation.
    const TCompiledExpr rejected(eval, "AA+Q");
    EXPECT_EQ(eval.GetErrorMessage(), "kept");
    EXPECT_EQ(PostfixText(eval), "AA");
    EXPECT_EQ(eval.Expression, "AA");
    // Has to come before the loop, where EvaluateDirect converts another expression and so
    // replaces this list.
    EXPECT_TRUE(eval.EvaluatePostfix()) << "the evaluator's own list is still fresh";
    // AA runs from 0 to 9 while CC runs from 9 to 0 and BB stays 4. For digit 1 this is (1 + 4) *
    // 2 - 8 / 4 = 8. The intermediate values are small multiples of a quarter, so they are exact
    // in binary32 and the plain C++ formula gives the same bits.
    for (int digit = 0; digit < 10; ++digit) {
        eval.Variables[0].Value = static_cast<float>(digit);
        eval.Variables[2].Value = static_cast<float>(9 - digit);
        const std::vector<float> values = ValuesOf(eval);
        float value = -1;
        ASSERT_TRUE(compiled.Evaluate(values.data(), value));
        EXPECT_EQ(value, (digit + 4.0f) * 2.0f - (9.0f - digit) / 4.0f);
        EXPECT_EQ(EvaluateCompiled(compiled, values), EvaluateDirect(eval, "(AA+BB)*2-CC/4+"));
        // Evaluating the rejected form between good ones shows that its outcome stays the same for
        // every set of values.
        EXPECT_FALSE(rejected.Evaluate(values.data(), value));
        EXPECT_EQ(rejected.ErrorText(), "Variable Q not defined");
    }
}

// Random expressions, mostly well formed and sometimes broken on purpose, over
// random values that reach every fault: the compiled form must agree every time.
TEST(EvalCompiled, AgreesWithEvaluateOnRandomExpressions) {
    // A fixed seed, so that a failure can be repeated. The engine's output is set by the standard
    // but that of the distribution is not, so another standard library may make other expressions;
    // the limits on the tally at the end are lower bounds for that reason as well.
    std::mt19937 random(20261222);
    // Gives an index from 0 to n - 1. n must not be 0, since n - 1 would wrap round to the largest
    // value and the index would be out of range.
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // The last row holds an undefined name, a constant that overflows and two malformed constants,
    // so that even expressions without edits reach rejections and faults during the conversion.
    const std::vector<std::string> operands = {
        "AA", "BB",   "CC",    "DD",  "EE",   "A",
        "B",  "C",    "aa",    "0",   "1",    "2",
        "10", "0.1",  "3.5",   "1e3", "3e38", "0.0000000000000000000000000000000000001",
        "Q",  "1e39", "1.5.2", "2X"};
    const std::vector<std::string> operators = {"+", "-", "*", "/"};
    // A tab is included because it is not dropped as a space is and becomes part of a token.
    const std::string noise = "()+-*/ AB0.e%\t";
    // A std::function and not auto, since the lambda calls itself by name. The depth falls by one
    // at each level, which bounds the recursion, and about a third of the calls stop earlier at an
    // operand.
    std::function<std::string(int)> generate = [&](int depth) -> std::string {
        if (depth <= 0 || pick(3) == 0) {
            return operands[pick(operands.size())];
        }
        // The two sides are drawn in separate statements so that the left one takes its random
        // numbers first. Inside one concatenation the order of the two calls would be left to the
        // compiler.
        std::string left = generate(depth - 1);
        std::string right = generate(depth - 1);
        std::string text = left + operators[pick(operators.size())] + right;
        if (pick(3) == 0) {
            text = "(" + text + ")";
        }
        if (pick(5) == 0) {
            text = " " + text + " ";
        }
        return text;
    };
    // Picked for the edges: both zeros, denormals, values whose products or quotients leave the
    // range, and 2^24, past which binary32 cannot hold every whole number.
    const std::vector<float> special = {0.0f,      -0.0f,  1.0f,  2.0f,       9.0f,   0.1f,
                                        1e-40f,    1e-30f, 1e30f, 3e38f,      -3e38f, FLT_MAX,
                                        0x1p-149f, 7.0f,   -5.0f, 16777216.0f};

    TTally tally;
    for (int round = 0; round < 3000; ++round) {
        std::string expression = generate(1 + static_cast<int>(pick(5)));
        // About one expression in four is damaged, with one to three single-character edits.
        const std::size_t edits = pick(4) == 0 ? 1 + pick(3) : 0;
        // The emptiness check has to come before the draw below, because erasing may have removed
        // the last character and pick cannot take a size of 0.
        for (std::size_t e = 0; e < edits && !expression.empty(); ++e) {
            const std::size_t at = pick(expression.size());
            if (pick(2) == 0) {
                expression.erase(at, 1);
            } else {
                expression.insert(at, 1, noise[pick(noise.size())]);
            }
        }
        // Half of the values are digits from 0 to 9, which make zero divisors and exact results
        // common; the other half come from the special list.
        ExpectAgreement(expression, 5, tally, [&] {
            return pick(2) == 0 ? static_cast<float>(pick(10)) : special[pick(special.size())];
        });
        // Without this the loop would go on after a disagreement and bury the first failing
        // expression under later ones.
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    // The mix must reach every kind of outcome for the agreement to mean something.
    EXPECT_GT(tally.Values, 3000);
    // These bounds are out of 15,000 outcomes, five for each of the 3,000 expressions.
    EXPECT_GT(tally.Rejections, 1000);
    EXPECT_GT(tally.Faults, 500);
}

TEST(EvalCompiled, ReportsTheVariablesItReads) {
    struct TCase {
        const char* Expression;
        std::vector<int> Read; // positions among AA BB CC DD EE A B C
    };
    // The positions are expected in ascending order and without repeats: "C*aa+AA/C" reads C twice
    // and AA twice and gives {0, 7}. An expression whose outcome is fixed at conversion reports
    // none, even if a variable stands in it, so a caller must not take an empty list to mean that
    // the text names no variable.
    const TCase cases[] = {
        {"7", {}},
        {"CC", {2}},
        {"EE-2", {4}},
        {"(AA+BB)*2-CC/4", {0, 1, 2}},
        {"C*aa+AA/C", {0, 7}},
        {"AA(BB/CC)", {0, 1, 2}}, // runs, then fails: its division may still fault
        {"AA+Q", {}},             // rejected whatever the values
        {"1e39+AA", {}},          // raises whatever the values
        {"#alldiff(EE,AA,CC)+#num(AA,B)", {0, 2, 4, 6}},
        {"#mod(7,2)", {}},
    };
    for (const TCase& c : cases) {
        const TEval eval = MakeEval();
        EXPECT_EQ(TCompiledExpr(eval, c.Expression).VariablesRead(), c.Read) << c.Expression;
    }
}

namespace {

// Gives the items separated by commas, as in "1,1,1" for a count of 3, ready to stand between the
// parentheses of a call. A count of 0 gives an empty string.
std::string Repeated(const std::string& item, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : ",") + item;
    }
    return text;
}

// count calls of #not, each inside the one before, around a 0.
std::string NestedNots(int count) {
    // A count of 2 gives "#not(#not(0))". Each call turns 0 into 1 and any other value into 0, so
    // an even count comes out as 0 and an odd one as 1.
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "#not(";
    }
    return text + "0" + std::string(static_cast<std::size_t>(count), ')');
}

} // namespace

// AA BB CC DD EE A B C are 3 4 5 6 7 1 2 8 here.
TEST(EvalFunctions, ValuesInSinglePrecision) {
    struct TCase {
        // A std::string and not a pointer, because some rows are put together at run time from
        // Repeated and NestedNots.
        std::string Expression;
        float Expected;
    };
    // Many rows come in pairs that differ by a harmless-looking +0, which turns the exact number
    // of a #num call into a rounded sum. 987654321 is divisible by 9, but its nearest binary32
    // value 987654336 leaves 6. For #misplaced(1,1,2,1,3,1) the halves are 1,1,2 and 1,3,1: the
    // first pair matches in place and is set aside, and the remaining 1,2 and 3,1 share a single
    // 1, which gives 1.
    const TCase cases[] = {
        // Remainders, with the sign of the dividend, exact for any values.
        {"#mod(7,3)", 1.0f},
        {"#mod(0-7,3)", -1.0f},
        {"#mod(7,0-3)", 1.0f},
        {"#mod(7.5,2)", 1.5f},
        {"#MOD(BB, 2)", 0.0f},
        {"#mod(AA*BB,CC)", 2.0f},
        {"2*#mod(EE,4)+1", 7.0f},
        {"#mod(#mod(17,10),4)", 3.0f},
        // Relations compare the binary32 values exactly.
        {"#lt(AA,BB)", 1.0f},
        {"#lt(BB,AA)", 0.0f},
        {"#lt(AA,AA)", 0.0f},
        {"#le(AA,AA)", 1.0f},
        {"#gt(CC,BB)", 1.0f},
        {"#ge(BB,CC)", 0.0f},
        {"#eq(0.1+0.2,0.3)", 1.0f}, // would differ in double precision
        {"#eq(1/10+2/10,3/10)", 1.0f},
        {"#ne(0.1+0.2,0.3)", 0.0f},
        {"#eq(0,(0-1)*0)", 1.0f},
        {"#lt(16777216,16777216+1)", 0.0f}, // the sum rounds back
        {"#not(0)", 1.0f},
        {"#not(AA)", 0.0f},
        {"#not((0-1)*0)", 1.0f},
        // Over all the arguments.
        {"#all(AA,BB)", 1.0f},
        {"#all(AA,BB,0)", 0.0f},
        {"#any(0,0,C)", 1.0f},
        {"#any(0,0)", 0.0f},
        {"#none(0,0)", 1.0f},
        {"#none(0,A)", 0.0f},
        {"#count(AA,0,BB,0,0)", 2.0f},
        {"#count(#mod(AA,2),#mod(BB,2),#mod(CC,2))", 2.0f},
        {"#sum(AA,BB,CC)", 12.0f},
        {"#sum(0.1,0.2)", 0.1f + 0.2f},
        {"#sum(AA)", 3.0f},
        {"#min(CC,AA,BB)", 3.0f},
        {"#max(CC,AA,EE,BB)", 7.0f},
        {"#min(0-1,2)", -1.0f},
        {"#alldiff(AA,BB,CC)", 1.0f},
        {"#alldiff(AA,BB,AA)", 0.0f},
        {"#alldiff(0,(0-1)*0)", 0.0f},
        {"#distinct(1,2,2,3,1)", 3.0f},
        {"#distinct(AA)", 1.0f},
        {"#inc(1,2,3)", 1.0f},
        {"#inc(1,2,2)", 0.0f},
        {"#nondec(1,2,2)", 1.0f},
        {"#dec(3,2,1)", 1.0f},
        {"#noninc(3,3,1)", 1.0f},
        {"#noninc(3,4)", 0.0f},
        {"#inc(AA)", 1.0f},
        {"#palin(1,2,1)", 1.0f},
        {"#palin(1,2,2,1)", 1.0f},
        {"#palin(1,2)", 0.0f},
        {"#palin(AA)", 1.0f},
        // The same digits, each as often, in any order.
        {"#anagram(142857*3,142857)", 1.0f},
        {"#anagram(#num(AA,BB,CC),543)", 1.0f},
        {"#anagram(1223,3221)", 1.0f},
        {"#anagram(1223,1233)", 0.0f}, // the same set, not as often
        {"#anagram(102,12)", 0.0f},
        {"#anagram(0,0)", 1.0f},
        {"#anagram(12.5,125)", 0.0f},
        {"#anagram(0-12,12)", 0.0f},
        {"#anagram(16777216,61777216)", 0.0f}, // past 2^24 no value is sure
        {"#anagram(16777216,16777216)", 1.0f},
        // A guessed code against the digits: in place, and right but elsewhere,
        // a value counted as often as both halves hold it.
        {"#placed(AA,BB,CC,3,9,5)", 2.0f},
        {"#misplaced(AA,BB,CC,3,9,5)", 0.0f},
        {"#misplaced(AA,BB,CC,5,3,9)", 2.0f},
        {"#placed(3,9,4,4,6,3)", 0.0f},
        {"#misplaced(3,9,4,4,6,3)", 2.0f},
        {"#misplaced(1,1,2,1,3,1)", 1.0f},
        {"#misplaced(1,2,3,1,1,1)", 0.0f},
        {"#misplaced(1,2,2,2,2,1)", 2.0f},
        {"#placed(AA,3)", 1.0f},
        {"#placed(0.5,0.5)+#misplaced(0.5,2,2,0.5)", 3.0f},
        // The number from its digits: exact, then rounded once.
        {"#num(AA,BB,CC)", 345.0f},
        {"#num(0,0,7)", 7.0f},
        {"#num(3,3,5,5,4,4,3,3)", 33554432.0f}, // in binary32 steps it would be 33554436
        {"#num(9,8,7,6,5,4,3,2,1)", 987654321.0f},
        {"#num(" + Repeated("1", 20) + ")", 11111111111111111111.0f},
        {"#num(1,10)", 20.0f}, // not all digits: binary32 steps
        {"#num(0-1,2)", -8.0f},
        {"#num(1.5,0)", 15.0f},
        // Divisibility of that number, in integers.
        {"#divby(3,AA,BB,CC)", 1.0f},
        {"#divby(7,AA,BB,CC)", 0.0f},
        {"#divby(0-5,AA,BB,CC)", 1.0f},
        {"#divby(9,9,8,7,6,5,4,3,2,1)", 1.0f},
        {"#eq(#mod(#num(9,8,7,6,5,4,3,2,1),9),0)", 1.0f},   // on the exact number
        {"#eq(#mod(#num(9,8,7,6,5,4,3,2,1)+0,9),0)", 0.0f}, // binary32 cannot tell
        {"#divby(1180591620717411303424,1,1,8,0,5,9,1,6,2,0,7,1,7,4,1,1,3,0,3,4,2,4)", 1.0f},
        {"#divby(1180591620717411303424,1,1,8,0,5,9,1,6,2,0,7,1,7,4,1,1,3,0,3,4,2,5)", 0.0f},
        {"#divby(2,1.5)", 0.0f},
        {"#divby(3,12)", 0.0f}, // 12 is no digit
        // Predicates on a value.
        {"#prime(2)", 1.0f},
        {"#prime(97)", 1.0f},
        {"#prime(91)", 0.0f},
        {"#prime(1)", 0.0f},
        {"#prime(0)", 0.0f},
        {"#prime(0-7)", 0.0f},
        {"#prime(7.5)", 0.0f},
        {"#prime(1000003)", 1.0f},
        {"#prime(16777213)", 1.0f},
        {"#prime(16777216)", 0.0f},
        {"#prime(3e38)", 0.0f},
        {"#prime(#num(AA,BB))", 0.0f},
        // A call of #num as the first argument gives the exact number: 100000007
        // is prime, though its binary32 value 100000008 is not.
        {"#prime(#num(1,0,0,0,0,0,0,0,7))", 1.0f},
        {"#prime(#num(1,0,0,0,0,0,0,0,9))", 0.0f}, // 149 * 671141
        {"#prime(#num(9,9,9,9,9,9,9,3,7))", 1.0f},
        {"#prime(#num(9,9,9,9,9,9,9,3,7)*1)", 0.0f}, // no longer the call itself
        {"#prime(#num(9,9,9,9,9,9,9,3,7)+0)", 0.0f},
        {"#prime((#num(9,9,9,9,9,9,9,3,7)))", 1.0f}, // parentheses change nothing
        {"#prime(#num(1,6,7,7,7,2,1,3))", 1.0f},     // 16777213, below 2^24
        {"#prime(#num(1,6,7,7,7,2,5,9))", 1.0f},     // 16777259, above it
        {"#prime(#num(0,0,0,0,0,0,0,0,2))", 1.0f},
        {"#prime(#num(0,0,1))", 0.0f},
        {"#prime(#num(1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3))", 1.0f}, // 10^17 + 3
        {"#prime(#num(1,0,0,0,0,0,0,0,7,0.5))", 0.0f},               // not all digits: rounded
        {"#prime(#sum(#num(1,0,0,0,0,0,0,0,7)))", 0.0f},
        {"#square(#num(9,9,9,8,0,0,0,1))", 1.0f},     // 9999^2, which rounds to 99980000
        {"#square(#num(1,0,0,0,0,0,0,0,1))", 0.0f},   // rounds to 10^8, a square
        {"#square(#num(1,0,0,0,0,0,0,0,1)+0)", 1.0f}, // the rounded value, as before
        {"#square(#num(9,9,9,9,8,0,0,0,0,1))", 1.0f}, // 99999^2
        {"#square(#num(9,9,9,9,8,0,0,0,0,2))", 0.0f},
        {"#square(#num(9,9,9,9,9,9,9,9,8,0,0,0,0,0,0,0,0,1))", 1.0f}, // (10^9 - 1)^2
        {"#mod(#num(1,0,0,0,0,0,0,0,7),10)", 7.0f},
        {"#mod(#num(1,0,0,0,0,0,0,0,7),1000000000)", 100000008.0f}, // exact, then rounded
        {"#mod(#num(1,0,0,0,0,0,0,0,7),2.5)", 2.0f},
        {"#mod(#num(1,0,0,0,0,0,0,0,7),0-3)", 2.0f},
        {"#mod(#num(1,0,0,0,0,0,0,0,7),#num(1,0,0,0,0,0,0,0,9))", 100000008.0f},
        {"#mod(7,#num(1,0,0,0,0,0,0,0,6))", 7.0f}, // only the first argument
        {"#mod(#num(1,0,0,0,0,0,0,0,7),#mod(#num(4,4,4,4,4,4,4,4,5),7))", 3.0f},
        {"#mod(#num(1,0,0,0,0,0,0,0,7),3)+#prime(#num(1,0,0,0,0,0,0,0,7))", 3.0f},
        {"#eq(#num(1,0,0,0,0,0,0,0,7),100000008)", 1.0f}, // #num alone is still rounded
        {"#square(0)", 1.0f},
        {"#square(1)", 1.0f},
        {"#square(49)", 1.0f},
        {"#square(50)", 0.0f},
        {"#square(0-4)", 0.0f},
        {"#square(2.25)", 0.0f},
        {"#square(16777216)", 1.0f},
        {"#square(1267650600228229401496703205376)", 1.0f}, // 2^100
        {"#square(1267650600228229401496703205376*2)", 0.0f},
        {"#cube(0)", 1.0f},
        {"#cube(1)", 1.0f},
        {"#cube(27)", 1.0f},
        {"#cube(26)", 0.0f},
        {"#cube(0-8)", 0.0f},
        {"#cube(3.375)", 0.0f}, // 1.5 cubed
        {"#cube(16777216)", 1.0f},
        {"#cube(1267650600228229401496703205376)", 0.0f}, // 2^100
        {"#cube(1237940039285380274899124224)", 1.0f},    // 2^90
        {"#cube(#num(9,9,7,0,0,2,9,9,9))", 1.0f},         // 999^3, which rounds to 997003008
        {"#cube(#num(9,9,7,0,0,2,9,9,9)+0)", 0.0f},       // the rounded value
        {"#cube(#num(9,9,9,9,9,7,0,0,0,0,0,2,9,9,9,9,9,9))", 1.0f}, // 999999^3
        {"#cube(#num(9,9,9,9,9,7,0,0,0,0,0,2,9,9,9,9,9,8))", 0.0f},
        {"#perm(1,2,2,2,1,2)", 1.0f},
        {"#perm(1,2,2,2,1,1)", 0.0f},
        {"#perm(3,3)", 1.0f},
        {"#perm(AA,BB,BB,AA)", 1.0f},
        {"#perm(0.5,2,2,0.5)", 1.0f},
        // Calls mix with the operators and with each other.
        {"#sum(1,(2))", 3.0f},
        {"#sum(" + Repeated("1", 64) + ")", 64.0f},
        {NestedNots(64), 0.0f},
        {NestedNots(63), 1.0f},
        {"#sum(AA,BB)+", 7.0f}, // the trailing operator is left unread, as ever
    };
    for (const TCase& c : cases) {
        // A fresh evaluator for each row, so that an error text or a list left by one row cannot
        // affect the next.
        TEval eval = MakeEval();
        EXPECT_EQ(EvaluateBoth(eval, c.Expression), Value(c.Expected)) << c.Expression;
    }
}

TEST(EvalFunctions, ErrorsAndFaults) {
    struct TCase {
        std::string Expression;
        TOutcome Expected;
    };
    // The order of the checks decides the message: names and functions are looked up as the tokens
    // come, so an unknown function is reported before a bad argument inside it. With two faults,
    // the one evaluated first is raised. In the row ending in 444444448, the inner #num is rounded
    // by the +0 to that multiple of 7, so the inner #mod gives 0 and the outer one fails; the
    // exact 444444445 would leave 4.
    const TCase cases[] = {
        {"#foo(AA)", Rejected("Unknown function #foo")},
        {"#foo(Q)", Rejected("Unknown function #foo")}, // in the order of the tokens
        {"Q+#foo(1)", Rejected("Variable Q not defined")},
        {"#mod(Q,AA)", Rejected("Variable Q not defined")},
        {"#mod(AA)", Rejected("Function #mod needs 2 arguments")},
        {"#Mod(AA,BB,CC)", Rejected("Function #Mod needs 2 arguments")},
        {"#not()", Rejected("Function #not needs 1 argument")},
        {"#perm(AA)", Rejected("Function #perm needs at least 2 arguments")},
        {"#perm(1,2,3)", Rejected("Function #perm needs an even number of arguments")},
        {"#sum()", Rejected("Function #sum needs at least 1 argument")},
        {"#divby(3)", Rejected("Function #divby needs at least 2 arguments")},
        {"#placed(AA)", Rejected("Function #placed needs at least 2 arguments")},
        {"#misplaced(AA,BB,1)", Rejected("Function #misplaced needs an even number of arguments")},
        {"#mod(", Rejected("Function #mod needs 2 arguments")},
        {"#mod(AA,)", Rejected("Missing argument in #mod")},
        {"#mod(,AA)", Rejected("Missing argument in #mod")},
        {"#sum(AA,,BB)", Rejected("Missing argument in #sum")},
        {"#mod(AA+,BB)", Rejected("Missing operand after operator \"+\"")},
        {"#mod(AA,BB*)", Rejected("Missing operand after operator \"*\"")},
        {"#mod(-AA,BB)", Rejected("Missing operand before operator \"-\"")},
        {"#mod(AA,-BB)", Rejected("Missing operand before operator \"-\"")},
        // What is no call reads as before.
        {"#mod", Rejected("Unrecognized operator #mod")},
        {"#mod+1", Rejected("Unrecognized operator #mod")},
        {"#mod3(AA,BB)", Rejected("Unrecognized operator #mod3")},
        {"#(AA)", Rejected("Unrecognized operator #")},
        {"A,B", Rejected("Variable A,B not defined")},
        {"(A,B)", Rejected("Variable A,B not defined")},
        {"#sum((A,B))", Rejected("Variable A,B not defined")},
        {"#sum((1,2))", Rejected("Invalid constant 1,2")},
        {"#mod(AA,BB", Rejected("Unbalanced parentheses in  expression\r#mod(AA,BB")},
        {")#mod(AA,BB", Rejected("Parentheses out of order in expression\r)#mod(AA,BB")},
        {"#mod(AA,BB)#mod(AA,BB)", Rejected(FailedToEvaluate)},
        {"#sum((A)(B))", Rejected(FailedToEvaluate)},
        // The larger room of a text with calls is bounded too.
        {NestedNots(65),
         Rejected("Expression nested too deeply, more than 64 operators and parentheses waiting")},
        {"#sum(" + Repeated("1", 65) + ")",
         Rejected("Expression too complex, more than 64 operands waiting")},
        // Faults, raised as by the four operations.
        {"#mod(AA,0)", Faults(InvalidOperation)},
        {"#mod(0,CC-CC)", Faults(InvalidOperation)},
        {"#divby(0,1,2)", Faults(InvalidOperation)},
        {"#divby(2.5,1)", Faults(InvalidOperation)},
        {"#divby(0,1.5)", Faults(InvalidOperation)}, // the divisor is judged first
        {"#sum(3e38,3e38)", Faults(Overflow)},
        {"#num(" + Repeated("9", 39) + ")", Faults(Overflow)},
        {"#num(3e38,1)", Faults(Overflow)},
        {"#mod(1e39,2)", Faults(Overflow)},
        {"#sum(AA/0,#mod(1,0))", Faults(DivisionByZero)}, // the first to fault decides
        {"#lt(AA,BB)(AA/0)", Faults(DivisionByZero)},
        // On the exact number of a #num call, the faults are the same.
        {"#mod(#num(1,0,0,0,0,0,0,0,7),0)", Faults(InvalidOperation)},
        {"#mod(#num(AA,BB),1/0)", Faults(DivisionByZero)},
        {"#prime(#num(" + Repeated("9", 39) + "))", Faults(Overflow)},
        {"#prime(#num(AA,BB)+Q)", Rejected("Variable Q not defined")},
        {"#mod(1,#mod(#num(4,4,4,4,4,4,4,4,5)+0,7))", Faults(InvalidOperation)}, // 444444448
        {"#prime(#num(1,0,0,0,0,0,0,0,7))(AA/0)", Faults(DivisionByZero)},
        {"#mod(#num(AA,BB),3)#prime(#num(1,2))", Rejected(FailedToEvaluate)},
    };
    for (const TCase& c : cases) {
        TEval eval = MakeEval();
        EXPECT_EQ(EvaluateBoth(eval, c.Expression), c.Expected) << c.Expression;
    }
}

// Calls over random arguments and values, with the same agreement as above.
TEST(EvalFunctions, CompiledAgreesOnRandomCalls) {
    std::mt19937 random(16202012);
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // This list decides which functions the random test reaches. A function that is added to the
    // evaluator but not here is not covered by it.
    const std::vector<std::string> names = {
        "mod",      "lt",    "gt",      "le",     "ge",        "eq",   "ne",    "not",
        "all",      "any",   "none",    "count",  "sum",       "min",  "max",   "alldiff",
        "distinct", "inc",   "dec",     "nondec", "noninc",    "num",  "divby", "prime",
        "square",   "palin", "anagram", "placed", "misplaced", "cube", "perm"};
    // Q is the undefined name that brings rejections, and 3e38 brings sums and products out of
    // range.
    const std::vector<std::string> operands = {"AA", "BB", "CC", "A",   "B",    "C",
                                               "0",  "1",  "7",  "0.5", "3e38", "Q"};
    std::function<std::string(int)> generate = [&](int depth) -> std::string {
        if (depth <= 0 || pick(3) == 0) {
            return operands[pick(operands.size())];
        }
        if (pick(3) == 0) {
            // Indexing the literal gives one operator character, and pick(4) stays short of its
            // terminating zero.
            return generate(depth - 1) + "+-*/"[pick(4)] + generate(depth - 1);
        }
        std::string text = "#" + names[pick(names.size())] + "(";
        // From none to four arguments, whatever the function takes. Calls such as #mod with three
        // arguments or #perm with an odd count are wanted here, since both paths must refuse them
        // with the same text.
        const std::size_t count = pick(5);
        for (std::size_t i = 0; i < count; ++i) {
            text += (i == 0 ? "" : ",") + generate(depth - 1);
        }
        return text + ")";
    };
    TTally tally;
    for (int round = 0; round < 2000; ++round) {
        const std::string expression = generate(1 + static_cast<int>(pick(4)));
        // Whole digits for the most part, with one value in eight lowered by a half. That gives
        // fractions and, from a 0, the negative -0.5, for the functions that treat whole or
        // non-negative numbers differently.
        ExpectAgreement(expression, 4, tally, [&] {
            return static_cast<float>(pick(10)) - (pick(8) == 0 ? 0.5f : 0.0f);
        });
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    // Out of 8,000 outcomes. Few of them are faults, since the values are small, so the last bound
    // is low.
    EXPECT_GT(tally.Values, 1500);
    EXPECT_GT(tally.Rejections, 1000);
    EXPECT_GT(tally.Faults, 40);
}

// Functions over the number that digits form, with the call of #num directly
// as their argument or not, over digits and values that are none.
TEST(EvalFunctions, CompiledAgreesOnTheExactNumber) {
    std::mt19937 random(22122026);
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const std::vector<std::string> operands = {"AA", "BB", "CC", "DD", "EE", "A",
                                               "B",  "C",  "0",  "1",  "9",  "0.5"};
    // Makes a #num call of 1 to 19 arguments. The longer ones form numbers far beyond 2^24, where
    // the exact number and its rounded value part; a 0.5 among the arguments makes the call fall
    // back to binary32 steps.
    const auto number = [&] {
        std::string text = "#num(";
        const std::size_t count = 1 + pick(19);
        for (std::size_t i = 0; i < count; ++i) {
            text += (i == 0 ? "" : ",") + operands[pick(operands.size())];
        }
        return text + ")";
    };
    std::function<std::string(int)> generate = [&](int depth) -> std::string {
        if (depth <= 0 || pick(4) == 0) {
            return pick(2) == 0 ? number() : operands[pick(operands.size())];
        }
        // Two times in three the argument is a #num call standing directly in the function, the
        // case that uses the exact number.
        std::string first = pick(3) == 0 ? generate(depth - 1) : number();
        // A quarter of the arguments are altered. Parentheses leave the call a direct argument and
        // the number exact, while an added term makes it a sum of rounded values. The two paths
        // have to draw that line in the same place.
        if (pick(4) == 0) {
            first = pick(2) == 0 ? "(" + first + ")" : first + "+" + generate(depth - 1);
        }
        // Four of the five draws pick a function that takes the exact number; the fifth joins two
        // parts with an operator. Every branch returns, so none runs into the next.
        switch (pick(5)) {
        case 0:
            return "#prime(" + first + ")";
        case 1:
            return "#square(" + first + ")";
        case 3:
            return "#cube(" + first + ")";
        case 2:
            return "#mod(" + first + "," + generate(depth - 1) + ")";
        default:
            return generate(depth - 1) + "+-*/"[pick(4)] + generate(depth - 1);
        }
    };
    TTally tally;
    for (int round = 0; round < 1500; ++round) {
        const std::string expression = generate(1 + static_cast<int>(pick(3)));
        // One value in twelve is 0.5, and now and then the draw goes up to 11, so 10 and 11 turn
        // up as whole numbers that are no digits.
        ExpectAgreement(expression, 6, tally, [&] {
            // Mostly digits, so that many calls form their number exactly.
            return pick(12) == 0 ? 0.5f : static_cast<float>(pick(pick(8) == 0 ? 12 : 10));
        });
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    // Rejections are not asked for here, since the operands hold no undefined name and no
    // malformed constant.
    EXPECT_GT(tally.Values, 4000);
    EXPECT_GT(tally.Faults, 40);
}

namespace {

// The plainest test there is, to check the table against.
bool PlainIsPrime(std::uint64_t n) {
    // Needed because the loop below would not run for 0 and 1 and they would come out as prime.
    if (n < 2) {
        return false;
    }
    // A composite number has a divisor no larger than its square root, so the search can stop
    // there: 91 is found at 7, while 97 is prime once 9 has been tried. The numbers passed in by
    // these tests stay at or below 10^12, so d * d fits easily in 64 bits.
    for (std::uint64_t d = 2; d * d <= n; ++d) {
        if (n % d == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(EvalPrimes, TheSieveGrowsOnlyAsFarAsTheNumbersAsked) {
    // A table of its own and not the shared one, so that the reach starts at 0 whatever other
    // tests have asked. It is const and still grows: asking for a number extends the sieve behind
    // the const interface.
    const TPrimeTable table;
    EXPECT_EQ(table.Reach(), 0u);
    EXPECT_TRUE(table.IsPrime(97));
    EXPECT_FALSE(table.IsPrime(1000000)); // even: needs no sieve
    const std::uint64_t small = table.Reach();
    EXPECT_GE(small, 97u);
    // Shows that asking for 1000000 just before did not extend the sieve, which would have had to
    // reach at least that far.
    EXPECT_LT(small, 100000u);
    // Every number up to and past the sieve's largest reach, through each
    // growth of the sieve and the switch to Miller-Rabin.
    for (std::uint64_t n = 0; n <= 1000003; ++n) {
        // Fatal, so that a wrong sieve reports the first bad number and not a million of them.
        ASSERT_EQ(table.IsPrime(n), PlainIsPrime(n)) << n;
    }
    EXPECT_GE(table.Reach(), 1000003u);
    // A window on both sides of the limit, where the answer changes from a lookup in the sieve to
    // a computed test. An error of one in that comparison would show here.
    for (std::uint64_t n = TPrimeTable::LargestReach - 2000; n <= TPrimeTable::LargestReach + 2000;
         ++n) {
        ASSERT_EQ(table.IsPrime(n), PlainIsPrime(n)) << n;
    }
    // The sieve has grown to its limit and stopped there, although numbers up to 2000 beyond it
    // were asked.
    EXPECT_EQ(table.Reach(), TPrimeTable::LargestReach);
    EXPECT_TRUE(table.IsPrime(999999937)); // the largest nine-digit prime, past the sieve
    EXPECT_EQ(table.Reach(), TPrimeTable::LargestReach);
}

// Several threads asking at once all get the same answers while the sieve grows.
TEST(EvalPrimes, ThreadsAskingAtOnceAgree) {
    // A new table, so that the threads meet an empty sieve and have to extend it while others read
    // it. With a table already grown there would be no race to test.
    const TPrimeTable table;
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        // t is captured by value, because the loop changes it while the thread may still be
        // starting. The table and the counter are captured by reference, which holds because both
        // outlive the joins below.
        threads.emplace_back([&, t] {
            // The threads start at 0, 1, 2 and 3 and step by 997, so they ask for different but
            // neighbouring numbers, about 2,000 each. They move up through the range together and
            // tend to need the same growth of the sieve at about the same time.
            for (std::uint64_t n = static_cast<std::uint64_t>(t); n < 2000000; n += 997) {
                if (table.IsPrime(n) != PlainIsPrime(n)) {
                    // The threads just count, and the check is made after they have all finished.
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        // Every thread must be joined before the vector goes out of scope, as destroying a running
        // std::thread ends the program. It also makes sure that the count is complete when it is
        // read.
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

TEST(EvalPrimes, TrialDivisionAndBeyondAgreeWithThePlainTest) {
    // The shared table, whose reach depends on what was asked of it before. The answers must not
    // depend on that.
    const TPrimeTable& table = TPrimeTable::Get();
    std::mt19937_64 random(1000003);
    int primes = 0;
    for (int i = 0; i < 3000; ++i) {
        // Spread over every order of magnitude from 10^6 to 10^12.
        const int digits = 7 + i % 6;
        // Becomes the smallest number with that many digits: seven digits give 1000000, and the
        // draw then runs up to 9999999. Taking 500 numbers for each length keeps the short ones
        // in, which one draw over the whole range would hardly touch.
        std::uint64_t low = 1;
        for (int d = 1; d < digits; ++d) {
            low *= 10;
        }
        const std::uint64_t n =
            std::uniform_int_distribution<std::uint64_t>(low, 10 * low - 1)(random);
        const bool prime = PlainIsPrime(n);
        ASSERT_EQ(table.IsPrime(n), prime) << n;
        primes += prime;
    }
    // Guards against a run that meets composites almost alone. About one number in 14 is prime
    // near 10^6 and one in 28 near 10^12, so around 150 are to be expected.
    EXPECT_GT(primes, 50);
    // Squares of primes from the table's end and past it, and known cases above 10^12.
    struct TCase {
        std::uint64_t N;
        bool Prime;
    };
    // The answers are written out because the plain test would take far too long on the largest of
    // these. The squares of primes are the hard composites for trial division, having no divisor
    // below their root.
    const TCase cases[] = {
        {999983ULL * 999983ULL, false},  {1000003ULL * 1000003ULL, false},
        {999999999989ULL, true},         {999999000001ULL, true},
        {1000000000039ULL, true},        {1000000000037ULL, false},
        {2305843009213693951ULL, true},  // 2^61 - 1
        {4611686014132420609ULL, false}, // (2^31 - 1)^2
        {3825123056546413051ULL, false}, // a strong pseudoprime to the first nine prime bases
        {18446744073709551557ULL, true}, // the largest prime below 2^64
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(table.IsPrime(c.N), c.Prime) << c.N;
    }
}

// Sides that table values grow to megabytes read the same as short ones.
TEST(EvalValues, LongSidesGiveTheOutcomesOfShortOnes) {
    std::string pairs;
    std::string sum = "AA";
    // Gives 400,000 characters of empty parentheses and a sum of 200,000 additions. Time or stack
    // use that grows faster than the text would be felt at this size.
    for (int i = 0; i < 200000; ++i) {
        pairs += "()";
        sum += "+BB";
    }
    struct TCase {
        std::string Expression;
        TOutcome Expected;
    };
    // The long sum stays within the limit of ten waiting entries because each + releases the
    // equal-ranking one before it, so a single operator waits at a time. The deep nesting is
    // refused although its parentheses balance. The total of 800003 is far below 2^24, so no
    // addition rounds.
    const TCase cases[] = {
        {pairs, Rejected("Empty parentheses in expression")},
        {std::string(200000, '(') + "AA" + std::string(200000, ')'),
         Rejected("Expression nested too deeply, more than 10 operators and parentheses waiting")},
        {sum, Value(800003.0f)}, // 3 + 4 * 200000, every step exact
        {sum + "+Q", Rejected("Variable Q not defined")},
        {"#sum(" + sum + ")", Value(800003.0f)},
    };
    for (const TCase& c : cases) {
        TEval eval = MakeEval();
        // Shows just the first 40 characters, as the full text would flood the report.
        EXPECT_EQ(EvaluateBoth(eval, c.Expression), c.Expected) << c.Expression.substr(0, 40);
    }
}

// A long text calls back while it is converted, on both paths; a callback
// that gives up ends the conversion with its own error text, and the next
// conversion starts afresh.
TEST(EvalProgress, ALongConversionCallsBackAndCanBeGivenUp) {
    // With AA at 2 each added group is worth 1, so the value is 2 + 20000. The groups are closed
    // at once, which keeps the nesting shallow while the text gets long.
    std::string side = "AA";
    for (int i = 0; i < 20000; ++i) {
        side += "+(AA-1)";
    }
    TEval eval;
    eval.ClearVariables();
    eval.SetVariable("AA", 2.0f);
    int calls = 0;
    // Returning true lets the conversion go on, false ends it. The lambda counts through a
    // reference to calls, which must live as long as the evaluator may use it.
    eval.WhileConverting = [&] {
        ++calls;
        return true;
    };
    float value = 0.0f;
    ASSERT_TRUE(eval.Evaluate(side, value));
    EXPECT_EQ(value, 20002.0f);
    // 100,001 tokens are read twice (the parentheses counted, then the
    // conversion), one call for every 4096.
    EXPECT_GE(calls, 2 * 100000 / static_cast<int>(TEval::ConversionStride) - 2);
    // Keeps the count of the direct path, so that the calls made by the compilation can be told
    // from it.
    const int evaluatedCalls = calls;
    // The conversion takes place in this constructor, through the callback set on the evaluator it
    // is given; evaluating the compiled form is not needed for the calls to come.
    const TCompiledExpr converted(eval, side);
    EXPECT_TRUE(converted.ErrorText().empty());
    EXPECT_GT(calls, 2 * evaluatedCalls - 2) << "the converted form calls back too";

    // Gives up at the first call. Both paths must then fail with the text for a stopped conversion
    // and not with one that blames the expression.
    eval.WhileConverting = [] { return false; };
    EXPECT_FALSE(eval.Evaluate(side, value));
    EXPECT_EQ(eval.GetErrorMessage(), TEvalText::ConversionStopped);
    EXPECT_EQ(TCompiledExpr(eval, side).ErrorText(), TEvalText::ConversionStopped);
    // A short text is done before any call.
    EXPECT_TRUE(eval.Evaluate("AA + 1", value));
    // The refusing callback is still set, yet 2 + 1 is evaluated. This also shows that a stopped
    // conversion leaves nothing behind that would block the next one.
    EXPECT_EQ(value, 3.0f);
}
