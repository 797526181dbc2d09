// The hand-written loops of the benchmark problems as a program of their
// own, for the whole-process comparison: bench_handloop CASE prints the first
// number the loop finds, or "none".
#include <cstdio>
#include <cstring>

#include "UHandLoops.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_handloop CASE\n");
        return 2;
    }
    for (const HandLoops::TCase& c : HandLoops::Cases()) {
        if (std::strcmp(c.Name, argv[1]) == 0) {
            const long long found = HandLoops::FirstSolution(c);
            if (found < 0) {
                std::puts("none");
            } else {
                std::printf("%lld\n", found);
            }
            return 0;
        }
    }
    std::fprintf(stderr, "no case %s\n", argv[1]);
    return 2;
}
