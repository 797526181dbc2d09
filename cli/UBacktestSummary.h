// The closing line of a backtest: how many files, and how they fared.
#pragma once

#include <string>

#include "commands/UProblemResult.h"

struct TBacktestCounts {
    int Files = 0;
    int Solved = 0; // numbers found, none against a stated answer
    int WrongAnswers = 0;
    int NotSolved = 0;
    int NotRead = 0; // a file that could not be read ended the batch
};

TBacktestCounts CountVerdicts(const TCommandResult& result);

// "15 files: 14 solved, 1 wrong answer, 0 not solved", and ", 1 not read"
// when a file could not be read.
std::string SummaryLine(const TBacktestCounts& counts);
