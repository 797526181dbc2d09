// The digit search: tries every number of the problem's digit count, gives
// each digit variable its digit, checks every equation and relation and
// lists the numbers that pass.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "parse/USentences.h"
#include "parse/USolutionChoice.h"
#include "parse/UStringList.h"
#include "search/UProgressClock.h"

// The base raised to the exponent by repeated multiplication, wrapping
// around in 64 bits; an exponent of 0 or less gives 1.
std::int64_t IntPower(std::int64_t base, std::int64_t exponent);

// An equation side that cannot be evaluated: the record it stands in
// (counted from 1) and the evaluator's error text.
struct TSideError {
    int Sentence = 0;
    std::string Text;
    bool operator==(const TSideError&) const = default;
};

// What the search needs of its caller: somewhere to put the solution lines,
// someone to ask about a side that cannot be evaluated, and someone to tell
// how far a long search got.
class TSearchClient {
public:
    virtual ~TSearchClient() = default;
    virtual void AppendLine(const std::string& line) = 0;
    // Called once for each distinct error text, before the first candidate;
    // true when the search is not to start (the user chose Cancel).
    virtual bool EvalError(const TSideError& error) = 0;
    // Called once before the first candidate with every distinct error, in
    // record order, when there is any; true when the search is not to
    // start. By default each goes to EvalError in turn, up to the first
    // that stops the search; a client that asks a person asks once.
    virtual bool EvalErrors(const std::vector<TSideError>& errors) {
        for (const TSideError& error : errors) {
            if (EvalError(error)) {
                return true;
            }
        }
        return false;
    }
    // Called now and then during a long search with the candidates dealt
    // with so far out of all of them; false stops the search.
    virtual bool Progress(std::int64_t done, std::int64_t total) {
        (void)done;
        (void)total;
        return true;
    }
};

// What a search found.
struct TSearchOutcome {
    int Solutions = 0;
    // Each listed solution as the digits of the number, e.g. "10003".
    std::vector<std::string> SolutionDigits;
    // Each distinct evaluation error, in record order, with the first
    // record that holds it.
    std::vector<TSideError> SideErrors;
    // The user chose Cancel, or the caller stopped the search through Progress.
    bool Cancelled = false;
    // Numbers past the listed ones that also meet every clause, found by a
    // search asked to look past its listing (see TSearchRequest::LookPast).
    std::vector<std::string> UnlistedDigits;
    // Every candidate was dealt with: the listed and the unlisted numbers
    // are all the numbers that meet every clause.
    bool Complete = false;
};

struct TSearchRequest {
    const std::vector<TSentenceRec>& Sentences;
    const TStringList& Names; // the names the equations may read, listed in this order
    // DigitVarNames[k] names the variable that gets digit k of the number
    // (counted from 1 at the most significant digit); entry 0 is not read.
    std::span<const std::string> DigitVarNames;
    int DigitCount = 0;
    bool StopFirst = true;
    // Convert each equation side once and run the converted form at every
    // candidate; otherwise hand the text to TEval::Evaluate every time.
    bool Compiled = true;
    // With the converted form: fix the digits from the first and check each
    // equation as soon as the digits it reads are fixed; otherwise try every
    // candidate in turn. Both give the same lines.
    bool Pruned = true;
    // Once the listing is closed (the first solution with StopFirst, the
    // tenth otherwise), go on without listing until this many more numbers
    // are found or the candidates end, so that the caller knows whether the
    // listed ones are all there are. 0 ends the search with the listing.
    int LookPast = 0;
    // How long the search runs between two calls of the client's Progress.
    std::chrono::steady_clock::duration ProgressEvery = ::ProgressEvery;
    // Which of the numbers that meet every clause are listed: all of them
    // (up to the limit), or only the smallest or the largest, which the
    // search then lists alone, as the one number there is.
    TSolutionChoice Choice = TSolutionChoice::All;
};

// The search lists at most this many solutions, then closes the listing
// with this line.
inline constexpr int MaxSolutions = 10;
inline constexpr const char* TooManySolutionsLine =
    "Probable parsing error, only first 10 solutions shown";
// The last line of a search stopped through the client's Progress.
inline constexpr const char* StoppedLine = "Search stopped";
// The one line of a search whose digit count is not 1 to MaxDigitCount.
inline constexpr const char* NoDigitCountLine = "No phrase states how many digits the number has";
inline constexpr int MaxDigitCount = 9;

// Runs the search. An arithmetic fault while checking a candidate makes
// that equation false for the candidate; nothing leaves the search.
TSearchOutcome RunDigitSearch(const TSearchRequest& request, TSearchClient& client);
