// The text of the "Introduction" page: what the program does, how it reads
// a problem, and where it stops.
#pragma once

#include <string>
#include <vector>

// The lines of the introduction, one paragraph a line (the page wraps
// them), ending with a few empty lines.
const std::vector<std::string>& IntroductionLines();
