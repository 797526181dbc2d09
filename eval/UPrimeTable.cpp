// The prime test: small numbers by lookup in a sieve of the odd numbers that
// grows in powers of two as larger numbers are asked, the rest by trial
// division by the primes below 64 and a deterministic Miller-Rabin test.
#include "eval/UPrimeTable.h"

namespace {

constexpr std::uint64_t SmallestReach = (std::uint64_t{1} << 16) - 1;

std::uint64_t MultiplyMod(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * b % m);
}

template <class TMultiply>
bool PassesBase(std::uint64_t n, std::uint64_t d, int shifts, std::uint64_t a, TMultiply multiply) {
    std::uint64_t x = 1;
    std::uint64_t base = a % n;
    if (base == 0) {
        return true;
    }
    for (std::uint64_t e = d; e > 0; e >>= 1) {
        if (e & 1) {
            x = multiply(x, base);
        }
        base = multiply(base, base);
    }
    if (x == 1 || x == n - 1) {
        return true;
    }
    for (int i = 1; i < shifts; ++i) {
        x = multiply(x, x);
        if (x == n - 1) {
            return true;
        }
    }
    return false;
}

// n odd, above 64 and without a factor below 64. Below 4,759,123,141 the
// bases 2, 7 and 61 decide every n, and the products fit in 64 bits; the
// twelve prime bases up to 37 decide every 64-bit n.
bool MillerRabin(std::uint64_t n) {
    std::uint64_t d = n - 1;
    int shifts = 0;
    while ((d & 1) == 0) {
        d >>= 1;
        ++shifts;
    }
    if (n < (std::uint64_t{1} << 32)) {
        const auto multiply = [n](std::uint64_t a, std::uint64_t b) { return a * b % n; };
        for (const std::uint64_t a : {2, 7, 61}) {
            if (!PassesBase(n, d, shifts, a, multiply)) {
                return false;
            }
        }
        return true;
    }
    const auto multiply = [n](std::uint64_t a, std::uint64_t b) { return MultiplyMod(a, b, n); };
    for (const std::uint64_t a : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) {
        if (!PassesBase(n, d, shifts, a, multiply)) {
            return false;
        }
    }
    return true;
}

constexpr std::uint32_t SmallPrimes[] = {3,  5,  7,  11, 13, 17, 19, 23, 29,
                                         31, 37, 41, 43, 47, 53, 59, 61};

} // namespace

// Bit i of Odd stands for 2i + 1 and is set when that number is prime.
struct TPrimeTable::TSieve {
    std::uint64_t Limit;
    std::vector<std::uint64_t> Odd;

    explicit TSieve(std::uint64_t limit) : Limit(limit), Odd((limit / 2 + 1 + 63) / 64, ~0ULL) {
        Odd[0] &= ~1ULL; // 1 is not prime
        for (std::uint64_t p = 3; p * p <= limit; p += 2) {
            if (!Has(p)) {
                continue;
            }
            for (std::uint64_t m = p * p; m <= limit; m += 2 * p) {
                Odd[m / 128] &= ~(1ULL << ((m / 2) % 64));
            }
        }
    }
    bool Has(std::uint64_t odd) const { return (Odd[odd / 128] >> ((odd / 2) % 64)) & 1; }
};

TPrimeTable::TPrimeTable() = default;
TPrimeTable::~TPrimeTable() = default;

const TPrimeTable& TPrimeTable::Get() {
    static const TPrimeTable table;
    return table;
}

const TPrimeTable::TSieve& TPrimeTable::SieveFor(std::uint64_t n) const {
    const TSieve* sieve = Current.load(std::memory_order_acquire);
    if (sieve != nullptr && sieve->Limit >= n) {
        return *sieve;
    }
    const std::lock_guard<std::mutex> lock(Growing);
    sieve = Current.load(std::memory_order_acquire);
    if (sieve != nullptr && sieve->Limit >= n) {
        return *sieve; // another thread grew it meanwhile
    }
    std::uint64_t limit = SmallestReach;
    while (limit < n) {
        limit = limit * 4 + 3; // two more bits of reach each time
    }
    Built.push_back(std::make_unique<TSieve>(limit));
    Current.store(Built.back().get(), std::memory_order_release);
    return *Built.back();
}

bool TPrimeTable::IsPrime(std::uint64_t n) const {
    if (n < 2) {
        return false;
    }
    if ((n & 1) == 0) {
        return n == 2;
    }
    if (n <= LargestReach) {
        return SieveFor(n).Has(n);
    }
    for (const std::uint32_t p : SmallPrimes) {
        if (n % p == 0) {
            return false;
        }
    }
    return MillerRabin(n);
}

std::uint64_t TPrimeTable::Reach() const {
    const TSieve* sieve = Current.load(std::memory_order_acquire);
    return sieve == nullptr ? 0 : sieve->Limit;
}
