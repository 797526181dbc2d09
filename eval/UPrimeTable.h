// The prime test that #prime reads: a sieve of the odd numbers built on first
// use and grown only as far as the numbers asked, with a deterministic
// Miller-Rabin test above the sieve's largest reach.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class TPrimeTable {
public:
    // The program's one table; nothing is built until the first test.
    static const TPrimeTable& Get();
    TPrimeTable();
    ~TPrimeTable();
    TPrimeTable(const TPrimeTable&) = delete;
    TPrimeTable& operator=(const TPrimeTable&) = delete;

    // Exact for every 64-bit n. Safe to call from several threads at once.
    bool IsPrime(std::uint64_t n) const;

    // The largest number the sieve covers so far; 0 before the first test
    // that needed it.
    std::uint64_t Reach() const;
    // The sieve never grows past this; larger numbers go to Miller-Rabin.
    static constexpr std::uint64_t LargestReach = (std::uint64_t{1} << 24) - 1;

private:
    struct TSieve;
    const TSieve& SieveFor(std::uint64_t n) const;

    mutable std::atomic<const TSieve*> Current{nullptr};
    mutable std::mutex Growing;
    // Every sieve built, kept until the table goes, so that a reader that
    // loaded a smaller one never reads freed memory.
    mutable std::vector<std::unique_ptr<TSieve>> Built;
};
