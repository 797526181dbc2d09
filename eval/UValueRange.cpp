// Ranges of the evaluator's functions. Each rule gives a range that holds
// every value the function would give for values of its arguments within
// their ranges; where a rule cannot tell, the range is wide, never wrong.
#include "eval/UValueRange.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cfloat>
#include <vector>

#include "eval/UEvalMathError.h"

namespace {

// The result runs from 0 to 1 when both answers are possible, 0 to 0 when only false is and 1 to 1
// when only true is. At least one flag must be true: with neither, Lo would be 1 and Hi 0, a range
// that holds nothing.
TValueRange Truths(bool canBeFalse, bool canBeTrue) {
    return {canBeFalse ? 0.0f : 1.0f, canBeTrue ? 1.0f : 0.0f, true, false};
}

// The answer of a rule that knows the result is 0 or 1 but can rule out neither.
const TValueRange Either = Truths(true, true);

bool SurelyZero(const TValueRange& r) {
    return r.Lo == 0.0f && r.Hi == 0.0f;
}
// Not the opposite of SurelyZero: a range such as -2 to 3 fails both tests, and callers treat it
// as undecided.
bool SurelyNonZero(const TValueRange& r) {
    return r.Lo > 0.0f || r.Hi < 0.0f;
}
bool IsDigitRange(const TValueRange& r) {
    return r.Whole && r.Lo >= 0.0f && r.Hi <= 9.0f;
}
// Ranges that merely touch are not disjoint: 1 to 3 and 3 to 5 share the value 3, so their values
// may still be equal.
bool Disjoint(const TValueRange& a, const TValueRange& b) {
    return a.Hi < b.Lo || b.Hi < a.Lo;
}
// A NaN fails the comparison as well, so it counts as not finite.
bool Finite(float x) {
    return std::fabs(x) <= FLT_MAX;
}

// Calls take their arguments from a stack of at most this many entries, so
// the rules copy them into buffers of this size, off the heap.
constexpr std::size_t MostArguments = 64;

// Whether every neighbouring pair of the count ranges at(0), at(1), ... can
// stand in the order (strictly rising when strict), by carrying the least
// value each can take forward and the greatest back; false when no choice can.
template <class TAt> bool RisingPossible(TAt at, std::size_t count, bool strict) {
    bool whole = true;
    for (std::size_t i = 0; i < count; ++i) {
        whole = whole && at(i).Whole;
    }
    // Needs at least one range, since at(0) is read before any test of count.
    float low = at(0).Lo;
    for (std::size_t i = 1; i < count; ++i) {
        // Whole values that rise strictly differ by at least 1, so each step pushes the bound up
        // by 1. For 3 to 9 followed by 0 to 3, low becomes 4, which is above 3, and no choice can
        // rise. A single range that is not whole turns this off for the entire list, because
        // fractions can rise by less than 1.
        if (strict && whole) {
            low = std::max(at(i).Lo, low + 1.0f);
            if (low > at(i).Hi) {
                return false;
            }
        } else {
            // With fractions allowed, low is carried on unchanged. A strict order then fails only
            // if the next range has nothing above low, a loose one only if all of it lies below.
            if (strict ? at(i).Hi <= low : at(i).Hi < low) {
                return false;
            }
            low = std::max(at(i).Lo, low);
        }
    }
    float high = at(count - 1).Hi;
    // The same walk from the right, where high is the greatest value the place can take and still
    // leave room for those after it.
    for (std::size_t i = count - 1; i-- > 0;) {
        if (strict && whole) {
            high = std::min(at(i).Hi, high - 1.0f);
            if (high < at(i).Lo) {
                return false;
            }
        } else {
            if (strict ? at(i).Lo >= high : at(i).Lo > high) {
                return false;
            }
            high = std::min(at(i).Hi, high);
        }
    }
    return true;
}

// Comparing neighbours is enough, because the order carries along the list: 1 to 2, 3 to 4, 5 to 9
// surely rises. Only when that is not certain does RisingPossible decide whether true can be ruled
// out.
template <class TAt> TValueRange RisingRange(TAt at, std::size_t count, bool strict) {
    bool surely = true;
    for (std::size_t i = 1; i < count; ++i) {
        surely = surely && (strict ? at(i - 1).Hi < at(i).Lo : at(i - 1).Hi <= at(i).Lo);
    }
    if (surely) {
        return Truths(false, true);
    }
    return Truths(true, RisingPossible(at, count, strict));
}

TValueRange OrderRange(TFunction function, const TValueRange* args, std::size_t count) {
    const bool strict = function == TFunction::Inc || function == TFunction::Dec;
    if (function == TFunction::Dec || function == TFunction::NonInc) {
        // Falling left to right is rising right to left.
        return RisingRange([&](std::size_t i) -> const TValueRange& { return args[count - 1 - i]; },
                           count, strict);
    }
    return RisingRange([&](std::size_t i) -> const TValueRange& { return args[i]; }, count, strict);
}

// Each case asks whether some choice makes the comparison false and whether some choice makes it
// true, so touching ends matter. For Lt with a from 5 to 7 and b from 2 to 5, a.Lo >= b.Hi holds
// and the result is surely 0; with a from 1 to 3 and b from 3 to 5 both answers stay open, as 3 <
// 3 is false.
TValueRange CompareRange(TFunction function, const TValueRange& a, const TValueRange& b) {
    switch (function) {
    case TFunction::Lt:
        return Truths(!(a.Hi < b.Lo), !(a.Lo >= b.Hi));
    case TFunction::Gt:
        return Truths(!(a.Lo > b.Hi), !(a.Hi <= b.Lo));
    case TFunction::Le:
        return Truths(!(a.Hi <= b.Lo), !(a.Lo > b.Hi));
    case TFunction::Ge:
        return Truths(!(a.Lo >= b.Hi), !(a.Hi < b.Lo));
    case TFunction::Eq:
        // False is left possible without a test: CallRange has already computed the case of two
        // single values, and when either side can vary, some choice differs.
        return Truths(true, !Disjoint(a, b));
    default: // Ne
        return Truths(!Disjoint(a, b), true);
    }
}

// Sorts the arguments into surely non-zero, surely zero and undecided, and derives all four
// answers from the counts. For 1 to 2, 0 to 5 and 0 to 0 there is one non-zero and one undecided:
// Count gives 1 to 2, Any is surely true, and All and NoneOf are surely false.
TValueRange ZeroCountRange(TFunction function, const TValueRange* args, std::size_t count) {
    std::size_t nonZero = 0;
    std::size_t unknown = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (SurelyNonZero(args[i])) {
            ++nonZero;
        } else if (!SurelyZero(args[i])) {
            ++unknown;
        }
    }
    switch (function) {
    case TFunction::All:
        return Truths(nonZero < count, nonZero + unknown == count);
    case TFunction::Any:
        return Truths(nonZero == 0, nonZero + unknown > 0);
    case TFunction::NoneOf:
        return Truths(nonZero + unknown > 0, nonZero == 0);
    default: // Count
        return TValueRange::Between(static_cast<float>(nonZero),
                                    static_cast<float>(nonZero + unknown), true);
    }
}

TValueRange DifferentRange(TFunction function, const TValueRange* args, std::size_t count) {
    // Keeps the writes to pointValues within its fixed size; longer lists get the widest answer.
    if (count > MostArguments) {
        return function == TFunction::AllDiff
                   ? Either
                   : TValueRange::Between(1.0f, static_cast<float>(count), true);
    }
    // Holds each known single value once, so pointCount is the number of different values certain
    // to occur. For 3, 3 and 1 to 9 it ends at 1 with one other argument: Distinct gives 1 to 2,
    // and the repeated 3 makes AllDiff surely false.
    std::array<float, MostArguments> pointValues;
    std::size_t pointCount = 0;
    std::size_t others = 0;
    bool repeated = false;
    bool allApart = true;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            allApart = allApart && Disjoint(args[i], args[j]);
        }
        if (!args[i].IsPoint()) {
            ++others;
            continue;
        }
        if (std::find(pointValues.cbegin(),
                      pointValues.cbegin() + static_cast<std::ptrdiff_t>(pointCount), args[i].Lo) !=
            pointValues.cbegin() + static_cast<std::ptrdiff_t>(pointCount)) {
            repeated = true;
        } else {
            pointValues[pointCount++] = args[i].Lo;
        }
    }
    if (function == TFunction::AllDiff) {
        return Truths(!allApart, !repeated);
    }
    // Even when no argument is a single value, a non-empty list has at least one distinct value.
    const float least = static_cast<float>(std::max<std::size_t>(pointCount, 1));
    return TValueRange::Between(least, static_cast<float>(pointCount + others), true);
}

TValueRange SumRange(const TValueRange* args, std::size_t count) {
    // Each addition rounds monotonically, so the sums of the ends bound the sum.
    float lo = args[0].Lo;
    float hi = args[0].Hi;
    bool whole = args[0].Whole;
    for (std::size_t i = 1; i < count; ++i) {
        lo = lo + args[i].Lo;
        hi = hi + args[i].Hi;
        whole = whole && args[i].Whole;
        // Once a bound has left the finite range, some choice of arguments may overflow, so no
        // range is promised.
        if (!Finite(lo) || !Finite(hi)) {
            return TValueRange::Unknown();
        }
    }
    return TValueRange::Between(lo, hi, whole);
}

TValueRange ExtremeRange(TFunction function, const TValueRange* args, std::size_t count) {
    // Both ends move together, because the least or greatest value can only rise when an argument
    // rises: Min of 2 to 8 and 5 to 6 is 2 to 6, and Max is 5 to 8.
    TValueRange r = args[0];
    for (std::size_t i = 1; i < count; ++i) {
        if (function == TFunction::Min) {
            r.Lo = std::min(r.Lo, args[i].Lo);
            r.Hi = std::min(r.Hi, args[i].Hi);
        } else {
            r.Lo = std::max(r.Lo, args[i].Lo);
            r.Hi = std::max(r.Hi, args[i].Hi);
        }
        r.Whole = r.Whole && args[i].Whole;
    }
    return r;
}

TValueRange ModRange(const TValueRange& x, const TValueRange& d) {
    if (!SurelyNonZero(d)) {
        return TValueRange::Unknown(); // a zero divisor faults
    }
    // The divisor's range does not cross zero here, so its smallest and largest sizes are found at
    // its two ends.
    const float most = std::max(std::fabs(d.Lo), std::fabs(d.Hi));
    const float least = std::min(std::fabs(d.Lo), std::fabs(d.Hi));
    const bool whole = x.Whole && d.Whole;
    // fmod keeps the sign of x and stays below the divisor in size; while x
    // stays below the smallest divisor it is its own remainder.
    if (x.Lo >= 0.0f && x.Hi < least) {
        return TValueRange::Between(x.Lo, x.Hi, x.Whole);
    }
    if (x.Hi <= 0.0f && x.Lo > -least) {
        return TValueRange::Between(x.Lo, x.Hi, x.Whole);
    }
    // The remainder is bounded by x itself and by the largest divisor, on the side of zero where x
    // lies. For x from 0 to 20 and d from 3 to 5 this gives 0 to 5; the end 5 is never reached,
    // but including it only widens the range.
    const float lo = x.Lo < 0.0f ? std::max(x.Lo, -most) : 0.0f;
    const float hi = x.Hi > 0.0f ? std::min(x.Hi, most) : 0.0f;
    return TValueRange::Between(lo, hi, whole);
}

TValueRange NumRange(const TValueRange* args, std::size_t count) {
    const TNumberRange number = NumberRange(args, count);
    if (!number.Exact) {
        return TValueRange::Unknown();
    }
    // One rounding to nearest, which keeps the order.
    return TValueRange::Between(static_cast<float>(number.Lo), static_cast<float>(number.Hi), true);
}

// The result fits 64 bits up to k = 19; the callers here pass at most 18.
std::uint64_t PowerOfTen(int k) {
    std::uint64_t p = 1;
    for (int i = 0; i < k; ++i) {
        p *= 10;
    }
    return p;
}

// The fewest trailing digits (at most known, at most 18) that decide whether
// a number is a multiple of m, or -1 when no power of ten is one of m.
int TailDeciding(std::uint64_t m, int known) {
    // When 10^k is a multiple of m, the digits above the last k add nothing to the remainder. For
    // m = 8 the powers 1, 10 and 100 fail and 1000 works, giving 3; for m = 3 none works, giving
    // -1. m must not be 0.
    for (int k = 0; k <= known && k <= 18; ++k) {
        if (PowerOfTen(k) % m == 0) {
            return k;
        }
    }
    return -1;
}

// The first argument is the divisor and the rest are the digits of the number. For divisor 4 and
// digits 0 to 9, 1, 2, the known tail is 12 and two digits decide, so the number is surely
// divisible although its first digit is open.
TValueRange DivByRange(const TValueRange* args, std::size_t count) {
    const TValueRange& m = args[0];
    if (!m.Whole || !SurelyNonZero(m)) {
        return TValueRange::Unknown(); // a divisor of 0 or a fraction faults
    }
    for (std::size_t i = 1; i < count; ++i) {
        if (!IsDigitRange(args[i])) {
            return Either;
        }
    }
    // The size limit also keeps the conversions of the divisor to 64 bits in range.
    if (!m.IsPoint() || std::fabs(m.Lo) > 1e18f) {
        return Either;
    }
    const TNumberRange number = NumberRange(args + 1, count - 1);
    const int k = TailDeciding(static_cast<std::uint64_t>(std::fabs(m.Lo)), number.KnownTail);
    if (k < 0) {
        return Either;
    }
    const auto modulus = static_cast<std::uint64_t>(std::fabs(m.Lo));
    const std::uint64_t tail = static_cast<std::uint64_t>(number.Tail) % PowerOfTen(k);
    const bool divisible = tail % modulus == 0;
    return Truths(!divisible, divisible);
}

// Compares pairs from the outside inwards. One pair that cannot match settles the answer as false,
// while true needs every pair to be equal single values. The middle of an odd count has no partner
// and is not looked at, so 1, 0 to 9, 1 is surely a palindrome.
TValueRange PalinRange(const TValueRange* args, std::size_t count) {
    bool surely = true;
    for (std::size_t i = 0; i < count / 2; ++i) {
        const TValueRange& a = args[i];
        const TValueRange& b = args[count - 1 - i];
        if (Disjoint(a, b)) {
            return Truths(true, false);
        }
        surely = surely && a.IsPoint() && b.IsPoint() && a.Lo == b.Lo;
    }
    return Truths(!surely, true);
}

// #placed counts the places whose two values surely agree, and at most those
// that may; #misplaced is a count from 0 to the length of a half.
TValueRange PlacedRange(TFunction function, const TValueRange* args, std::size_t count) {
    const std::size_t half = count / 2;
    if (function == TFunction::Misplaced) {
        return TValueRange::Between(0.0f, static_cast<float>(half), true);
    }
    std::size_t surely = 0;
    std::size_t maybe = 0;
    // Place i of the first half is set against place i of the second. For 1, 2, 0 to 5 against 1,
    // 3, 4 the first place surely agrees, the second cannot and the third may, giving 1 to 2.
    for (std::size_t i = 0; i < half; ++i) {
        const TValueRange& a = args[i];
        const TValueRange& b = args[half + i];
        if (a.IsPoint() && b.IsPoint() && a.Lo == b.Lo) {
            ++surely;
        } else if (!Disjoint(a, b)) {
            ++maybe;
        }
    }
    return TValueRange::Between(static_cast<float>(surely), static_cast<float>(surely + maybe),
                                true);
}

// Which remainders modulo 10^k (k = 1 to 4) a square can leave.
const std::bitset<10000>& SquareTails(int k) {
    // Built once, on the first call. Trying x below 10^k covers every number, since higher digits
    // do not change the last k digits of a square. Entry 0 is left empty, so k must be at least 1.
    static const std::array<std::bitset<10000>, 5> tails = [] {
        std::array<std::bitset<10000>, 5> t;
        for (int k = 1; k <= 4; ++k) {
            const std::uint64_t m = PowerOfTen(k);
            for (std::uint64_t x = 0; x < m; ++x) {
                t[static_cast<std::size_t>(k)].set(static_cast<std::size_t>(x * x % m));
            }
        }
        return t;
    }();
    return tails[static_cast<std::size_t>(k)];
}

std::uint64_t FloorRoot(std::uint64_t n) {
    // The floating-point root may be off after rounding, so the two loops move it to the exact
    // floor. They compare by division because root * root could overflow 64 bits. For n = 24, a
    // start of 5 is lowered to 4, since 5 > 24 / 5.
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
    while (root > 0 && root > n / root) {
        --root;
    }
    while (root + 1 <= n / (root + 1)) {
        ++root;
    }
    return root;
}

} // namespace

TNumberRange NumberRange(const TValueRange* args, std::size_t count) {
    TNumberRange number;
    // Eighteen digits stay below 10^18 and fit a signed 64-bit integer.
    if (count > 18) {
        return number;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsDigitRange(args[i])) {
            return number;
        }
        // Only whole digits can occur, so fractional ends are drawn inwards. For the digits 2, 0
        // to 9, 7, Lo becomes 207 and Hi 297. An early return can leave both half built, so they
        // count only when Exact is set.
        number.Lo = number.Lo * 10 + static_cast<std::int64_t>(std::ceil(args[i].Lo));
        number.Hi = number.Hi * 10 + static_cast<std::int64_t>(std::floor(args[i].Hi));
    }
    number.Exact = true;
    std::int64_t scale = 1;
    // Collects known digits from the right and stops at the first open one, as a gap would break
    // the tail. In 2, 0 to 9, 7 the tail is 7 with one digit known; the 2 is not used.
    for (std::size_t i = count; i-- > 0 && args[i].IsPoint();) {
        number.Tail += static_cast<std::int64_t>(args[i].Lo) * scale;
        scale *= 10;
        ++number.KnownTail;
    }
    return number;
}

TValueRange CallRange(TFunction function, const TValueRange* args, std::size_t count) {
    bool points = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (args[i].MayFault) {
            return TValueRange::Unknown(); // the argument's fault comes first
        }
        points = points && args[i].IsPoint();
    }
    // With every argument a single value the function itself is run, which gives the exact result.
    // The rules below therefore only have to deal with lists where something is still open, or
    // that are too long for the buffer.
    if (points && count <= MostArguments) {
        std::array<float, MostArguments> values;
        for (std::size_t i = 0; i < count; ++i) {
            values[i] = args[i].Lo;
        }
        try {
            return TValueRange::Point(CallFunction(function, values.data(), count));
        } catch (const TEvalMathError&) {
            return TValueRange::Unknown();
        }
    }
    switch (function) {
    case TFunction::Mod:
        return ModRange(args[0], args[1]);
    case TFunction::Lt:
    case TFunction::Gt:
    case TFunction::Le:
    case TFunction::Ge:
    case TFunction::Eq:
    case TFunction::Ne:
        return CompareRange(function, args[0], args[1]);
    case TFunction::Not:
        return Truths(!SurelyZero(args[0]), !SurelyNonZero(args[0]));
    case TFunction::All:
    case TFunction::Any:
    case TFunction::NoneOf:
    case TFunction::Count:
        return ZeroCountRange(function, args, count);
    case TFunction::Sum:
        return SumRange(args, count);
    case TFunction::Min:
    case TFunction::Max:
        return ExtremeRange(function, args, count);
    case TFunction::AllDiff:
    case TFunction::Distinct:
        return DifferentRange(function, args, count);
    case TFunction::Inc:
    case TFunction::Dec:
    case TFunction::NonDec:
    case TFunction::NonInc:
        return OrderRange(function, args, count);
    case TFunction::Num:
        return NumRange(args, count);
    case TFunction::DivBy:
        return DivByRange(args, count);
    case TFunction::Prime:
        return Truths(true, args[0].Hi >= 2.0f);
    case TFunction::Square:
        return Truths(true, args[0].Hi >= 0.0f);
    case TFunction::Palin:
        return PalinRange(args, count);
    case TFunction::Anagram:
        return Either;
    case TFunction::Placed:
    case TFunction::Misplaced:
        return PlacedRange(function, args, count);
    case TFunction::Cube:
        return Truths(true, args[0].Hi >= 0.0f);
    case TFunction::Perm:
        return Either;
    case TFunction::None:
        break;
    }
    return TValueRange::Unknown();
}

TValueRange CallOnNumberRange(TFunction function, const TNumberRange& number,
                              const TValueRange* args, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (args[i].MayFault) {
            return TValueRange::Unknown();
        }
    }
    if (!number.Exact) {
        // Some choices may form no exact number and take the rounded value instead.
        return function == TFunction::Mod ? TValueRange::Unknown() : Either;
    }
    bool points = number.Lo == number.Hi;
    // Starts at 1 because the first argument is the number after rounding, and its range can be a
    // single value while the number is still open: 16777216 and 16777217 both round to 16777216.
    for (std::size_t i = 1; i < count; ++i) {
        points = points && args[i].IsPoint();
    }
    if (points && count <= MostArguments) {
        std::array<float, MostArguments> values;
        for (std::size_t i = 0; i < count; ++i) {
            values[i] = args[i].Lo;
        }
        try {
            return TValueRange::Point(CallOnNumber(function, number.Lo, values.data(), count));
        } catch (const TEvalMathError&) {
            return TValueRange::Unknown();
        }
    }
    const std::int64_t lastDigit = number.Tail % 10;
    switch (function) {
    case TFunction::Prime: {
        if (number.Hi < 2) {
            return Truths(true, false);
        }
        // Past one digit, a prime ends in 1, 3, 7 or 9.
        const bool endsWrong =
            number.KnownTail >= 1 && number.Lo >= 10 && (lastDigit % 2 == 0 || lastDigit == 5);
        // The last digit counts only if it is known, as Tail is otherwise 0 and would look even.
        // Lo must be at least 10 because 2 and 5 are themselves primes. The digits 1 to 9, 5 form
        // 15 to 95, so true is ruled out.
        return Truths(true, !endsWrong);
    }
    case TFunction::Square: {
        // The largest square not above Hi tells whether the range holds one at all: for 50 to 60
        // the root is 7, and 49 is below 50.
        const std::uint64_t root = FloorRoot(static_cast<std::uint64_t>(number.Hi));
        bool possible = root * root >= static_cast<std::uint64_t>(number.Lo);
        const int k = std::min(number.KnownTail, 4);
        // A second, independent test on the known ending. The digits 1 to 9, 1, 1 form 111 to 911,
        // which holds squares, but no square ends in 11, so the answer is surely false.
        if (possible && k >= 1) {
            const std::uint64_t tail = static_cast<std::uint64_t>(number.Tail) % PowerOfTen(k);
            possible = SquareTails(k).test(static_cast<std::size_t>(tail));
        }
        return Truths(true, possible);
    }
    case TFunction::Cube:
        return Either;
    default: { // Mod of the exact number, never negative
        const TValueRange& d = args[1];
        if (!SurelyNonZero(d)) {
            return TValueRange::Unknown();
        }
        const float most = std::max(std::fabs(d.Lo), std::fabs(d.Hi));
        if (!d.IsPoint()) {
            return TValueRange::Between(0.0f, most, false);
        }
        const long double m = std::fabs(static_cast<long double>(d.Lo));
        if (d.Whole && m <= 1e18L) {
            const int k = TailDeciding(static_cast<std::uint64_t>(m), number.KnownTail);
            if (k >= 0) {
                // The known digits fix the remainder even while the leading ones are open: digits
                // 0 to 9, 1, 3 with divisor 4 leave 13 mod 4, which is 1.
                const std::uint64_t tail = static_cast<std::uint64_t>(number.Tail) % PowerOfTen(k);
                return TValueRange::Point(
                    static_cast<float>(std::fmod(static_cast<long double>(tail), m)));
            }
        }
        if (d.Whole && m <= 1e18L) {
            const auto modulus = static_cast<std::uint64_t>(m);
            const auto lo = static_cast<std::uint64_t>(number.Lo);
            const auto hi = static_cast<std::uint64_t>(number.Hi);
            // For 14 to 16 and divisor 7 both quotients are 2, so the remainder runs from 0 to 2.
            // For 13 to 15 the quotients are 1 and 2, the remainder wraps round to 0 in between,
            // and only the wide range below holds.
            if (lo / modulus == hi / modulus) {
                // One period: the remainder rises with the number.
                return TValueRange::Between(static_cast<float>(lo % modulus),
                                            static_cast<float>(hi % modulus), true);
            }
        }
        return TValueRange::Between(0.0f, most, d.Whole);
    }
    }
}
