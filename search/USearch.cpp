// The digit search. Both ways of evaluating run through one candidate loop,
// so they differ in nothing but how a side is evaluated.
#include "search/USearch.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "eval/UCompiledExpr.h"
#include "eval/UTEval.h"
#include "parse/UTextOps.h"

std::int64_t IntPower(std::int64_t base, std::int64_t exponent) {
    // Unsigned arithmetic wraps where signed overflow would be undefined.
    std::uint64_t result = 1;
    for (std::int64_t i = 0; i < exponent; ++i) {
        result *= static_cast<std::uint64_t>(base);
    }
    return static_cast<std::int64_t>(result);
}

namespace {

struct TEquationText {
    std::string Left;
    std::string Right;
};

// Every record holding "=" is an equation, split at its first "=".
std::vector<TEquationText> CollectEquations(const std::vector<TSentenceRec>& sentences) {
    std::vector<TEquationText> equations;
    for (const TSentenceRec& record : sentences) {
        const std::size_t at = record.WorkText.find('=');
        if (at == std::string::npos) {
            continue;
        }
        equations.push_back({Trim(std::string_view(record.WorkText).substr(0, at)),
                             Trim(std::string_view(record.WorkText).substr(at + 1))});
    }
    return equations;
}

// The largest digit count whose candidates (up to ten to that power, minus
// one) still fit in 64 bits. The parse only ever sets 0, 5 or 6.
constexpr int MaxDigitCount = 18;

// The digits of the current candidate, most significant first, moved on by
// counting instead of formatting the number anew for each candidate. They
// are exactly the zero-padded decimal text of the candidate.
class TDigits {
public:
    explicit TDigits(int digitCount) {
        // A count of 0 or less still gives the one-digit numbers 1 to 9.
        Length = std::clamp(digitCount, 1, MaxDigitCount);
        Digits.fill(0);
        Digits[0] = 1; // the lowest candidate, ten to the power Length - 1
        Candidates = digitCount > MaxDigitCount ? 0 : 9 * IntPower(10, Length - 1);
    }

    int Length;
    std::int64_t Candidates;
    std::array<int, MaxDigitCount> Digits;

    char Text(int position) const { return static_cast<char>('0' + Digits[position]); }

    // Moves to the next candidate and tells set about every digit that
    // changed. Never called on the last candidate, so no carry leaves the
    // first digit.
    template <class TSet> void Next(TSet&& set) {
        int position = Length - 1;
        while (Digits[position] == 9) {
            Digits[position] = 0;
            set(position, 0.0f);
            --position;
        }
        ++Digits[position];
        set(position, static_cast<float>(Digits[position]));
    }
};

// Sides through TEval::Evaluate: each call converts the text anew.
class TInterpretedSides {
public:
    TInterpretedSides(TEval& eval, const std::vector<TEquationText>& equations) : Eval(eval) {
        for (const TEquationText& equation : equations) {
            Texts.push_back(equation.Left);
            Texts.push_back(equation.Right);
        }
    }
    void SetValue(int position, float value) { Eval.Variables[position].Value = value; }
    bool Evaluate(std::size_t side, float& value) { return Eval.Evaluate(Texts[side], value); }
    std::string ErrorText(std::size_t) const { return Eval.GetErrorMessage(); }

private:
    TEval& Eval;
    std::vector<std::string> Texts;
};

// Sides converted once and run over a flat array of variable values.
class TCompiledSides {
public:
    TCompiledSides(const TEval& eval, const std::vector<TEquationText>& equations) {
        Values.resize(eval.Variables.size());
        for (std::size_t i = 0; i < Values.size(); ++i) {
            Values[i] = eval.Variables[i].Value;
        }
        Sides.reserve(2 * equations.size());
        for (const TEquationText& equation : equations) {
            Sides.emplace_back(eval, equation.Left);
            Sides.emplace_back(eval, equation.Right);
        }
    }
    void SetValue(int position, float value) { Values[position] = value; }
    bool Evaluate(std::size_t side, float& value) const {
        return Sides[side].Evaluate(Values.data(), value);
    }
    const std::string& ErrorText(std::size_t side) const { return Sides[side].ErrorText(); }

private:
    std::vector<float> Values;
    std::vector<TCompiledExpr> Sides;
};

class TSearchRun {
public:
    TSearchRun(const TSearchRequest& request, TSearchClient& client, std::size_t variableCount)
        : Request(request), Client(client), Digits(request.DigitCount) {
        const int nameCount = request.Names.Count();
        // Names past the digit text, or past the evaluator's variables, get
        // no digit: they keep the value 0 they were registered with.
        DigitNames = std::min({nameCount, Digits.Length, static_cast<int>(variableCount)});
        for (int i = 0; i < nameCount; ++i) {
            LinePrefixes.push_back(request.Names[i] + "=");
        }
    }

    template <class TSides> int Run(TSides& sides, std::size_t equationCount) {
        for (int i = 0; i < DigitNames; ++i) {
            sides.SetValue(i, static_cast<float>(Digits.Digits[i]));
        }
        const auto setDigit = [&](int position, float value) {
            if (position < DigitNames) {
                sides.SetValue(position, value);
            }
        };
        int solutions = 0;
        for (std::int64_t left = Digits.Candidates; left > 0; --left) {
            bool holds = true;
            bool cancelled = false;
            for (std::size_t e = 0; e < equationCount && holds && !cancelled; ++e) {
                float leftValue;
                float rightValue;
                if (!sides.Evaluate(2 * e, leftValue)) {
                    cancelled = Client.EvalError(sides.ErrorText(2 * e));
                } else if (!sides.Evaluate(2 * e + 1, rightValue)) {
                    cancelled = Client.EvalError(sides.ErrorText(2 * e + 1));
                } else if (leftValue != rightValue) {
                    holds = false;
                }
            }
            if (cancelled) {
                // The candidate was not fully checked, so it is no solution;
                // the user asked to stop, so the search ends here.
                break;
            }
            if (holds) {
                ++solutions;
                ListSolution(solutions);
                if (Request.StopFirst) {
                    break;
                }
                if (solutions == MaxSolutions) {
                    Client.AppendLine(TooManySolutionsLine);
                    break;
                }
            }
            if (left > 1) {
                Digits.Next(setDigit);
            }
        }
        return solutions;
    }

private:
    void ListSolution(int number) {
        Client.AppendLine("");
        Client.AppendLine("--------------------");
        Client.AppendLine("Solution #" + std::to_string(number));
        for (std::size_t i = 0; i < LinePrefixes.size(); ++i) {
            const int position = static_cast<int>(i);
            // A name without a digit shows nothing after its "=".
            Client.AppendLine(position < Digits.Length ? LinePrefixes[i] + Digits.Text(position)
                                                       : LinePrefixes[i]);
        }
    }

    const TSearchRequest& Request;
    TSearchClient& Client;
    TDigits Digits;
    int DigitNames = 0;
    std::vector<std::string> LinePrefixes;
};

} // namespace

int RunDigitSearch(const TSearchRequest& request, TSearchClient& client) {
    TEval eval;
    eval.ClearVariables();
    for (int i = 0; i < request.Names.Count(); ++i) {
        eval.SetVariable(request.Names[i], 0.0f);
    }
    const std::vector<TEquationText> equations = CollectEquations(request.Sentences);
    TSearchRun run(request, client, eval.Variables.size());
    if (request.Compiled) {
        TCompiledSides sides(eval, equations);
        return run.Run(sides, equations.size());
    }
    TInterpretedSides sides(eval, equations);
    return run.Run(sides, equations.size());
}
