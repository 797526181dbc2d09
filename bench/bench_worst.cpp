// The worst cases of nine digits within the documented limits, each solved
// once, parse and search, with the shipped tables, and its time printed:
// clauses the search could once check only at the last digit, a clause over
// all digits that no number can meet, very many stated answers, and the
// predicates on the whole number. Exits with status 1 when one takes more
// than ten seconds.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "UQuietHost.h"
#include "commands/UForm1.h"

namespace {

// Solves a list of nine-digit problems, and one six-digit problem with a huge answer list, through
// a single form. Each text is written over the same file in a temporary directory, loaded, and
// then timed through SolveCommand. The tables must be in that directory before the form is created
// on it. A slow case only marks the exit status, so the remaining cases still run and the
// directory is still removed.
std::string Repeated(const std::string& phrase, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        // The blank after each copy keeps neighbouring sentences apart.
        text += phrase + " ";
    }
    return text;
}

std::string ManyAnswers() {
    std::string text = "Find a six-digit number. The first digit is 1.\n// Answers";
    // From 100000 to 199999 is exactly the 100,000 six-digit numbers that start with 1, so each
    // number the clause allows is also a stated answer.
    for (int n = 100000; n < 200000; ++n) {
        text += " " + std::to_string(n);
    }
    return text + ".\n";
}

struct TCase {
    const char* Name;
    std::string Text;
};

} // namespace

int main() {
    // Several cases sit just beyond what digits can reach: nine digits add up to at most 81, three
    // to 27 and two to 18, so 85, 28 and 19 cannot be met. Nine different odd digits cannot exist
    // either, as there are only five.
    const std::vector<TCase> cases = {
        {"30 always-true last-digit clauses, a false one on the last digit",
         "Find a nine-digit number. " + Repeated("The last digit is less than 10.", 30) +
             "The last digit is 10.\n"},
        {"30 always-true last-digit clauses, a false one on the first and last",
         "Find a nine-digit number. " + Repeated("The last digit is less than 10.", 30) +
             "The first digit plus the last digit is 19.\n"},
        {"all digits different, the ninth digit is 10",
         "Find a nine-digit number. All the digits are different. The ninth digit is 10.\n"},
        {"all digits different and all odd",
         "Find a nine-digit number. All the digits are different. The digits are all odd.\n"},
        {"the digits add up to 85", "Find a nine-digit number. The digits add up to 85.\n"},
        {"the last three digits sum to 28",
         "Find a nine-digit number. The last three digits sum to 28.\n"},
        {"100,000 stated answers", ManyAnswers()},
        {"prime and a perfect square",
         "Find a nine-digit number. It is prime. It is a perfect square.\n"},
        {"prime and even", "Find a nine-digit number. It is prime. It is even.\n"},
        {"prime", "Find a nine-digit number. It is prime. The first digit is 9.\n"},
        {"a perfect square",
         "Find a nine-digit number. It is a perfect square. The first digit is 9.\n"},
        {"divisible by 7",
         "Find a nine-digit number. It is divisible by 7. The first digit is 9.\n"},
    };
    // A writable array and not a literal pointer, since mkdtemp replaces the XXXXXX in place.
    char pattern[] = "/tmp/tarnwick-worst-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    std::filesystem::copy_file(TARNWICK_SOURCE_DIR "/data/DigitProblemTables.ini",
                               dir + "/DigitProblemTables.ini");
    TQuietHost host;
    TForm1 form(host, dir);
    form.FormCreate();
    int status = 0;
    for (const TCase& c : cases) {
        const std::string path = dir + "/problem.txt";
        // The unnamed stream closes at the end of this statement, so the text is fully written
        // before LoadProblem opens the file.
        std::ofstream(path, std::ios::binary) << c.Text;
        form.LoadProblem(path);
        // The clock starts after loading, which keeps file reading out of the time.
        const auto start = std::chrono::steady_clock::now();
        const TCommandResult result = form.SolveCommand(false);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const TProblemResult& problem = result.Problems.back();
        // The joined string is a temporary that lives until the printf call ends, so its c_str
        // stays valid while it is printed.
        std::printf("%8.3f s  %-70s %s\n", seconds, c.Name,
                    problem.Solutions.empty() ? "no solution"
                                              : ("first " + problem.Solutions.front()).c_str());
        // Exactly 10 seconds still passes.
        if (seconds > 10.0) {
            status = 1;
        }
    }
    std::filesystem::remove_all(dir);
    return status;
}
