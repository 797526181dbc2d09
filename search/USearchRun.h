// What the two ways of searching share: the digits of the number and where
// each goes among the evaluator's values, the solution listing, the outcome
// and the progress reports. Internal to the search.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <memory>

#include "eval/UCompiledExpr.h"
#include "eval/UExactExpr.h"
#include "search/UEquationText.h"
#include "search/UProgressClock.h"
#include "search/USearch.h"

// The exact forms of both sides of a check that may pass 2^24, where
// binary32 rounds (see TExactExpr).
struct TExactCheck {
    TExactExpr Left;
    TExactExpr Right;
};

// The exact forms of an equation's sides, when both have one and either may
// pass 2^24; nothing otherwise, and the check stays in binary32 alone.
std::shared_ptr<const TExactCheck> ExactCheckOf(const TEval& eval, const TEquationText& equation);

// One equation or relation whose sides can both be evaluated, converted.
struct TCompiledCheck {
    TCompiledExpr Left;
    TCompiledExpr Right;
    TRelation Relation;
    int Level;     // how many leading digits must be fixed before it can be checked
    unsigned Mask; // bit p set when the check reads digit position p
    // Wide sides, compared exactly; their binary32 ranges bound only the
    // rounded values, so no prefix is dropped by them.
    std::shared_ptr<const TExactCheck> Exact = nullptr;
};

// Whether the relation holds on the exact values, when both sides give one:
// an overflow or a fault makes it false; a step with no exact whole reading
// leaves it to the binary32 values (nothing returned).
std::optional<bool> ExactHolds(const TExactCheck& exact, TRelation relation, const float* values);

// Whether the check holds for these values: exactly where it has exact
// forms that decide, else in binary32; a fault raises TEvalMathError.
inline bool CheckHolds(const TCompiledCheck& check, const float* values) {
    if (check.Exact) [[unlikely]] {
        if (const std::optional<bool> holds = ExactHolds(*check.Exact, check.Relation, values)) {
            return *holds;
        }
    }
    float left;
    float right;
    // Sides with an error never get here, so both give a value.
    (void)check.Left.Evaluate(values, left);
    (void)check.Right.Evaluate(values, right);
    return RelationHolds(check.Relation, left, right);
}

class TSearchRun {
public:
    // digitSlots[p]: where digit p goes in the value array (the spare slot,
    // past the evaluator's variables, when no variable takes it);
    // nameDigits[i]: the digit that name i shows, or -1 for none.
    TSearchRun(const TSearchRequest& request, TSearchClient& client, int length,
               std::vector<int> digitSlots, std::vector<int> nameDigits, std::size_t valueCount);

    const int Length;
    const std::int64_t First;      // the lowest candidate, 10 ^ (Length - 1)
    const std::int64_t Candidates; // 9 * First
    std::array<int, MaxDigitCount> Digits{};
    std::vector<float> Values;

    // Sets digit position to digit, in Digits and in its value slot.
    void SetDigit(int position, int digit) {
        Digits[static_cast<std::size_t>(position)] = digit;
        Values[static_cast<std::size_t>(DigitSlots[static_cast<std::size_t>(position)])] =
            static_cast<float>(digit);
    }

    // The value slot that digit position takes.
    int SlotOf(int position) const { return DigitSlots[static_cast<std::size_t>(position)]; }

    // Lists the current number; false when the search is over.
    bool Found();
    // Once the candidates are through: lists the number a choice of the
    // largest kept, when the search went upwards.
    void Finish();
    // The candidates are tried from the largest down (the pruned search,
    // asked for the largest number), so that the first found is the one.
    bool Descending() const {
        return Request.Choice == TSolutionChoice::Largest && Request.Compiled && Request.Pruned;
    }
    // Called at each step of the work (a candidate, a prefix, a side
    // converted): true when the client is due to hear how far it got.
    bool ProgressDue() { return Clock.Due(); }
    // The same for a step known to be long, such as converting a side.
    bool ProgressDueNow() { return Clock.DueNow(); }
    // Tells the client that done of the candidates are dealt with; false
    // when it stops the search, which then closes the listing.
    bool ReportProgress(std::int64_t done);
    // The count of the last report, for a report from inside a long step.
    std::int64_t LastReported = 0;

    TSearchOutcome Outcome;

private:
    const TSearchRequest& Request;
    TSearchClient& Client;
    std::vector<int> DigitSlots;
    std::vector<int> NameDigits;
    std::vector<std::string> LinePrefixes;
    bool ListingClosed = false;
    std::string Chosen; // the largest number so far, when the search goes upwards
    void List(std::string number);
    TProgressClock Clock{Request.ProgressEvery};
};

// Every candidate in increasing order, each checked on every equation in
// record order. check(run) says whether the current candidate passes.
template <class TCheckFn> void RunPlainSearch(TSearchRun& run, TCheckFn&& check) {
    for (int p = 0; p < run.Length; ++p) {
        run.SetDigit(p, p == 0 ? 1 : 0);
    }
    for (std::int64_t done = 0; done < run.Candidates; ++done) {
        if (run.ProgressDue() && !run.ReportProgress(done)) [[unlikely]] {
            return;
        }
        if (check(run) && !run.Found()) [[unlikely]] {
            return;
        }
        if (done + 1 < run.Candidates) {
            // Counting up in place; never past the last candidate.
            int position = run.Length - 1;
            while (run.Digits[static_cast<std::size_t>(position)] == 9) {
                run.SetDigit(position, 0);
                --position;
            }
            run.SetDigit(position, run.Digits[static_cast<std::size_t>(position)] + 1);
        }
    }
}

// The converted checks over every candidate in turn.
void RunPlainCompiled(TSearchRun& run, const std::vector<TCompiledCheck>& checks);

// The digits fixed from the first, each check made as soon as the digits it
// reads are fixed, and made earlier on the ranges its sides can still reach;
// the last digits first sifted by the checks that read only them. A prefix
// that fails one is left with all its candidates.
void RunPrunedSearch(TSearchRun& run, const std::vector<TCompiledCheck>& checks);
