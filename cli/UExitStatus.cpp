// The exit status a problem's verdict earns.
#include "cli/UExitStatus.h"

// Maps a problem's verdict to an exit status; verdicts with something left out share one, failures
// another, and problem.Fault is not consulted.
int ExitFor(const TProblemResult& problem) {
    switch (problem.Verdict) {
    case TVerdict::Solved:
        return ExitSolved;
    case TVerdict::SolvedDespiteErrors:
    case TVerdict::SolvedDespiteUnread:
        return ExitSolvedDespiteErrors;
    case TVerdict::SeveralSolutions:
        return ExitSeveralSolutions;
    case TVerdict::NotSolved:
    case TVerdict::WrongAnswer:
        break;
    }
    return ExitNotSolved;
}
