// The expression evaluator: named single-precision variables, expressions of
// operators and function calls converted to postfix form by operator precedence
// and evaluated in binary32 exactly.
#pragma once

#include "eval/UEvalFunctions.h"
#include "eval/UEvalMathError.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

// The texts of the rejections that name no token. Both evaluation paths give
// them, so they are declared once, beside the fault texts.
struct TEvalText {
    // A side that converts but does not come to one value: "A(B)", "(A)(B)",
    // or nothing at all. The message says what is wrong with the side, which
    // the caller names.
    static constexpr const char* FailedToEvaluate =
        "The side does not come to one value: an operator is missing between two "
        "values, or the side is empty";
    static constexpr const char* MissingOperandAtEnd = "Missing operand at end";
    static constexpr const char* TooManyOperands = "System error, too many operands";
    static constexpr const char* NoConvertedExpression =
        "System error, no converted expression to evaluate";
    static constexpr const char* EmptyParentheses = "Empty parentheses in expression";
    static constexpr const char* IntermediateResult = "Intermediate result";
    // A conversion its caller gave up (see TEval::WhileConverting).
    static constexpr const char* ConversionStopped = "Conversion stopped";
};

enum class TTokenKind : std::uint8_t { Variable = 0, Constant = 1, Operator = 2, Invalid = 3 };

enum class TOpCode : std::uint8_t {
    Add = 0,
    Subtract = 1,
    Multiply = 2,
    Divide = 3,
    OpenParen = 4,
    CloseParen = 5,
    Unrecognized = 6,
    None = 7,
    Function = 8 // a call: Function names it, Value holds its count of arguments
};

// One token of an expression. Value holds 32 bits: a variable's position in
// TEval::Variables, or a constant's binary32 value.
struct TOpObj {
    std::string Text;
    TTokenKind Kind = TTokenKind::Invalid;
    TOpCode OpCode = TOpCode::None;
    std::uint32_t Value = 0;
    TFunction Function = TFunction::None;

    std::int32_t Position() const { return std::bit_cast<std::int32_t>(Value); }
    float Number() const { return std::bit_cast<float>(Value); }
    void SetPosition(std::int32_t position) { Value = std::bit_cast<std::uint32_t>(position); }
    void SetNumber(float number) { Value = std::bit_cast<std::uint32_t>(number); }
};

class TEval {
public:
    struct TVariable {
        std::string Name;
        float Value;
    };
    struct TPostfixEntry {
        std::string Text;
        TOpObj Obj;
    };

    // Both stacks hold at most this many entries; an expression that needs more is
    // rejected with an error text instead of growing them. An expression that calls
    // a function gets the larger room, since a call over all the digits of a number
    // keeps each of them waiting as an argument.
    static constexpr std::size_t StackRoom = 10;
    static constexpr std::size_t CallStackRoom = 64;

    std::string Expression;
    std::string ErrorText = "No error";
    std::vector<TPostfixEntry> Postfix;
    float ResultValue = 0.0f;
    std::vector<TVariable> Variables; // open to the caller by position
    // Called every ConversionStride tokens of a conversion, so that
    // a side of megabytes does not hold its caller for seconds; false gives
    // the conversion up, which then fails with TEvalText::ConversionStopped.
    // A converted form (TCompiledExpr) made from this evaluator calls it too.
    std::function<bool()> WhileConverting;
    static constexpr std::uint32_t ConversionStride = 4096;

    TEval() = default;

    void ClearVariables();
    void SetVariable(const std::string& name, float value);
    bool Evaluate(const std::string& expression, float& value);
    void SetError(const std::string& text);
    std::string GetErrorMessage() const;
    bool BuildPostfix();
    bool EvaluatePostfix();

    static std::int64_t StackPriority(const std::string& op);
    static std::int64_t InputPriority(const std::string& op);

    // What a postfix list does to the operand stack, from the one walk over it
    // that every reader of a list relies on.
    struct TPostfixShape {
        enum class TFault : std::uint8_t { None, MissingOperand, TooComplex, NotAnEntry };
        TFault Fault = TFault::None;
        std::size_t At = 0;    // the entry at fault
        std::size_t Depth = 0; // operands left at the end, when there is no fault
    };
    static TPostfixShape MeasurePostfix(const std::vector<TPostfixEntry>& postfix,
                                        std::size_t room);
    // How many operands an operator or a call takes off the stack; 0 for an entry
    // that is neither.
    static std::size_t OperandsTaken(const TOpObj& obj);
    // Lets the postfix list go in steps, calling WhileConverting between
    // them: a list of millions of entries takes long to free.
    void ReleasePostfix();
    // The room the last conversion gave the stacks.
    std::size_t Room() const { return CurrentRoom; }

private:
    // Reads the token that starts at position and moves position past it; a ","
    // ends a token and is one when separates (inside a call's argument list).
    std::string NextToken(const std::string& text, std::size_t& position, bool separates);
    TOpObj MakeToken(const std::string& token);
    bool CheckParentheses(const std::string& text);
    bool CheckPostfixShape();
    // Counts one token read; false when WhileConverting gave the conversion up.
    bool GoOnConverting();
    int FindVariable(const std::string& name) const;
    float ValueOf(const TOpObj& obj) const;

    // True only between a successful conversion and the evaluation that consumes it:
    // a consumed or half-built list never gives a value.
    bool PostfixReady = false;
    std::size_t CurrentRoom = StackRoom;
    std::uint32_t TokensRead = 0;
    std::size_t EntriesAtMost = 0; // tokens of the last text checked, less its parentheses
    std::vector<TOpObj> OperatorStack; // the conversion's operator stack
};
