// Counting a backtest's verdicts.
#include "cli/UBacktestSummary.h"

// Tallies the problems of a command result by verdict, then words the tally as one line of text.
TBacktestCounts CountVerdicts(const TCommandResult& result) {
    TBacktestCounts counts;
    for (const TProblemResult& problem : result.Problems) {
        ++counts.Files;
        if (!problem.Fault.empty()) {
            ++counts.NotRead;
            // A problem with a fault counts under Files and NotRead only; its verdict is skipped
            // so that it is not counted twice.
            continue;
        }
        switch (problem.Verdict) {
        case TVerdict::Solved:
        case TVerdict::SolvedDespiteErrors:
        case TVerdict::SolvedDespiteUnread:
        // Finding more than one solution still counts as solved.
        case TVerdict::SeveralSolutions:
            ++counts.Solved;
            break;
        case TVerdict::WrongAnswer:
            ++counts.WrongAnswers;
            break;
        case TVerdict::NotSolved:
            ++counts.NotSolved;
            break;
        }
    }
    return counts;
}

std::string SummaryLine(const TBacktestCounts& counts) {
    const auto count = [](int n, const std::string& one, const std::string& many) {
        // Only 1 takes the singular, so zero reads "0 wrong answers".
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string line = count(counts.Files, "file", "files") + ": " + std::to_string(counts.Solved) +
                       " solved, " + count(counts.WrongAnswers, "wrong answer", "wrong answers") +
                       ", " + std::to_string(counts.NotSolved) + " not solved";
    // The last part appears only when needed, so a batch without faults keeps the shorter line.
    if (counts.NotRead > 0) {
        line += ", " + std::to_string(counts.NotRead) + " not read";
    }
    return line;
}
