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
    int Sentence; // the record, counted from 1
};

// Every record holding "=" is an equation, split at its first "=".
std::vector<TEquationText> CollectEquations(const std::vector<TSentenceRec>& sentences) {
    std::vector<TEquationText> equations;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const std::string& text = sentences[i].WorkText;
        const std::size_t at = text.find('=');
        if (at == std::string::npos) {
            continue;
        }
        equations.push_back({Trim(std::string_view(text).substr(0, at)),
                             Trim(std::string_view(text).substr(at + 1)), static_cast<int>(i) + 1});
    }
    return equations;
}

// How many candidates the search tries between two calls of the client's
// Progress.
constexpr std::int64_t ProgressInterval = std::int64_t{1} << 16;

// The largest digit count whose candidates (up to ten to that power, minus
// one) still fit in 64 bits. The parse only ever sets 0, 5 or 6.
constexpr int MaxDigitCount = 18;

// The digits of the current candidate, most significant first, kept as the
// floats the equations read and moved on by counting instead of formatting
// the number anew for each candidate. They are exactly the zero-padded
// decimal text of the candidate. Digit i sits at position i of the flat
// value array, which is also the position of name i among the evaluator's
// variables; positions past the variables are spare room.
class TDigits {
public:
    TDigits(int digitCount, std::size_t variableCount) {
        // A count of 0 or less still gives the one-digit numbers 1 to 9.
        Length = std::clamp(digitCount, 1, MaxDigitCount);
        Candidates = digitCount > MaxDigitCount ? 0 : 9 * IntPower(10, Length - 1);
        Values.assign(std::max(variableCount, static_cast<std::size_t>(Length)), 0.0f);
        Values[0] = 1.0f; // the lowest candidate, ten to the power Length - 1
    }

    int Length;
    std::int64_t Candidates;
    std::vector<float> Values;

    char Text(int position) const {
        return static_cast<char>('0' + static_cast<int>(Values[position]));
    }

    // Never called on the last candidate, so no carry leaves the first digit.
    void Next() {
        float* const digits = Values.data();
        int position = Length - 1;
        while (digits[position] == 9.0f) {
            digits[position] = 0.0f;
            --position;
        }
        digits[position] += 1.0f;
    }
};

// Sides through TEval::Evaluate: each call converts the text anew.
class TInterpretedSides {
public:
    TInterpretedSides(TEval& eval, const std::vector<TEquationText>& equations, int digitNames)
        : Eval(eval), DigitNames(digitNames) {
        for (const TEquationText& equation : equations) {
            Texts.push_back(equation.Left);
            Texts.push_back(equation.Right);
        }
    }
    // The digits go into the evaluator's variables, by position.
    void Load(const std::vector<float>& values) {
        for (int i = 0; i < DigitNames; ++i) {
            Eval.Variables[i].Value = values[i];
        }
    }
    bool Evaluate(std::size_t side, float& value) { return Eval.Evaluate(Texts[side], value); }
    std::string ErrorText(std::size_t) const { return Eval.GetErrorMessage(); }

private:
    TEval& Eval;
    int DigitNames;
    std::vector<std::string> Texts;
};

// Sides converted once and run straight on the flat value array.
class TCompiledSides {
public:
    TCompiledSides(const TEval& eval, const std::vector<TEquationText>& equations,
                   const std::vector<float>& values)
        : Values(values.data()) {
        Sides.reserve(2 * equations.size());
        for (const TEquationText& equation : equations) {
            Sides.emplace_back(eval, equation.Left);
            Sides.emplace_back(eval, equation.Right);
        }
    }
    void Load(const std::vector<float>&) {}
    [[gnu::always_inline]] bool Evaluate(std::size_t side, float& value) const {
        return Sides[side].Evaluate(Values, value);
    }
    const std::string& ErrorText(std::size_t side) const { return Sides[side].ErrorText(); }

private:
    const float* Values;
    std::vector<TCompiledExpr> Sides;
};

class TSearchRun {
public:
    TSearchRun(const TSearchRequest& request, TSearchClient& client,
               const std::vector<TEquationText>& equations, std::size_t variableCount)
        : Request(request), Client(client), Equations(equations),
          Digits(request.DigitCount, variableCount) {
        const int nameCount = request.Names.Count();
        // Names past the digit text, or past the evaluator's variables, get
        // no digit: they keep the value 0 they were registered with.
        DigitNames = std::min({nameCount, Digits.Length, static_cast<int>(variableCount)});
        for (int i = 0; i < nameCount; ++i) {
            LinePrefixes.push_back(request.Names[i] + "=");
        }
    }

    int DigitNames = 0;
    const std::vector<float>& Values() const { return Digits.Values; }

    template <class TSides> TSearchOutcome Run(TSides& sides) {
        const std::size_t sideCount = 2 * Equations.size();
        for (std::int64_t left = Digits.Candidates; left > 0; --left) {
            if (((Digits.Candidates - left) & (ProgressInterval - 1)) == 0 &&
                left != Digits.Candidates) [[unlikely]] {
                if (!Client.Progress(Digits.Candidates - left, Digits.Candidates)) {
                    Client.AppendLine(StoppedLine);
                    Outcome.Cancelled = true;
                    break;
                }
            }
            sides.Load(Digits.Values);
            const TVerdict verdict = Check(sides, sideCount);
            if (verdict != TVerdict::Fails) [[unlikely]] {
                if (verdict == TVerdict::Cancelled) {
                    // The candidate was not fully checked, so it is no
                    // solution; the user asked to stop, so the search ends.
                    Outcome.Cancelled = true;
                    break;
                }
                ++Outcome.Solutions;
                ListSolution(Outcome.Solutions);
                if (Request.StopFirst) {
                    break;
                }
                if (Outcome.Solutions == MaxSolutions) {
                    Client.AppendLine(TooManySolutionsLine);
                    break;
                }
            }
            if (left > 1) {
                Digits.Next();
            }
        }
        return Outcome;
    }

private:
    enum class TVerdict { Fails, Holds, Cancelled };

    // The equations in order, up to the first whose sides differ. A side
    // that cannot be evaluated neither rejects nor confirms the candidate.
    template <class TSides> TVerdict Check(TSides& sides, std::size_t sideCount) {
        for (std::size_t side = 0; side < sideCount; side += 2) {
            float leftValue;
            float rightValue;
            if (!sides.Evaluate(side, leftValue)) [[unlikely]] {
                if (SideError(side, sides.ErrorText(side))) {
                    return TVerdict::Cancelled;
                }
                continue;
            }
            if (!sides.Evaluate(side + 1, rightValue)) [[unlikely]] {
                if (SideError(side, sides.ErrorText(side + 1))) {
                    return TVerdict::Cancelled;
                }
                continue;
            }
            if (leftValue != rightValue) {
                return TVerdict::Fails;
            }
        }
        return TVerdict::Holds;
    }

    // Notes the error once and asks the client; true when the search is to
    // stop.
    [[gnu::noinline]] bool SideError(std::size_t side, const std::string& text) {
        const TSideError error{Equations[side / 2].Sentence, text};
        if (std::find(Outcome.SideErrors.begin(), Outcome.SideErrors.end(), error) ==
            Outcome.SideErrors.end()) {
            Outcome.SideErrors.push_back(error);
        }
        return Client.EvalError(text);
    }

    [[gnu::noinline]] void ListSolution(int number) {
        std::string digits;
        for (int position = 0; position < Digits.Length; ++position) {
            digits += Digits.Text(position);
        }
        Outcome.SolutionDigits.push_back(std::move(digits));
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
    const std::vector<TEquationText>& Equations;
    TDigits Digits;
    TSearchOutcome Outcome;
    std::vector<std::string> LinePrefixes;
};

} // namespace

TSearchOutcome RunDigitSearch(const TSearchRequest& request, TSearchClient& client) {
    TEval eval;
    eval.ClearVariables();
    for (int i = 0; i < request.Names.Count(); ++i) {
        eval.SetVariable(request.Names[i], 0.0f);
    }
    const std::vector<TEquationText> equations = CollectEquations(request.Sentences);
    TSearchRun run(request, client, equations, eval.Variables.size());
    if (request.Compiled) {
        TCompiledSides sides(eval, equations, run.Values());
        return run.Run(sides);
    }
    TInterpretedSides sides(eval, equations, run.DigitNames);
    return run.Run(sides);
}
