// The digit search: tries every number of the problem's digit count, gives
// each name its digit, checks every equation and lists the numbers that pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parse/USentences.h"
#include "parse/UStringList.h"

// The base raised to the exponent by repeated multiplication, wrapping
// around in 64 bits; an exponent of 0 or less gives 1.
std::int64_t IntPower(std::int64_t base, std::int64_t exponent);

// What the search needs of its caller: somewhere to put the solution lines
// and someone to tell about an equation side that cannot be evaluated.
class TSearchClient {
public:
    virtual ~TSearchClient() = default;
    virtual void AppendLine(const std::string& line) = 0;
    // Called with the evaluator's error text; true when the checks of the
    // candidate (and the search) are to stop.
    virtual bool EvalError(const std::string& text) = 0;
    // Called now and then during a long search with the work done so far out
    // of the whole; false stops the search.
    virtual bool Progress(std::int64_t done, std::int64_t total) {
        (void)done;
        (void)total;
        return true;
    }
};

// An equation side that cannot be evaluated: the record it stands in
// (counted from 1) and the evaluator's error text.
struct TSideError {
    int Sentence = 0;
    std::string Text;
    bool operator==(const TSideError&) const = default;
};

// What a search found.
struct TSearchOutcome {
    int Solutions = 0;
    // Each listed solution as the digits of the number, e.g. "10003".
    std::vector<std::string> SolutionDigits;
    // Each distinct evaluation error, in record order.
    std::vector<TSideError> SideErrors;
    // The user chose Cancel, or the caller stopped the search through Progress.
    bool Cancelled = false;
};

struct TSearchRequest {
    const std::vector<TSentenceRec>& Sentences;
    const TStringList& Names; // position i is tied to digit i
    int DigitCount = 0;
    bool StopFirst = true;
    // Convert each equation side once and run the converted form at every
    // candidate; otherwise hand the text to TEval::Evaluate every time.
    bool Compiled = true;
};

// The search lists at most this many solutions, then closes the listing
// with this line.
inline constexpr int MaxSolutions = 10;
inline constexpr const char* TooManySolutionsLine =
    "Probable parsing error, only first 10 solutions shown";
// The last line of a search stopped through the client's Progress.
inline constexpr const char* StoppedLine = "Search stopped";

// Runs the search. An arithmetic fault (TEvalMathError) ends it at once and
// passes on to the caller; the lines appended before it stay with the client.
TSearchOutcome RunDigitSearch(const TSearchRequest& request, TSearchClient& client);
