// The answer a problem file states for itself in a comment phrase
// ("// Answer 426713." or "// Answers 12 34."), and the judgement of a
// search against it.
#pragma once

#include <string>
#include <vector>

#include "parse/USentences.h"

// The numbers stated by the answer comments of the problem, in the order
// written, each once. A comment counts when its first word after "//" is
// "Answer" or "Answers" (any case, a colon allowed) and every word after
// that is a number; any other comment states nothing.
std::vector<std::string> StatedAnswers(const std::vector<TSentenceRec>& sentences);

// Whether the solutions agree with the stated answers: with every solution
// searched (allSearched), they must be exactly the stated numbers; when the
// search stopped at the first, that first one must be among them. Leading
// zeros do not count.
bool MatchesStatedAnswers(const std::vector<std::string>& solutions,
                          const std::vector<std::string>& stated, bool allSearched);
