// The prime table: a sieve up to 50000, extended one prime at a time by trial
// division until the first prime above one million.
#include "eval/UPrimeTable.h"

namespace {

constexpr std::uint32_t SieveLimit = 50000;
constexpr std::uint32_t ExtendPast = 1000000;
constexpr std::uint64_t TrialDivisionLimit = 1000000000000ULL; // 10^12

// The table's primes reach past the square root of every n below 10^12.
bool HasTableFactor(const std::vector<std::uint32_t>& primes, std::uint64_t n) {
    for (const std::uint32_t p : primes) {
        const std::uint64_t q = p;
        if (q * q > n) {
            return false;
        }
        if (n % q == 0) {
            return true;
        }
    }
    return false;
}

std::uint64_t MultiplyMod(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * b % m);
}

std::uint64_t PowerMod(std::uint64_t base, std::uint64_t exponent, std::uint64_t m) {
    std::uint64_t result = 1;
    base %= m;
    while (exponent > 0) {
        if (exponent & 1) {
            result = MultiplyMod(result, base, m);
        }
        base = MultiplyMod(base, base, m);
        exponent >>= 1;
    }
    return result;
}

// Exact for every 64-bit n with these twelve bases; n is odd and has no factor
// in the table here.
bool MillerRabin(std::uint64_t n) {
    std::uint64_t d = n - 1;
    int shifts = 0;
    while ((d & 1) == 0) {
        d >>= 1;
        ++shifts;
    }
    for (const std::uint64_t a : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) {
        std::uint64_t x = PowerMod(a, d, n);
        if (x == 1 || x == n - 1) {
            continue;
        }
        bool composite = true;
        for (int i = 1; i < shifts && composite; ++i) {
            x = MultiplyMod(x, x, n);
            composite = x != n - 1;
        }
        if (composite) {
            return false;
        }
    }
    return true;
}

// An odd prime from 7 on, with what tests a 32-bit number for a multiple of it
// by one multiplication: n is a multiple of p exactly when n * Inverse, modulo
// 2^32, is at most Limit.
struct TOddDivisor {
    std::uint32_t Prime;
    std::uint32_t Inverse; // Prime * Inverse is 1 modulo 2^32
    std::uint32_t Limit;   // the largest multiple count: (2^32 - 1) / Prime
};

std::vector<TOddDivisor> OddDivisors(const std::vector<std::uint32_t>& primes, std::uint32_t upTo) {
    std::vector<TOddDivisor> divisors;
    for (const std::uint32_t p : primes) {
        if (p < 7 || p > upTo) {
            continue;
        }
        std::uint32_t inverse = p; // right in 3 bits; each step doubles them
        for (int i = 0; i < 4; ++i) {
            inverse *= 2 - p * inverse;
        }
        divisors.push_back({p, inverse, 0xFFFFFFFFu / p});
    }
    return divisors;
}

bool HasOddDivisor(const std::vector<TOddDivisor>& divisors, std::size_t count, std::uint32_t n) {
    // In blocks, so that a composite stops early and a prime runs without branches.
    constexpr std::size_t Block = 16;
    for (std::size_t start = 0; start < count; start += Block) {
        const std::size_t end = start + Block < count ? start + Block : count;
        bool found = false;
        for (std::size_t i = start; i < end; ++i) {
            found |= n * divisors[i].Inverse <= divisors[i].Limit;
        }
        if (found) {
            return true;
        }
    }
    return false;
}

} // namespace

TPrimeTable::TPrimeTable() {
    std::vector<bool> composite(SieveLimit + 1, false);
    for (std::uint32_t i = 2; i <= SieveLimit; ++i) {
        if (composite[i]) {
            continue;
        }
        List.push_back(i);
        for (std::uint64_t j = std::uint64_t{i} * i; j <= SieveLimit; j += i) {
            composite[j] = true;
        }
    }
    // The sieve's primes pass the square root of every number up to one million
    // and a little beyond, so each next candidate needs only them. Candidates
    // step over the multiples of 2, 3 and 5.
    const std::vector<TOddDivisor> divisors = OddDivisors(List, 1010);
    static constexpr std::uint32_t WheelSteps[] = {6, 4, 2, 4, 2, 4, 6, 2};
    std::uint32_t candidate = 49999; // 30 * 1666 + 19: on the wheel, below the sieve's end
    std::size_t step = 5;            // the step that follows 19 on the wheel
    std::size_t needed = 0;          // divisors up to the candidate's square root
    while (List.back() <= ExtendPast) {
        candidate += WheelSteps[step];
        step = (step + 1) % 8;
        if (candidate <= SieveLimit) {
            continue;
        }
        while (needed < divisors.size() &&
               divisors[needed].Prime * divisors[needed].Prime <= candidate) {
            ++needed;
        }
        if (!HasOddDivisor(divisors, needed, candidate)) {
            List.push_back(candidate);
        }
    }
    Marks.assign(std::size_t{List.back()} + 1, false);
    for (const std::uint32_t p : List) {
        Marks[p] = true;
    }
}

const TPrimeTable& TPrimeTable::Get() {
    static const TPrimeTable table;
    return table;
}

bool TPrimeTable::IsPrime(std::uint64_t n) const {
    if (n <= Largest()) {
        return Marks[static_cast<std::size_t>(n)];
    }
    if (HasTableFactor(List, n)) {
        return false;
    }
    return n < TrialDivisionLimit || MillerRabin(n);
}

void BuildPrimeTable() {
    (void)TPrimeTable::Get();
}
