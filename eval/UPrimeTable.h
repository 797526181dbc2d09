// The table of primes that the prime test reads: every prime up to the first one
// above one million, built once, at start-up or at its first use.
#pragma once

#include <cstdint>
#include <vector>

class TPrimeTable {
public:
    // The program's one table, built on the first call; later calls only read it.
    static const TPrimeTable& Get();
    // Builds a table of its own; the program reads the one that Get() keeps.
    TPrimeTable();

    // Answered by lookup up to Largest(), by trial division by the table below
    // 10^12, and by a deterministic Miller-Rabin test above.
    bool IsPrime(std::uint64_t n) const;

    const std::vector<std::uint32_t>& Primes() const { return List; }
    std::uint32_t Largest() const { return List.back(); }

private:
    std::vector<std::uint32_t> List;
    std::vector<bool> Marks; // Marks[n]: n is prime, for n up to Largest()
};

// Builds the table at program start, so that no evaluation waits for it.
void BuildPrimeTable();
