// The search by digit prefix. Every check is free of side effects (errors
// are settled before the search, a fault only makes an equation false), so
// checking an equation once its digits are fixed, instead of at every
// candidate, lists the same numbers in the same increasing order.
#include <cstddef>
#include <vector>

#include "search/USearchRun.h"

namespace {

class TPrunedSearch {
public:
    TPrunedSearch(TSearchRun& run, const std::vector<TCompiledCheck>& checks)
        : Run(run), Values(run.Values.data()), Levels(static_cast<std::size_t>(run.Length) + 1),
          Scale(static_cast<std::size_t>(run.Length)) {
        for (const TCompiledCheck& check : checks) {
            Levels[static_cast<std::size_t>(check.Level)].push_back(&check);
        }
        // Scale[p]: how many candidates share a prefix of p + 1 digits.
        std::int64_t scale = 1;
        for (int p = run.Length - 1; p >= 0; --p) {
            Scale[static_cast<std::size_t>(p)] = scale;
            scale *= 10;
        }
    }

    void Search() {
        // The checks that read no digit hold for every candidate or for none.
        if (Holds(0)) {
            (void)Descend(0, 0);
        }
    }

private:
    // Whether the checks that need exactly level leading digits hold for the
    // digits fixed now.
    bool Holds(int level) const {
        try {
            for (const TCompiledCheck* check : Levels[static_cast<std::size_t>(level)]) {
                float left;
                float right;
                // Sides with an error never get here, so both give a value.
                (void)check->Left.Evaluate(Values, left);
                (void)check->Right.Evaluate(Values, right);
                if (!RelationHolds(check->Relation, left, right)) {
                    return false;
                }
            }
        } catch (const TEvalMathError&) {
            return false; // the faulting equation is false for this prefix
        }
        return true;
    }

    // Tries each digit at position after the prefix whose value is prefix;
    // false when the search is over.
    bool Descend(int position, std::int64_t prefix) {
        const bool last = position + 1 == Run.Length;
        for (int digit = position == 0 ? 1 : 0; digit <= 9; ++digit) {
            const std::int64_t number = prefix * 10 + digit;
            if ((++Work & (ProgressInterval - 1)) == 0) [[unlikely]] {
                const std::int64_t done =
                    number * Scale[static_cast<std::size_t>(position)] - Run.First;
                if (!Run.ReportProgress(done)) {
                    return false;
                }
            }
            Run.SetDigit(position, digit);
            if (!Holds(position + 1)) {
                continue;
            }
            if (last ? !Run.Found() : !Descend(position + 1, number)) {
                return false;
            }
        }
        return true;
    }

    TSearchRun& Run;
    const float* Values;
    std::vector<std::vector<const TCompiledCheck*>> Levels;
    std::vector<std::int64_t> Scale;
    std::int64_t Work = 0;
};

} // namespace

void RunPrunedSearch(TSearchRun& run, const std::vector<TCompiledCheck>& checks) {
    TPrunedSearch(run, checks).Search();
}
