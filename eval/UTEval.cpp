// The expression evaluator: conversion to postfix and evaluation of the postfix list.
#include "eval/UTEval.h"

#include "eval/UEvalApply.h"
#include "eval/UEvalFunctions.h"

#include <charconv>
#include <system_error>
#include <utility>

namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "#" and a name: the token that begins a call when a "(" follows it at once.
bool IsCallName(const std::string& token) {
    if (token.size() < 2 || token[0] != '#') {
        return false;
    }
    for (std::size_t i = 1; i < token.size(); ++i) {
        if (!IsLetter(token[i])) {
            return false;
        }
    }
    return true;
}

// Whether a space-free text holds a call; such a text gets the larger stacks.
bool CallsFunction(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '#') {
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && IsLetter(text[end])) {
            ++end;
        }
        if (end > i + 1 && end < text.size() && text[end] == '(') {
            return true;
        }
        i = end - 1;
    }
    return false;
}

std::string TooComplexText(std::size_t room) {
    return "Expression too complex, more than " + std::to_string(room) + " operands waiting";
}

std::string NestedTooDeeplyText(std::size_t room) {
    return "Expression nested too deeply, more than " + std::to_string(room) +
           " operators and parentheses waiting";
}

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

std::string TEval::NextToken(const std::string& text, std::size_t& position, bool separates) {
    const std::size_t n = text.size();
    if (position >= n) {
        return {};
    }
    const auto endsToken = [separates](char c) {
        return IsOperatorChar(c) || (separates && c == ',');
    };
    const char first = text[position];
    if (endsToken(first)) {
        if (position + 1 == n && first != ')') {
            // A trailing operator has nothing to work on; it stays unread.
            SetError(TEvalText::MissingOperandAtEnd);
            return {};
        }
        ++position;
        return std::string(1, first);
    }
    std::size_t end = position + 1;
    while (end < n && text[end] != ' ' && !endsToken(text[end])) {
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

bool TEval::GoOnConverting() {
    if ((++TokensRead % ConversionStride) != 0 || !WhileConverting) [[likely]] {
        return true;
    }
    if (WhileConverting()) {
        return true;
    }
    SetError(TEvalText::ConversionStopped);
    return false;
}

void TEval::ReleasePostfix() {
    PostfixReady = false;
    constexpr std::size_t step = std::size_t{16} * ConversionStride;
    while (Postfix.size() > step) {
        Postfix.resize(Postfix.size() - step);
        if (WhileConverting && !WhileConverting()) {
            break;
        }
    }
    Postfix.clear();
}

bool TEval::CheckParentheses(const std::string& text) {
    std::size_t position = 0;
    long long depth = 0;
    EntriesAtMost = 0;
    // Read without separators: a "," never holds a parenthesis inside its token.
    for (std::string token = NextToken(text, position, false); !token.empty();
         token = NextToken(text, position, false)) {
        if (!GoOnConverting()) [[unlikely]] {
            return false;
        }
        if (token[0] == '(') {
            ++depth;
        } else if (token[0] == ')') {
            --depth;
        } else {
            ++EntriesAtMost;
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
    TokensRead = 0;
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
    CurrentRoom = CallsFunction(s) ? CallStackRoom : StackRoom;
    std::size_t position = 0;
    std::string token = NextToken(s, position, false);
    ReleasePostfix();
    // Made room for at once: growing a list of millions of entries step by
    // step moves all of them each time, in one long stretch.
    Postfix.reserve(EntriesAtMost);
    // Kept between conversions: only the entries in use are live.
    if (OperatorStack.size() < CallStackRoom) {
        OperatorStack.resize(CallStackRoom);
    }
    std::vector<TOpObj>& operators = OperatorStack;
    std::size_t operatorCount = 0;
    // What came just before the token in hand; previous is its text when it was
    // one of the four operators.
    enum class TLast { Start, Operand, Open, Close, Operator, CallOpen, Separator };
    TLast last = TLast::Start;
    std::string previous;
    const auto popOperator = [&] {
        --operatorCount;
        TOpObj& top = operators[operatorCount];
        std::string text = top.Text;
        Postfix.push_back({std::move(text), std::move(top)});
    };
    const auto outOfOrder = [&] {
        SetError(std::string("Parentheses out of order in expression") + '\r' + s);
    };
    // The call whose argument list the text is in, when no "(" of its own opened
    // since; only four operators can stand above the last parenthesis.
    const auto innermostCall = [&]() -> TOpObj* {
        for (std::size_t i = operatorCount; i-- > 0;) {
            if (operators[i].OpCode == TOpCode::OpenParen) {
                return nullptr;
            }
            if (operators[i].OpCode == TOpCode::Function) {
                return &operators[i];
            }
        }
        return nullptr;
    };
    // An operator without an operand on each side is only reported once the whole
    // text has converted, so that the reasons above keep their precedence. Caught
    // here rather than by counting operands, because a juxtaposed operand can stand
    // in for the missing one: A(-B) would otherwise give A-B, and A(B+) A+B. The
    // faults of a call's argument list wait the same way.
    std::string shapeError;
    // Only the first counts, so a text is made only while there is none: a long
    // side may repeat one fault millions of times.
    const auto noteShapeError = [&](const auto& makeText) {
        if (shapeError.empty()) {
            shapeError = makeText();
        }
    };
    const auto noteArgumentCount = [&](const TOpObj& call, std::size_t count) {
        noteShapeError([&] {
            return ArgumentCountError(*FindFunction(call.Text.substr(1)), call.Text, count);
        });
    };
    bool separates = false; // "," is a token: the text is in a call's argument list
    while (!token.empty()) {
        if (!GoOnConverting()) [[unlikely]] {
            return false;
        }
        if (separates && token == ",") {
            TOpObj& call = *innermostCall();
            if (last == TLast::CallOpen || last == TLast::Separator) {
                noteShapeError([&] { return "Missing argument in " + call.Text; });
            } else if (last == TLast::Operator) {
                noteShapeError(
                    [&] { return "Missing operand after operator \"" + previous + "\""; });
            }
            while (operators[operatorCount - 1].OpCode != TOpCode::Function) {
                popOperator();
            }
            ++call.Value;
            last = TLast::Separator;
        } else if (IsCallName(token) && position < s.size() && s[position] == '(') {
            const TFunctionInfo* info = FindFunction(std::string_view(token).substr(1));
            if (info == nullptr) {
                SetError("Unknown function " + token);
                return false;
            }
            if (operatorCount == CurrentRoom) {
                SetError(NestedTooDeeplyText(CurrentRoom));
                return false;
            }
            TOpObj call;
            call.Text = token;
            call.Kind = TTokenKind::Operator;
            call.OpCode = TOpCode::Function;
            call.Function = info->Function;
            if (position + 1 == s.size()) {
                // Its "(" ends the text, so nothing is passed to it.
                noteShapeError([&] { return ArgumentCountError(*info, token, 0); });
                break;
            }
            ++position;
            operators[operatorCount++] = std::move(call);
            last = TLast::CallOpen;
        } else {
            TOpObj obj = MakeToken(token);
            const bool isParen =
                obj.OpCode == TOpCode::OpenParen || obj.OpCode == TOpCode::CloseParen;
            const bool isOperation = obj.Kind == TTokenKind::Operator && !isParen;
            if (last == TLast::Operator && isOperation) {
                SetError("Two adjacent operators found, \"" + previous + "\" and \"" + token +
                         "\"");
                obj.Kind = TTokenKind::Invalid;
            }
            if (obj.Kind == TTokenKind::Invalid) {
                return false;
            }
            if (obj.Kind == TTokenKind::Variable || obj.Kind == TTokenKind::Constant) {
                Postfix.push_back({token, std::move(obj)});
                last = TLast::Operand;
            } else if (obj.OpCode == TOpCode::CloseParen) {
                if (TOpObj* call = innermostCall()) {
                    if (last == TLast::CallOpen) {
                        noteArgumentCount(*call, 0);
                    } else if (last == TLast::Separator) {
                        noteShapeError([&] { return "Missing argument in " + call->Text; });
                    } else if (last == TLast::Operator) {
                        noteShapeError(
                            [&] { return "Missing operand after operator \"" + previous + "\""; });
                    }
                    while (operators[operatorCount - 1].OpCode != TOpCode::Function) {
                        popOperator();
                    }
                    // The count of separators becomes the count of arguments.
                    if (last != TLast::CallOpen) {
                        ++call->Value;
                        noteArgumentCount(*call, call->Value);
                    }
                    popOperator();
                } else {
                    if (last == TLast::Open) {
                        noteShapeError([] { return std::string(TEvalText::EmptyParentheses); });
                    } else if (last == TLast::Operator) {
                        noteShapeError(
                            [&] { return "Missing operand after operator \"" + previous + "\""; });
                    }
                    // A ")" on an empty stack is dropped; its partner "(" is then left
                    // over and rejected below. A ")" that would empty a non-empty stack
                    // without finding its "(" is out of order already.
                    if (operatorCount > 0) {
                        while (operators[operatorCount - 1].OpCode != TOpCode::OpenParen) {
                            popOperator();
                            if (operatorCount == 0) {
                                outOfOrder();
                                return false;
                            }
                        }
                        --operatorCount;
                    }
                }
                last = TLast::Close;
            } else {
                if (isOperation && (last == TLast::Start || last == TLast::Open ||
                                    last == TLast::CallOpen || last == TLast::Separator)) {
                    noteShapeError(
                        [&] { return "Missing operand before operator \"" + token + "\""; });
                }
                while (operatorCount > 0 &&
                       StackPriority(operators[operatorCount - 1].Text) >= InputPriority(token)) {
                    popOperator();
                }
                if (operatorCount == CurrentRoom) {
                    SetError(NestedTooDeeplyText(CurrentRoom));
                    return false;
                }
                operators[operatorCount++] = std::move(obj);
                if (isOperation) {
                    last = TLast::Operator;
                    previous = token;
                } else {
                    last = TLast::Open;
                }
            }
        }
        separates = innermostCall() != nullptr;
        token = NextToken(s, position, separates);
    }
    while (operatorCount > 0) {
        const TOpCode code = operators[operatorCount - 1].OpCode;
        if (code == TOpCode::OpenParen || code == TOpCode::Function) {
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

TEval::TPostfixShape TEval::MeasurePostfix(const std::vector<TPostfixEntry>& postfix,
                                           std::size_t room) {
    TPostfixShape shape;
    std::size_t depth = 0;
    for (std::size_t i = 0; i < postfix.size(); ++i) {
        const TOpObj& obj = postfix[i].Obj;
        TPostfixShape::TFault fault = TPostfixShape::TFault::None;
        const std::size_t takes = OperandsTaken(obj);
        if (obj.Kind == TTokenKind::Variable || obj.Kind == TTokenKind::Constant) {
            if (depth == room) {
                fault = TPostfixShape::TFault::TooComplex;
            } else {
                ++depth;
            }
        } else if (takes == 0) {
            fault = TPostfixShape::TFault::NotAnEntry;
        } else if (depth < takes) {
            fault = TPostfixShape::TFault::MissingOperand;
        } else {
            depth -= takes - 1;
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

std::size_t TEval::OperandsTaken(const TOpObj& obj) {
    if (obj.Kind != TTokenKind::Operator) {
        return 0;
    }
    if (static_cast<std::uint8_t>(obj.OpCode) <= static_cast<std::uint8_t>(TOpCode::Divide)) {
        return 2;
    }
    if (obj.OpCode == TOpCode::Function && obj.Function != TFunction::None) {
        return obj.Value; // its count of arguments; 0 only in a list made by hand
    }
    return 0;
}

// Every operator must find its operands, and no more than the room's operands
// may wait at once. A list that leaves other than one value (nothing, or operands
// side by side) is judged by the evaluation itself.
bool TEval::CheckPostfixShape() {
    const TPostfixShape shape = MeasurePostfix(Postfix, CurrentRoom);
    switch (shape.Fault) {
    case TPostfixShape::TFault::None:
        return true;
    case TPostfixShape::TFault::MissingOperand:
        // After a conversion, only a last operator whose right operand was cut off.
        SetError("Missing operand after operator \"" + Postfix[shape.At].Text + "\"");
        return false;
    case TPostfixShape::TFault::TooComplex:
        SetError(TooComplexText(CurrentRoom));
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
    std::array<TOpObj*, CallStackRoom> operands{};
    // Beside each operand, the exact number when a #num call formed it, else -1.
    std::array<std::int64_t, CallStackRoom> numbers{};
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
            numbers[depth] = -1;
            operands[depth++] = &obj;
        } else {
            // The first operand taken holds the result, as for the four operations.
            const std::size_t takes = OperandsTaken(obj);
            float result = 0.0f;
            std::int64_t number = -1;
            if (obj.OpCode == TOpCode::Function) {
                std::array<float, CallStackRoom> args;
                for (std::size_t i = 0; i < takes; ++i) {
                    args[i] = ValueOf(*operands[depth - takes + i]);
                }
                result = CallOnNumber(obj.Function, numbers[depth - takes], args.data(), takes);
                if (obj.Function == TFunction::Num) {
                    number = ExactNumber(args.data(), takes);
                }
            } else {
                result = EvalArith::Apply(obj.OpCode, ValueOf(*operands[depth - 2]),
                                          ValueOf(*operands[depth - 1]));
            }
            depth -= takes - 1;
            numbers[depth - 1] = number;
            TOpObj& left = *operands[depth - 1];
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
