// The search by digit prefix. Every check is free of side effects (errors
// are settled before the search, a fault only makes an equation false), so
// checking an equation once its digits are fixed, instead of at every
// candidate, lists the same numbers in the same increasing order. Before its
// digits are all fixed, a check is also tried on the ranges its sides can
// still reach: when no completion can meet it, the prefix is dropped. And
// the last digits are sifted first, into a table of the endings that pass
// the checks reading only them, which the prefix search then follows.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "search/USearchRun.h"

namespace {

// Whether the relation can hold for some value of each side within its range.
bool RelationPossible(TRelation relation, const TValueRange& left, const TValueRange& right) {
    switch (relation) {
    case TRelation::Equal:
        return !(left.Hi < right.Lo || right.Hi < left.Lo);
    case TRelation::Less:
        return left.Lo < right.Hi;
    case TRelation::Greater:
        return left.Hi > right.Lo;
    case TRelation::LessEqual:
        return left.Lo <= right.Hi;
    case TRelation::GreaterEqual:
        return left.Hi >= right.Lo;
    default:
        return !(left.IsPoint() && right.IsPoint() && left.Lo == right.Lo);
    }
}

// A check tried on ranges at one level, switched off where it keeps failing
// to reject: it only ever saves time, so dropping it changes no line.
struct TRangeCheck {
    const TCompiledCheck* Check;
    std::uint32_t Tries = 0;
    std::uint32_t Rejects = 0;
    bool Off = false;
};

// At most this many last digits go into the table of endings.
constexpr int MaxEndingDigits = 5;

class TPrunedSearch {
public:
    TPrunedSearch(TSearchRun& run, const std::vector<TCompiledCheck>& checks)
        : Run(run), Values(run.Values.data()), Length(run.Length),
          Exact(static_cast<std::size_t>(run.Length) + 1),
          Ranged(static_cast<std::size_t>(run.Length) + 1),
          EndingExact(static_cast<std::size_t>(run.Length) + 1),
          EndingRanged(static_cast<std::size_t>(run.Length) + 1),
          Scale(static_cast<std::size_t>(run.Length)) {
        Ranges.assign(run.Values.size(), TValueRange::Point(0.0f));
        for (int p = 0; p < Length; ++p) {
            Unfix(p);
        }
        ChooseEnding(checks);
        // Cheap checks first at each level: any order lists the same numbers.
        std::vector<const TCompiledCheck*> byCost;
        for (const TCompiledCheck& check : checks) {
            byCost.push_back(&check);
        }
        std::stable_sort(
            byCost.begin(), byCost.end(), [](const TCompiledCheck* a, const TCompiledCheck* b) {
                return a->Left.Cost() + a->Right.Cost() < b->Left.Cost() + b->Right.Cost();
            });
        for (const TCompiledCheck* check : byCost) {
            const bool inEnding = EndingFirst < Length && check->Mask != 0 &&
                                  (check->Mask & ((1u << EndingFirst) - 1)) == 0;
            if (inEnding) {
                // Settled by the table: checked exactly once its first digit is fixed.
                EndingExact[static_cast<std::size_t>(LowestBit(check->Mask))].push_back(check);
                continue;
            }
            Exact[static_cast<std::size_t>(check->Level)].push_back(check);
            for (int p = 0; p < check->Level && !check->Exact; ++p) {
                if ((check->Mask & (1u << p)) == 0) {
                    continue;
                }
                if (p + 1 < check->Level) {
                    Ranged[static_cast<std::size_t>(p + 1)].push_back({check});
                }
                // Reads digits before the endings too: tried on ranges as the
                // endings are sifted, from the last digit back.
                if (p >= EndingFirst) {
                    EndingRanged[static_cast<std::size_t>(p)].push_back({check});
                }
            }
        }
        // Scale[p]: how many candidates share a prefix of p + 1 digits.
        std::int64_t scale = 1;
        for (int p = Length - 1; p >= 0; --p) {
            Scale[static_cast<std::size_t>(p)] = scale;
            scale *= 10;
        }
    }

    void Search() {
        // The checks that read no digit hold for every candidate or for none.
        if (!Holds(Exact[0])) {
            return;
        }
        if (EndingFirst < Length && !BuildEndings()) {
            return; // no ending passes: no number can
        }
        (void)Descend(0, 0, 0);
    }

private:
    static int LowestBit(unsigned mask) {
        int bit = 0;
        while ((mask & (1u << bit)) == 0) {
            ++bit;
        }
        return bit;
    }

    // Where the table of endings begins: at the first digit of the checks
    // that read only the last few digits, or a few digits from the end when
    // some check narrows on the last digits of the number; Length for none.
    void ChooseEnding(const std::vector<TCompiledCheck>& checks) {
        EndingFirst = Length;
        const int earliest = std::max(1, Length - MaxEndingDigits);
        for (const TCompiledCheck& check : checks) {
            if (check.Mask != 0 && LowestBit(check.Mask) >= earliest) {
                EndingFirst = std::min(EndingFirst, LowestBit(check.Mask));
            }
            if (check.Left.HasTailRules() || check.Right.HasTailRules()) {
                EndingFirst = std::min(EndingFirst, std::max(1, Length - 4));
            }
        }
        if (Length < 2) {
            EndingFirst = Length;
        }
    }

    void Fix(int position, int digit) {
        Run.SetDigit(position, digit);
        Ranges[static_cast<std::size_t>(Run.SlotOf(position))] =
            TValueRange::Point(static_cast<float>(digit));
    }
    void Unfix(int position) {
        Ranges[static_cast<std::size_t>(Run.SlotOf(position))] =
            TValueRange::Between(position == 0 ? 1.0f : 0.0f, 9.0f, true);
    }

    // Whether every one of the checks holds for the digits fixed now.
    bool Holds(const std::vector<const TCompiledCheck*>& checks) const {
        try {
            for (const TCompiledCheck* check : checks) {
                if (!CheckHolds(*check, Values)) {
                    return false;
                }
            }
        } catch (const TEvalMathError&) {
            return false; // the faulting equation is false for this prefix
        }
        return true;
    }

    // Whether some completion of the digits fixed now may pass each check.
    // A side that may fault for some completion never rejects.
    bool MayHold(std::vector<TRangeCheck>& checks) const {
        for (TRangeCheck& ranged : checks) {
            if (ranged.Off) {
                continue;
            }
            const TCompiledCheck& check = *ranged.Check;
            const TValueRange left = check.Left.EvaluateRange(Ranges.data());
            const TValueRange right =
                left.MayFault ? left : check.Right.EvaluateRange(Ranges.data());
            ++ranged.Tries;
            if (!left.MayFault && !right.MayFault &&
                !RelationPossible(check.Relation, left, right)) {
                ++ranged.Rejects;
                return false;
            }
            if (ranged.Tries >= 4096 && ranged.Rejects * 256u < ranged.Tries) {
                ranged.Off = true;
            }
        }
        return true;
    }

    // The endings, the digits from EndingFirst to the last, that pass the
    // checks reading only them; fixed from the last digit back, so that a
    // check on the number's last digits is tried on ranges early. Returns
    // whether any passes.
    bool BuildEndings() {
        const int digits = Length - EndingFirst;
        Endings.assign(static_cast<std::size_t>(digits) + 1, {});
        std::size_t size = 1;
        for (int k = 0; k <= digits; ++k) {
            Endings[static_cast<std::size_t>(k)].assign(size, false);
            size *= 10;
        }
        SiftEndings(Length - 1, 0, 1);
        for (int p = EndingFirst; p < Length; ++p) {
            Unfix(p);
        }
        if (Stopped) {
            return false;
        }
        // Endings[k][v]: some passing ending begins with the k digits v;
        // each passing ending marks its beginnings until one is marked.
        for (std::size_t ending : Passing) {
            for (int k = digits - 1; k >= 0; --k) {
                ending /= 10;
                std::vector<bool>& shorter = Endings[static_cast<std::size_t>(k)];
                if (shorter[ending]) {
                    break;
                }
                shorter[ending] = true;
            }
        }
        return Endings[0][0];
    }

    // Fixes position (from the last back to EndingFirst); ending holds the
    // digits after it as a number, scale the value of a unit at position.
    void SiftEndings(int position, std::size_t ending, std::size_t scale) {
        for (int digit = 0; digit <= 9 && !Stopped; ++digit) {
            if (position == 0 && digit == 0) {
                continue;
            }
            // Sifting may take long when the checks on the last digits are costly.
            if (Run.ProgressDue() && !Run.ReportProgress(0)) [[unlikely]] {
                Stopped = true;
                break;
            }
            Fix(position, digit);
            const std::size_t value = ending + static_cast<std::size_t>(digit) * scale;
            if (!Holds(EndingExact[static_cast<std::size_t>(position)]) ||
                !MayHold(EndingRanged[static_cast<std::size_t>(position)])) {
                continue;
            }
            if (position == EndingFirst) {
                Endings.back()[value] = true;
                Passing.push_back(value);
            } else {
                SiftEndings(position - 1, value, scale * 10);
            }
        }
        Unfix(position);
    }

    // Tries each digit at position after the prefix whose value is prefix
    // (ending: the digits from EndingFirst on among them); false when the
    // search is over.
    bool Descend(int position, std::int64_t prefix, std::size_t ending) {
        const bool last = position + 1 == Length;
        const bool inEnding = position >= EndingFirst;
        const std::size_t level = static_cast<std::size_t>(position) + 1;
        bool going = true;
        const bool down = Run.Descending();
        for (int step = position == 0 ? 1 : 0; step <= 9 && going; ++step) {
            // Asked for the largest number, the digits go from 9 down.
            const int digit = down ? 9 + (position == 0 ? 1 : 0) - step : step;
            const std::int64_t number = prefix * 10 + digit;
            if (Run.ProgressDue()) [[unlikely]] {
                const std::int64_t scale = Scale[static_cast<std::size_t>(position)];
                const std::int64_t done =
                    down ? 10 * Run.First - (number + 1) * scale : number * scale - Run.First;
                if (!Run.ReportProgress(done)) {
                    going = false;
                    break;
                }
            }
            const std::size_t nextEnding = ending * 10 + static_cast<std::size_t>(digit);
            if (inEnding &&
                !Endings[static_cast<std::size_t>(position - EndingFirst) + 1][nextEnding]) {
                continue;
            }
            Fix(position, digit);
            if (!Holds(Exact[level]) || (!last && !MayHold(Ranged[level]))) {
                continue;
            }
            going = last ? Run.Found() : Descend(position + 1, number, inEnding ? nextEnding : 0);
        }
        Unfix(position);
        return going;
    }

    TSearchRun& Run;
    const float* Values;
    const int Length;
    std::vector<TValueRange> Ranges; // per value slot, what it can still be
    // Per level (digits fixed): the checks made exactly and on ranges there.
    std::vector<std::vector<const TCompiledCheck*>> Exact;
    std::vector<std::vector<TRangeCheck>> Ranged;
    // Per position, while the endings are sifted: the checks settled exactly
    // and those tried on ranges once that position is fixed.
    std::vector<std::vector<const TCompiledCheck*>> EndingExact;
    std::vector<std::vector<TRangeCheck>> EndingRanged;
    int EndingFirst = 0;
    // Endings[k]: by the value of its first k digits, whether a passing
    // ending begins so.
    std::vector<std::vector<bool>> Endings;
    std::vector<std::size_t> Passing; // the passing endings, as numbers
    std::vector<std::int64_t> Scale;
    bool Stopped = false; // while the endings were sifted
};

} // namespace

void RunPrunedSearch(TSearchRun& run, const std::vector<TCompiledCheck>& checks) {
    TPrunedSearch(run, checks).Search();
}
