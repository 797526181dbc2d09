// The expression evaluator: conversion to postfix and evaluation of the postfix list.
#include "eval/UTEval.h"

#include "eval/UEvalArith.h"

#include <charconv>
#include <system_error>
#include <utility>

namespace {

bool IsOperatorChar(char c) {
    return c == '(' || c == ')' || c == '*' || c == '+' || c == '-' || c == '/';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Half-way between FLT_MAX and 2^128: from here on a value rounds to infinity.
constexpr long double FloatOverflowThreshold = 0x1.ffffffp+127L;

// A constant: digits, optionally "." and digits, optionally "E" or "e" and at
// least one digit. Reads it in extended precision and rounds once to binary32.
// Returns false when the text is not wholly such a number; raises the overflow
// fault when the value is too large for binary32.
bool ReadConstant(const std::string& text, float& number) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool anyNonZero = false;
    // Decimal position of the leading non-zero digit, only needed when the value is
    // beyond even the extended range and the reader gives up.
    long long leadingPosition = 0;
    bool leadingFound = false;
    long long intDigits = 0;
    while (i < n && IsDigit(text[i])) {
        if (text[i] != '0' && !leadingFound) {
            leadingFound = true;
            leadingPosition = 0;
        } else if (leadingFound) {
            ++leadingPosition;
        }
        anyNonZero = anyNonZero || text[i] != '0';
        ++intDigits;
        ++i;
    }
    if (intDigits == 0) {
        return false;
    }
    if (i < n && text[i] == '.') {
        ++i;
        long long fracZeros = 0;
        while (i < n && IsDigit(text[i])) {
            if (!leadingFound) {
                if (text[i] != '0') {
                    leadingFound = true;
                    leadingPosition = -(fracZeros + 1);
                } else {
                    ++fracZeros;
                }
            }
            anyNonZero = anyNonZero || text[i] != '0';
            ++i;
        }
    }
    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        const std::size_t expStart = i;
        while (i < n && IsDigit(text[i])) {
            if (exponent < 1000000000LL) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
        }
        if (i == expStart) {
            return false;
        }
    }
    if (i != n) {
        return false;
    }
    if (!anyNonZero) {
        number = 0.0f;
        return true;
    }
    long double wide = 0.0L;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + n, wide, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the extended range: far above binary32, or far below its smallest
        // denormal, which rounds to zero.
        if (leadingPosition + exponent >= 0) {
            EvalArith::RaiseOverflow();
        }
        number = 0.0f;
        return true;
    }
    if (ec != std::errc() || end != text.data() + n) {
        return false;
    }
    if (wide >= FloatOverflowThreshold) {
        EvalArith::RaiseOverflow();
    }
    number = static_cast<float>(wide);
    return true;
}

} // namespace

void TEval::ClearVariables() {
    Variables.clear();
}

void TEval::SetVariable(const std::string& name, float value) {
    std::string upper = name;
    for (char& c : upper) {
        c = UpperAscii(c);
    }
    const int position = FindVariable(upper);
    if (position >= 0) {
        Variables[static_cast<std::size_t>(position)].Value = value;
        return;
    }
    Variables.push_back({std::move(upper), value});
}

int TEval::FindVariable(const std::string& name) const {
    for (std::size_t i = 0; i < Variables.size(); ++i) {
        if (SameTextIgnoringCase(Variables[i].Name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool TEval::Evaluate(const std::string& expression, float& value) {
    Expression = expression;
    if (!BuildPostfix()) {
        return false;
    }
    if (EvaluatePostfix()) {
        value = ResultValue;
        return true;
    }
    SetError(TEvalText::FailedToEvaluate);
    return false;
}

void TEval::SetError(const std::string& text) {
    ErrorText = text;
}

std::string TEval::GetErrorMessage() const {
    return ErrorText;
}

std::int64_t TEval::StackPriority(const std::string& op) {
    if (op == "*" || op == "/") {
        return 2;
    }
    if (op == "+" || op == "-") {
        return 1;
    }
    if (op == "(") {
        return 0;
    }
    return -1;
}

std::int64_t TEval::InputPriority(const std::string& op) {
    if (op == "*" || op == "/") {
        return 2;
    }
    if (op == "+" || op == "-") {
        return 1;
    }
    if (op == "(") {
        return 4;
    }
    return -1;
}

std::string TEval::NextToken(const std::string& text, std::size_t& position) {
    const std::size_t n = text.size();
    if (position >= n) {
        return {};
    }
    const char first = text[position];
    if (IsOperatorChar(first)) {
        if (position + 1 == n && first != ')') {
            // A trailing operator has nothing to work on; it stays unread.
            SetError(TEvalText::MissingOperandAtEnd);
            return {};
        }
        ++position;
        return std::string(1, first);
    }
    std::size_t end = position + 1;
    while (end < n && text[end] != ' ' && !IsOperatorChar(text[end])) {
        ++end;
    }
    std::string token = text.substr(position, end - position);
    position = end;
    return token;
}

TOpObj TEval::MakeToken(const std::string& token) {
    TOpObj obj;
    obj.Text = token;
    obj.OpCode = TOpCode::None;
    const char first = UpperAscii(token[0]);
    if (first >= 'A' && first <= 'Z') {
        obj.Kind = TTokenKind::Variable;
        const int position = FindVariable(token);
        if (position >= 0) {
            obj.SetPosition(position);
        } else {
            SetError("Variable " + token + " not defined");
            obj.Kind = TTokenKind::Invalid;
        }
        return obj;
    }
    if (IsDigit(first)) {
        obj.Kind = TTokenKind::Constant;
        float number = 0.0f;
        if (ReadConstant(token, number)) {
            obj.SetNumber(number);
        } else {
            obj.Kind = TTokenKind::Invalid;
            SetError("Invalid constant " + token);
        }
        return obj;
    }
    obj.Kind = TTokenKind::Operator;
    switch (first) {
    case '(':
        obj.OpCode = TOpCode::OpenParen;
        break;
    case ')':
        obj.OpCode = TOpCode::CloseParen;
        break;
    case '*':
        obj.OpCode = TOpCode::Multiply;
        break;
    case '+':
        obj.OpCode = TOpCode::Add;
        break;
    case '-':
        obj.OpCode = TOpCode::Subtract;
        break;
    case '/':
        obj.OpCode = TOpCode::Divide;
        break;
    default:
        obj.OpCode = TOpCode::Unrecognized;
        obj.Kind = TTokenKind::Invalid;
        SetError("Unrecognized operator " + token);
        break;
    }
    return obj;
}

bool TEval::CheckParentheses(const std::string& text) {
    std::size_t position = 0;
    long long depth = 0;
    for (std::string token = NextToken(text, position); !token.empty();
         token = NextToken(text, position)) {
        if (token[0] == '(') {
            ++depth;
        } else if (token[0] == ')') {
            --depth;
        }
    }
    if (depth == 0) {
        return true;
    }
    SetError(std::string("Unbalanced parentheses in  expression") + '\r' + text);
    return false;
}

bool TEval::BuildPostfix() {
    PostfixReady = false;
    std::string s;
    s.reserve(Expression.size());
    for (const char c : Expression) {
        if (c != ' ') {
            s += c;
        }
    }
    if (!CheckParentheses(s)) {
        return false;
    }
    std::size_t position = 0;
    std::string token = NextToken(s, position);
    Postfix.clear();
    std::array<TOpObj, StackRoom> operators;
    std::size_t operatorCount = 0;
    std::string previous = " ";
    const auto popOperator = [&] {
        --operatorCount;
        TOpObj& top = operators[operatorCount];
        std::string text = top.Text;
        Postfix.push_back({std::move(text), std::move(top)});
    };
    const auto outOfOrder = [&] {
        SetError(std::string("Parentheses out of order in expression") + '\r' + s);
    };
    // An operator without an operand on each side is only reported once the whole
    // text has converted, so that the reasons above keep their precedence. Caught
    // here rather than by counting operands, because a juxtaposed operand can stand
    // in for the missing one: A(-B) would otherwise give A-B, and A(B+) A+B.
    std::string shapeError;
    bool atStart = true;
    const auto noteShapeError = [&](std::string text) {
        if (shapeError.empty()) {
            shapeError = std::move(text);
        }
    };
    while (!token.empty()) {
        TOpObj obj = MakeToken(token);
        const bool isParen = obj.OpCode == TOpCode::OpenParen || obj.OpCode == TOpCode::CloseParen;
        if (previous != " " && previous != "(" && previous != ")" &&
            obj.Kind == TTokenKind::Operator && !isParen) {
            SetError("Two adjacent operators found, \"" + previous + "\" and \"" + token + "\"");
            obj.Kind = TTokenKind::Invalid;
        }
        if (obj.Kind == TTokenKind::Invalid) {
            return false;
        }
        if (obj.Kind == TTokenKind::Operator && !isParen && (atStart || previous == "(")) {
            noteShapeError("Missing operand before operator \"" + token + "\"");
        } else if (obj.OpCode == TOpCode::CloseParen && previous == "(") {
            noteShapeError(TEvalText::EmptyParentheses);
        } else if (obj.OpCode == TOpCode::CloseParen && previous != " " && previous != ")") {
            noteShapeError("Missing operand after operator \"" + previous + "\"");
        }
        atStart = false;
        previous = obj.Kind == TTokenKind::Operator ? token : std::string(" ");
        if (obj.Kind == TTokenKind::Variable || obj.Kind == TTokenKind::Constant) {
            Postfix.push_back({token, std::move(obj)});
        } else if (obj.OpCode == TOpCode::CloseParen) {
            // A ")" on an empty stack is dropped; its partner "(" is then left over
            // and rejected below. A ")" that would empty a non-empty stack without
            // finding its "(" is out of order already.
            if (operatorCount > 0) {
                while (operators[operatorCount - 1].Text != "(") {
                    popOperator();
                    if (operatorCount == 0) {
                        outOfOrder();
                        return false;
                    }
                }
                --operatorCount;
            }
        } else {
            while (operatorCount > 0 &&
                   StackPriority(operators[operatorCount - 1].Text) >= InputPriority(token)) {
                popOperator();
            }
            if (operatorCount == StackRoom) {
                SetError(TEvalText::NestedTooDeeply);
                return false;
            }
            operators[operatorCount++] = std::move(obj);
        }
        token = NextToken(s, position);
    }
    while (operatorCount > 0) {
        if (operators[operatorCount - 1].OpCode == TOpCode::OpenParen) {
            // Only a ")" that came before its "(" leaves one here.
            outOfOrder();
            return false;
        }
        popOperator();
    }
    if (!shapeError.empty()) {
        SetError(shapeError);
        return false;
    }
    if (!CheckPostfixShape()) {
        return false;
    }
    PostfixReady = true;
    return true;
}

TEval::TPostfixShape TEval::MeasurePostfix(const std::vector<TPostfixEntry>& postfix) {
    TPostfixShape shape;
    std::size_t depth = 0;
    for (std::size_t i = 0; i < postfix.size(); ++i) {
        const TOpObj& obj = postfix[i].Obj;
        TPostfixShape::TFault fault = TPostfixShape::TFault::None;
        if (obj.Kind == TTokenKind::Variable || obj.Kind == TTokenKind::Constant) {
            if (depth == StackRoom) {
                fault = TPostfixShape::TFault::TooComplex;
            } else {
                ++depth;
            }
        } else if (obj.Kind == TTokenKind::Operator &&
                   static_cast<std::uint8_t>(obj.OpCode) <=
                       static_cast<std::uint8_t>(TOpCode::Divide)) {
            if (depth < 2) {
                fault = TPostfixShape::TFault::MissingOperand;
            } else {
                --depth;
            }
        } else {
            fault = TPostfixShape::TFault::NotAnEntry;
        }
        if (fault != TPostfixShape::TFault::None) {
            shape.Fault = fault;
            shape.At = i;
            return shape;
        }
    }
    shape.Depth = depth;
    return shape;
}

// Every operator must find its two operands, and no more than StackRoom operands
// may wait at once. A list that leaves other than one value (nothing, or operands
// side by side) is judged by the evaluation itself.
bool TEval::CheckPostfixShape() {
    const TPostfixShape shape = MeasurePostfix(Postfix);
    switch (shape.Fault) {
    case TPostfixShape::TFault::None:
        return true;
    case TPostfixShape::TFault::MissingOperand:
        // After a conversion, only a last operator whose right operand was cut off.
        SetError("Missing operand after operator \"" + Postfix[shape.At].Text + "\"");
        return false;
    case TPostfixShape::TFault::TooComplex:
        SetError(TEvalText::TooComplex);
        return false;
    default:
        SetError("System error, unexpected token " + Postfix[shape.At].Text);
        return false;
    }
}

float TEval::ValueOf(const TOpObj& obj) const {
    if (obj.Kind == TTokenKind::Variable) {
        return Variables[static_cast<std::size_t>(obj.Position())].Value;
    }
    return obj.Number();
}

bool TEval::EvaluatePostfix() {
    ResultValue = 0.0f;
    if (!PostfixReady) {
        // A list evaluated once holds intermediate results, and a rejected one is
        // incomplete: neither may give a value.
        SetError(TEvalText::NoConvertedExpression);
        return false;
    }
    PostfixReady = false;
    // The list is open to the caller, so its shape is checked again before the
    // stack below relies on it.
    if (!CheckPostfixShape()) {
        return false;
    }
    std::array<TOpObj*, StackRoom> operands{};
    std::size_t depth = 0;
    for (TPostfixEntry& entry : Postfix) {
        TOpObj& obj = entry.Obj;
        if (obj.Kind == TTokenKind::Variable || obj.Kind == TTokenKind::Constant) {
            if (obj.Kind == TTokenKind::Variable &&
                (obj.Position() < 0 ||
                 static_cast<std::size_t>(obj.Position()) >= Variables.size())) {
                SetError("Variable " + obj.Text + " not defined");
                return false;
            }
            operands[depth++] = &obj;
        } else {
            TOpObj& right = *operands[--depth];
            TOpObj& left = *operands[depth - 1];
            const float result = EvalArith::Apply(obj.OpCode, ValueOf(left), ValueOf(right));
            left.Kind = TTokenKind::Constant;
            left.Text = TEvalText::IntermediateResult;
            left.SetNumber(result);
        }
    }
    if (depth != 1) {
        SetError(TEvalText::TooManyOperands);
        return false;
    }
    ResultValue = ValueOf(*operands[0]);
    return true;
}
