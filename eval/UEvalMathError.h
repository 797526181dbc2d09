// TEvalMathError: the arithmetic fault of an evaluation, raised by the four
// operations and the functions alike.
#pragma once

#include <exception>

// An arithmetic fault ends the evaluation at once and leaves the evaluator and its
// caller; it is never recorded as an error text and never yields an infinity or NaN.
class TEvalMathError : public std::exception {
public:
    static constexpr const char* DivisionByZero = "Floating point division by zero";
    static constexpr const char* InvalidOperation = "Invalid floating point operation";
    static constexpr const char* Overflow = "Floating point overflow";

    // text must outlive the exception; the three texts above are what the evaluator raises.
    explicit TEvalMathError(const char* text) noexcept : Text(text) {}
    const char* what() const noexcept override { return Text; }

private:
    const char* Text;
};
