// The digit search: the variables and where the digits go, the equations
// and their evaluation errors, then one of the enumerations.
#include "search/USearch.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "eval/UCompiledExpr.h"
#include "eval/UTEval.h"
#include "parse/UTextOps.h"
#include "search/UEquationText.h"
#include "search/USearchRun.h"

std::int64_t IntPower(std::int64_t base, std::int64_t exponent) {
    // Unsigned arithmetic wraps where signed overflow would be undefined.
    std::uint64_t result = 1;
    for (std::int64_t i = 0; i < exponent; ++i) {
        result *= static_cast<std::uint64_t>(base);
    }
    return static_cast<std::int64_t>(result);
}

TSearchRun::TSearchRun(const TSearchRequest& request, TSearchClient& client, int length,
                       std::vector<int> digitSlots, std::vector<int> nameDigits,
                       std::size_t valueCount)
    : Length(length), First(IntPower(10, length - 1)), Candidates(9 * First),
      Values(valueCount, 0.0f), Request(request), Client(client), DigitSlots(std::move(digitSlots)),
      NameDigits(std::move(nameDigits)) {
    Outcome.Complete = true; // until a limit or a stop ends the search early
    for (int i = 0; i < request.Names.Count(); ++i) {
        LinePrefixes.push_back(request.Names[i] + "=");
    }
}

bool TSearchRun::Found() {
    std::string number;
    for (int p = 0; p < Length; ++p) {
        number += static_cast<char>('0' + Digits[static_cast<std::size_t>(p)]);
    }
    if (Request.Choice != TSolutionChoice::All) {
        // Upwards the first found is the smallest, downwards the largest;
        // the largest of an upward search is the last.
        if (Request.Choice == TSolutionChoice::Largest && !Descending()) {
            Chosen = std::move(number);
            return true;
        }
        List(std::move(number));
        return false; // the one number asked for: the outcome is complete
    }
    if (ListingClosed) {
        // Looking past the listing: noted, never shown.
        Outcome.UnlistedDigits.push_back(std::move(number));
        if (Outcome.UnlistedDigits.size() < static_cast<std::size_t>(Request.LookPast)) {
            return true;
        }
        Outcome.Complete = false;
        return false;
    }
    List(number);
    if (!Request.StopFirst && Outcome.Solutions == MaxSolutions) {
        Client.AppendLine(TooManySolutionsLine);
    } else if (!Request.StopFirst) {
        return true;
    }
    ListingClosed = true;
    if (Request.LookPast > 0) {
        return true;
    }
    Outcome.Complete = false;
    return false;
}

void TSearchRun::Finish() {
    if (!Chosen.empty() && !Outcome.Cancelled) {
        List(std::move(Chosen));
        Chosen.clear();
    }
}

void TSearchRun::List(std::string number) {
    ++Outcome.Solutions;
    Client.AppendLine("");
    Client.AppendLine("--------------------");
    Client.AppendLine("Solution #" + std::to_string(Outcome.Solutions));
    for (std::size_t i = 0; i < LinePrefixes.size(); ++i) {
        // A name that is no digit variable shows nothing after its "=".
        const int digit = NameDigits[i];
        Client.AppendLine(digit < 0 ? LinePrefixes[i]
                                    : LinePrefixes[i] + number[static_cast<std::size_t>(digit)]);
    }
    Outcome.SolutionDigits.push_back(std::move(number));
}

bool TSearchRun::ReportProgress(std::int64_t done) {
    if (Outcome.Cancelled) {
        return false; // told once
    }
    LastReported = done;
    if (Client.Progress(done, Candidates)) {
        return true;
    }
    Client.AppendLine(StoppedLine);
    Outcome.Cancelled = true;
    Outcome.Complete = false;
    return false;
}

std::shared_ptr<const TExactCheck> ExactCheckOf(const TEval& eval, const TEquationText& equation) {
    // Every name holds a digit, or 0.
    constexpr int MaxValue = 9;
    TExactExpr left(eval, equation.Left, MaxValue);
    if (!left.Usable()) {
        return nullptr;
    }
    TExactExpr right(eval, equation.Right, MaxValue);
    if (!right.Usable() || (!left.Wide() && !right.Wide())) {
        return nullptr;
    }
    return std::make_shared<const TExactCheck>(TExactCheck{std::move(left), std::move(right)});
}

std::optional<bool> ExactHolds(const TExactCheck& exact, TRelation relation, const float* values) {
    using TOutcome = TExactExpr::TOutcome;
    TFraction left;
    TFraction right;
    const TOutcome l = exact.Left.Evaluate(values, left);
    if (l == TOutcome::Overflow || l == TOutcome::Fault) {
        return false;
    }
    const TOutcome r = exact.Right.Evaluate(values, right);
    if (r == TOutcome::Overflow || r == TOutcome::Fault) {
        return false;
    }
    if (l != TOutcome::Value || r != TOutcome::Value) {
        return std::nullopt;
    }
    const int order = CompareExact(left, right);
    switch (relation) {
    case TRelation::Equal:
        return order == 0;
    case TRelation::Less:
        return order < 0;
    case TRelation::Greater:
        return order > 0;
    case TRelation::LessEqual:
        return order <= 0;
    case TRelation::GreaterEqual:
        return order >= 0;
    default:
        return order != 0;
    }
}

void RunPlainCompiled(TSearchRun& run, const std::vector<TCompiledCheck>& checks) {
    const float* const values = run.Values.data();
    RunPlainSearch(run, [&](TSearchRun&) {
        try {
            for (const TCompiledCheck& check : checks) {
                if (!CheckHolds(check, values)) {
                    return false;
                }
            }
        } catch (const TEvalMathError&) {
            return false; // the faulting equation is false for this candidate
        }
        return true;
    });
}

namespace {

// The positions of the evaluator's variables by name, found the way the
// evaluator finds them (ASCII case ignored); a problem may have very many.
class TVariableIndex {
public:
    explicit TVariableIndex(const TEval& eval) {
        for (std::size_t i = 0; i < eval.Variables.size(); ++i) {
            Positions.emplace(UpperCase(eval.Variables[i].Name), static_cast<int>(i));
        }
    }
    // -1 when the evaluator has no such variable.
    int Find(const std::string& name) const {
        const auto found = Positions.find(UpperCase(name));
        return found == Positions.end() ? -1 : found->second;
    }

private:
    std::unordered_map<std::string, int> Positions;
};

// Where the digits go. For k = 1 to the digit count, the variable named
// DigitVarNames[k] gets digit k; when two positions name the same variable
// the later one is the one it keeps, as if they were given in turn.
struct TDigitPlaces {
    std::vector<int> VariableDigit; // per variable: its digit position, or -1
    std::vector<int> DigitSlot;     // per digit position: its value slot
    std::vector<int> NameDigit;     // per listed name: the digit it shows, or -1
};

TDigitPlaces PlaceDigits(const TSearchRequest& request, const TEval& eval, int length) {
    TDigitPlaces places;
    const TVariableIndex variables(eval);
    const int variableCount = static_cast<int>(eval.Variables.size());
    places.VariableDigit.assign(eval.Variables.size(), -1);
    for (int k = 1; k <= length; ++k) {
        if (static_cast<std::size_t>(k) >= request.DigitVarNames.size()) {
            break;
        }
        const std::string& name = request.DigitVarNames[static_cast<std::size_t>(k)];
        if (name.empty()) {
            continue;
        }
        const int variable = variables.Find(name);
        if (variable >= 0) {
            places.VariableDigit[static_cast<std::size_t>(variable)] = k - 1;
        }
    }
    places.DigitSlot.assign(static_cast<std::size_t>(length), variableCount); // the spare slot
    for (int v = 0; v < variableCount; ++v) {
        const int digit = places.VariableDigit[static_cast<std::size_t>(v)];
        if (digit >= 0) {
            places.DigitSlot[static_cast<std::size_t>(digit)] = v;
        }
    }
    for (int i = 0; i < request.Names.Count(); ++i) {
        const int variable = variables.Find(request.Names[i]);
        places.NameDigit.push_back(
            variable < 0 ? -1 : places.VariableDigit[static_cast<std::size_t>(variable)]);
    }
    return places;
}

// The error text of a side through TEval::Evaluate, or nothing when it
// gives values. Its errors depend on the text alone; only a side that would
// leave more than one value may fault before it tells, and for that one the
// converted form, built by the same conversion, has the answer.
std::optional<std::string> InterpretedError(TEval& eval, const std::string& text) {
    for (TEval::TVariable& variable : eval.Variables) {
        variable.Value = 0.0f;
    }
    try {
        float value;
        if (eval.Evaluate(text, value)) {
            return std::nullopt;
        }
        return eval.GetErrorMessage();
    } catch (const TEvalMathError&) {
        const TCompiledExpr converted(eval, text);
        if (converted.ErrorText().empty()) {
            return std::nullopt;
        }
        return converted.ErrorText();
    }
}

std::optional<std::string> CompiledError(const TCompiledExpr& side) {
    // Only a side that can give no value has an error text.
    if (side.ErrorText().empty()) {
        return std::nullopt;
    }
    return side.ErrorText();
}

// Notes each distinct error text once, in record order, and asks the client
// about them. Returns the equations that have no error, or nothing when the
// client chose not to search.
std::optional<std::vector<std::size_t>>
AskAboutErrors(const std::vector<TEquationText>& equations,
               const std::vector<std::optional<std::string>>& sideErrors, TSearchClient& client,
               TSearchOutcome& outcome) {
    std::vector<std::size_t> usable;
    std::unordered_set<std::string> seen; // a problem may hold very many
    for (std::size_t e = 0; e < equations.size(); ++e) {
        bool passedOver = false;
        for (std::size_t side = 2 * e; side < 2 * e + 2; ++side) {
            if (!sideErrors[side]) {
                continue;
            }
            passedOver = true;
            const std::string& text = *sideErrors[side];
            if (!seen.insert(text).second) {
                continue;
            }
            outcome.SideErrors.push_back({equations[e].Sentence, text});
        }
        if (!passedOver) {
            usable.push_back(e);
        }
    }
    // One question for them all: a problem may name thousands of unknowns.
    if (!outcome.SideErrors.empty() && client.EvalErrors(outcome.SideErrors)) {
        outcome.Cancelled = true;
        outcome.Complete = false;
        return std::nullopt;
    }
    return usable;
}

// The digit positions a side reads, one bit each.
unsigned MaskOf(const TCompiledExpr& side, const std::vector<int>& variableDigit) {
    unsigned mask = 0;
    for (const int variable : side.VariablesRead()) {
        if (variable >= 0 && static_cast<std::size_t>(variable) < variableDigit.size() &&
            variableDigit[static_cast<std::size_t>(variable)] >= 0) {
            mask |= 1u << variableDigit[static_cast<std::size_t>(variable)];
        }
    }
    return mask;
}

// How many leading digits must be fixed before every digit of mask is.
int LevelOf(unsigned mask) {
    int level = 0;
    while (mask >> level) {
        ++level;
    }
    return level;
}

TSearchOutcome SearchCompiled(const TSearchRequest& request, TSearchClient& client,
                              const TEval& eval, const std::vector<TEquationText>& equations,
                              TSearchRun& run, const TDigitPlaces& places) {
    std::vector<TCompiledExpr> sides;
    std::vector<std::optional<std::string>> errors;
    sides.reserve(2 * equations.size());
    for (const TEquationText& equation : equations) {
        for (const std::string* text : {&equation.Left, &equation.Right}) {
            sides.emplace_back(eval, *text);
            errors.push_back(CompiledError(sides.back()));
            if (run.Outcome.Cancelled || (run.ProgressDueNow() && !run.ReportProgress(0))) {
                return run.Outcome;
            }
        }
    }
    const std::optional<std::vector<std::size_t>> usable =
        AskAboutErrors(equations, errors, client, run.Outcome);
    if (!usable) {
        return run.Outcome;
    }
    std::vector<TCompiledCheck> checks;
    checks.reserve(usable->size());
    for (const std::size_t e : *usable) {
        const TCompiledExpr& left = sides[2 * e];
        const TCompiledExpr& right = sides[2 * e + 1];
        const unsigned mask =
            MaskOf(left, places.VariableDigit) | MaskOf(right, places.VariableDigit);
        checks.push_back({left, right, equations[e].Relation, LevelOf(mask), mask,
                          ExactCheckOf(eval, equations[e])});
    }
    if (request.Pruned) {
        RunPrunedSearch(run, checks);
    } else {
        RunPlainCompiled(run, checks);
    }
    return run.Outcome;
}

TSearchOutcome SearchInterpreted(TSearchClient& client, TEval& eval,
                                 const std::vector<TEquationText>& equations, TSearchRun& run) {
    std::vector<std::optional<std::string>> errors;
    for (const TEquationText& equation : equations) {
        errors.push_back(InterpretedError(eval, equation.Left));
        errors.push_back(InterpretedError(eval, equation.Right));
        if (run.Outcome.Cancelled || (run.ProgressDueNow() && !run.ReportProgress(0))) {
            return run.Outcome;
        }
    }
    const std::optional<std::vector<std::size_t>> usable =
        AskAboutErrors(equations, errors, client, run.Outcome);
    if (!usable) {
        return run.Outcome;
    }
    std::vector<std::shared_ptr<const TExactCheck>> exact;
    for (const std::size_t e : *usable) {
        exact.push_back(ExactCheckOf(eval, equations[e]));
    }
    RunPlainSearch(run, [&](TSearchRun& current) {
        for (std::size_t v = 0; v < eval.Variables.size(); ++v) {
            eval.Variables[v].Value = current.Values[v];
        }
        try {
            for (std::size_t u = 0; u < usable->size(); ++u) {
                const std::size_t e = (*usable)[u];
                if (exact[u]) {
                    if (const std::optional<bool> holds =
                            ExactHolds(*exact[u], equations[e].Relation, current.Values.data())) {
                        if (!*holds) {
                            return false;
                        }
                        continue;
                    }
                }
                float left;
                float right;
                if (!eval.Evaluate(equations[e].Left, left) ||
                    !eval.Evaluate(equations[e].Right, right)) {
                    return false; // not seen before the search: the candidate is not proven
                }
                if (!RelationHolds(equations[e].Relation, left, right)) {
                    return false;
                }
            }
        } catch (const TEvalMathError&) {
            return false;
        }
        return true;
    });
    return run.Outcome;
}

} // namespace

TSearchOutcome RunDigitSearch(const TSearchRequest& request, TSearchClient& client) {
    if (request.DigitCount < 1 || request.DigitCount > MaxDigitCount) {
        client.AppendLine(NoDigitCountLine);
        return {};
    }
    TEval eval;
    eval.ClearVariables();
    for (int i = 0; i < request.Names.Count(); ++i) {
        eval.SetVariable(request.Names[i], 0.0f);
    }
    const std::vector<TEquationText> equations = CollectEquations(request.Sentences);
    TDigitPlaces places = PlaceDigits(request, eval, request.DigitCount);
    TSearchRun run(request, client, request.DigitCount, places.DigitSlot, places.NameDigit,
                   eval.Variables.size() + 1);
    // A side of megabytes takes long to convert, and the interpreted search
    // converts it at every candidate: the search reports meanwhile, and a
    // stop gives up the conversion in hand.
    eval.WhileConverting = [&run] {
        return !run.Outcome.Cancelled &&
               (!run.ProgressDueNow() || run.ReportProgress(run.LastReported));
    };
    if (request.Compiled) {
        SearchCompiled(request, client, eval, equations, run, places);
    } else {
        SearchInterpreted(client, eval, equations, run);
    }
    run.Finish();
    return run.Outcome;
}
