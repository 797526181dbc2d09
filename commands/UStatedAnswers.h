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

// Whether the numbers found agree with the stated answers: when the search
// went through every candidate (complete), they must be exactly the stated
// numbers; when it ended early, every one found must be stated and no more
// found than are stated. Leading zeros do not count.
bool MatchesStatedAnswers(const std::vector<std::string>& found,
                          const std::vector<std::string>& stated, bool complete);
