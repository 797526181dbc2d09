// The text of the "Introduction" page: what the program does, how it reads
// a problem, and where it stops.
#pragma once

#include <string>
#include <vector>

// The sample problems that ship in a program directory: its files named
// "Problem*.txt", sorted by name.
std::vector<std::string> SampleProblems(const std::string& programDir);

// The lines of the introduction, one paragraph a line (the page wraps
// them), ending with a few empty lines. samples: the sample problems it
// counts and names (see SampleProblems).
std::vector<std::string> IntroductionLines(const std::vector<std::string>& samples);
