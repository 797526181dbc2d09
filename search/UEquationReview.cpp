// The review of the equations: each side converted as the search converts
// it, then, for a check over few digit positions, every digit of those
// positions tried.
#include "search/UEquationReview.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "eval/UCompiledExpr.h"
#include "eval/UTEval.h"
#include "parse/UTextOps.h"
#include "search/UEquationText.h"

namespace {

// At most this many digit positions are tried in full (10 ^ 4 checks), and
// at most so many checks for the whole problem, which may have very many
// equations; past either, only two sides of one text hold for every number.
constexpr std::size_t MostPositionsTried = 4;
constexpr std::int64_t MostChecksTried = 1'000'000;

// Per evaluator variable, the digit position (counted from 0) it takes in
// the search, or -1. A later position of the same name wins, as in the search.
std::vector<int> DigitPositions(const TSearchRequest& request, const TEval& eval) {
    std::vector<int> positions(eval.Variables.size(), -1);
    for (int k = 1; k <= request.DigitCount; ++k) {
        if (static_cast<std::size_t>(k) >= request.DigitVarNames.size()) {
            break;
        }
        const std::string name = UpperCase(request.DigitVarNames[static_cast<std::size_t>(k)]);
        if (name.empty()) {
            continue;
        }
        for (std::size_t v = 0; v < eval.Variables.size(); ++v) {
            if (UpperCase(eval.Variables[v].Name) == name) {
                positions[v] = k - 1;
            }
        }
    }
    return positions;
}

bool CheckHolds(const TCompiledExpr& left, const TCompiledExpr& right, TRelation relation,
                const float* values) {
    try {
        float l;
        float r;
        (void)left.Evaluate(values, l);
        (void)right.Evaluate(values, r);
        return RelationHolds(relation, l, r);
    } catch (const TEvalMathError&) {
        return false; // as in the search: a fault makes the check false
    }
}

// Whether the check holds for every digit of the positions its sides read
// (the first digit of the number never 0); nullopt when they read too many.
std::optional<bool> HoldsForEveryDigit(const TCompiledExpr& left, const TCompiledExpr& right,
                                       TRelation relation, const std::vector<int>& positions,
                                       std::size_t valueCount, std::int64_t& budget) {
    std::vector<int> read = left.VariablesRead();
    const std::vector<int> rightRead = right.VariablesRead();
    read.insert(read.end(), rightRead.begin(), rightRead.end());
    std::vector<int> varying; // the variables that take a digit
    std::vector<int> lowest;
    for (const int v : read) {
        if (v < 0 || static_cast<std::size_t>(v) >= positions.size() ||
            positions[static_cast<std::size_t>(v)] < 0 ||
            std::find(varying.begin(), varying.end(), v) != varying.end()) {
            continue;
        }
        varying.push_back(v);
        lowest.push_back(positions[static_cast<std::size_t>(v)] == 0 ? 1 : 0);
    }
    std::int64_t checks = 1;
    for (std::size_t i = 0; i < varying.size(); ++i) {
        checks *= 10;
    }
    if (varying.size() > MostPositionsTried || checks > budget) {
        return std::nullopt;
    }
    budget -= checks;
    std::vector<float> values(valueCount, 0.0f);
    std::vector<int> digits = lowest;
    while (true) {
        for (std::size_t i = 0; i < varying.size(); ++i) {
            values[static_cast<std::size_t>(varying[i])] = static_cast<float>(digits[i]);
        }
        if (!CheckHolds(left, right, relation, values.data())) {
            return false;
        }
        std::size_t i = 0;
        while (i < digits.size() && digits[i] == 9) {
            digits[i] = lowest[i];
            ++i;
        }
        if (i == digits.size()) {
            return true;
        }
        ++digits[i];
    }
}

} // namespace

std::vector<TEquationReview> ReviewEquations(const TSearchRequest& request,
                                             const std::function<bool()>& between) {
    bool goOn = true;
    const auto tick = [&] {
        goOn = goOn && (!between || between());
        return goOn;
    };
    TEval eval;
    eval.WhileConverting = tick;
    eval.ClearVariables();
    for (int i = 0; i < request.Names.Count(); ++i) {
        eval.SetVariable(request.Names[i], 0.0f);
    }
    const std::vector<int> positions = DigitPositions(request, eval);
    const bool countKnown = request.DigitCount >= 1 && request.DigitCount <= MaxDigitCount;
    std::vector<TEquationReview> reviews;
    std::int64_t budget = MostChecksTried;
    for (const TEquationText& equation : CollectEquations(request.Sentences)) {
        const TCompiledExpr left(eval, equation.Left);
        const TCompiledExpr right(eval, equation.Right);
        if (!tick()) {
            break; // a side given up is no error of the problem
        }
        TEquationReview& review = reviews.emplace_back();
        review.Sentence = equation.Sentence;
        review.Error = !left.ErrorText().empty() ? left.ErrorText() : right.ErrorText();
        if (!review.Error.empty() || !countKnown) {
            continue;
        }
        const std::optional<bool> holds = HoldsForEveryDigit(
            left, right, equation.Relation, positions, eval.Variables.size() + 1, budget);
        review.HoldsAlways =
            holds ? *holds
                  : Trim(equation.Left) == Trim(equation.Right) &&
                        CheckHolds(left, right, equation.Relation,
                                   std::vector<float>(eval.Variables.size() + 1).data());
    }
    return reviews;
}
