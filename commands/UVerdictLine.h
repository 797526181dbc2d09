// The verdict line: one sentence after a Solve that says what the search
// found and whether it can be trusted. `tarnwick-cli solve` writes it last
// on stderr and the window shows it; it is never a line of the results
// display.
#pragma once

#include <string>

#include "commands/UProblemResult.h"

// "Solution: 354681", "Solutions: 12, 34; several numbers meet every
// clause: 2 listed", "No number of 9 digits meets every clause", "Search
// stopped", ... Empty when no search ran (no tables, or a fault ended the
// command before it).
std::string VerdictLine(const TProblemResult& result);
