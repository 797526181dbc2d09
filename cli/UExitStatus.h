// The exit statuses of tarnwick-cli, and the one a problem's result earns.
#pragma once

#include "commands/UProblemResult.h"

inline constexpr int ExitSolved = 0;
inline constexpr int ExitNotSolved = 1;
inline constexpr int ExitFailed = 2; // usage, files that cannot be read, a fault
// Solutions were listed, but a phrase was left out of the search: an
// equation side that could not be evaluated, or a phrase not read.
inline constexpr int ExitSolvedDespiteErrors = 3;
// Several numbers meet every clause, and the file states no answer.
inline constexpr int ExitSeveralSolutions = 4;

// The status of one problem by its verdict (a fault is the caller's).
int ExitFor(const TProblemResult& problem);
